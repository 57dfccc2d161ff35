/*
 * Keeps one Vorello per data folder by pairing the folder's lock with a Unix socket. The holder of
 * the lock listens on that socket, and later starts connect to it and send one byte asking the
 * holder to show itself. acquire loops: it tries the lock, asks the holder through the socket, and
 * polls every 50 ms. After the patience runs out it asks the user whether to try again, and the
 * clock starts over each time. The destructor removes the socket file before it releases the lock,
 * and it closes every descriptor still watched by a child notifier.
 */
#include "app/SingleInstance.h"

#include "platform/Platform.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocale>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QThread>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

// Only warnings and worse are logged unless the category is turned on.
Q_LOGGING_CATEGORY(lcSingleInstance, "vorello.instance", QtWarningMsg)

namespace {

// The single byte a later start writes. The listener acts on it wherever it appears in what it
// reads.
const char kShowRequest = 'S';
// How long a later start waits for the holder of the lock to answer: it takes the lock a moment
// before it listens, and a lock file is written a moment after it is made.
constexpr qint64 kPatienceMs = 2000;

// A socket's address holds a path of at most 107 bytes. A longer one is reached through its
// folder opened by itself (/proc/self/fd/N/name), so that the socket stays in the runtime folder.
class SocketAddress
{
public:
    // The long path is kept working by reaching it through /proc. For example, a 120-byte path
    // whose folder opens as descriptor 7 becomes "/proc/self/fd/7/" followed by the file name.
    // When even that is too long, or the path has no folder part, the address stays invalid.
    explicit SocketAddress(const QString& path)
    {
        const QByteArray name = QFile::encodeName(path);
        QByteArray usable = name;
        if (size_t(name.size()) >= sizeof m_address.sun_path) {
            const qsizetype slash = name.lastIndexOf('/');
            if (slash <= 0)
                return;
            m_folder = ::open(name.left(slash).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
            if (m_folder < 0)
                return;
            usable = "/proc/self/fd/" + QByteArray::number(m_folder) + name.mid(slash);
        }
        if (usable.isEmpty() || size_t(usable.size()) >= sizeof m_address.sun_path)
            return;
        m_address.sun_family = AF_UNIX;
        // The array was zeroed and at most size minus one bytes are copied, so the path always
        // ends with a zero byte.
        std::memcpy(m_address.sun_path, usable.constData(), size_t(usable.size()));
        m_valid = true;
    }
    // The /proc form works only while the folder stays open, so the folder is closed here and
    // copying is forbidden, which keeps it from being closed twice.
    ~SocketAddress()
    {
        if (m_folder >= 0)
            ::close(m_folder);
    }
    SocketAddress(const SocketAddress&) = delete;
    SocketAddress& operator=(const SocketAddress&) = delete;

    bool isValid() const { return m_valid; }
    const sockaddr* address() const { return reinterpret_cast<const sockaddr*>(&m_address); }
    socklen_t size() const { return sizeof m_address; }

private:
    sockaddr_un m_address = {};
    int m_folder = -1;
    bool m_valid = false;
};

} // namespace

SingleInstance::SingleInstance(const QString& dataFolder, QObject* parent)
    : QObject(parent)
    , m_dataFolder(dataFolder)
    , m_lock(dataFolder)
{
}

SingleInstance::~SingleInstance()
{
    // Before the lock goes: once it is gone, the socket's name may be another program's.
    if (m_listener >= 0)
        ::unlink(QFile::encodeName(m_listeningPath).constData());
    // The listening socket and the connections not yet ended.
    const auto notifiers = findChildren<QSocketNotifier*>();
    for (QSocketNotifier* notifier : notifiers) {
        const int socket = int(notifier->socket());
        delete notifier;
        ::close(socket);
    }
    m_lock.unlock();
}

QString SingleInstance::socketPath() const
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        return {};
    // The canonical path lets the same folder reached through a link get the same socket. It is
    // empty while the folder does not exist, and then the absolute path is used. The name keeps
    // the first 16 hex digits of the SHA-256 digest.
    QString folder = QFileInfo(m_dataFolder).canonicalFilePath();
    if (folder.isEmpty())
        folder = QFileInfo(m_dataFolder).absoluteFilePath();
    const QByteArray hash
        = QCryptographicHash::hash(QFile::encodeName(folder), QCryptographicHash::Sha256).toHex().left(16);
    return runtime + QStringLiteral("/vorello-") + QString::fromLatin1(hash) + QStringLiteral(".socket");
}

SingleInstance::Outcome SingleInstance::acquire()
{
    // The folder is made first so that the lock file has somewhere to go.
    QDir().mkpath(m_dataFolder);
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        switch (m_lock.tryLock()) {
        case DataFolderLock::State::Locked:
            listen();
            return Outcome::Start;
        case DataFolderLock::State::OtherComputer:
            // When the user refuses, the program quits without listening.
            if (!openAnyway(m_lock.holder().host)) {
                m_lock.unlock();
                return Outcome::Quit;
            }
            m_lock.takeOver();
            listen();
            return Outcome::Start;
        // Without the lock the program does not listen, so later starts on this folder get no
        // answer from it.
        case DataFolderLock::State::Failed:
            // A folder that cannot hold a lock (read-only, say): the user decides.
            return openWithoutLock() ? Outcome::Start : Outcome::Quit;
        // Both fall through to asking the holder to show itself.
        case DataFolderLock::State::InUse:
        case DataFolderLock::State::Unlocked:
            break;
        }
        if (askRunningToShow())
            return Outcome::AlreadyRunning;
        // The holder may be starting: it listens a moment after it takes the lock.
        if (waited.elapsed() > kPatienceMs) {
            if (!waitForHolder())
                return Outcome::Quit;
            waited.restart();
            continue;
        }
        QThread::msleep(50);
    }
}

bool SingleInstance::openAnyway(const QString& host) const
{
    // The time the lock file was last modified is what the message gives as "since".
    const QDateTime taken = QFileInfo(lockFilePath()).lastModified();
    MessageBoxes::Dialog dialog;
    dialog.title = QStringLiteral("Vorello");
    dialog.icon = MessageBoxes::Icon::Caution;
    dialog.text
        = QStringLiteral("Vorello on the computer \u201C%1\u201D has had this data folder open since %2.")
              .arg(host, QLocale().toString(taken, QLocale::ShortFormat));
    dialog.explanation
        = QStringLiteral("If it is still open there, each would save over the other\u2019s changes. Open "
                         "Vorello here only if it is no longer open on \u201C%1\u201D.\n\nThe data folder is "
                         "%2, and its lock file %3.")
              .arg(host, QDir::toNativeSeparators(m_dataFolder), DataFolderLock::fileName());
    dialog.buttons = QStringList { QStringLiteral("Open Anyway"), QStringLiteral("Quit") };
    // Quit (index 1) is both the default and the Escape button, so only an explicit "Open Anyway"
    // opens the folder.
    dialog.defaultButton = 1;
    dialog.cancelButton = 1;
    return Platform::messageBoxes().choose(dialog) == 0;
}

bool SingleInstance::waitForHolder() const
{
    const DataFolderLock::Holder& holder = m_lock.holder();
    MessageBoxes::Dialog dialog;
    dialog.title = QStringLiteral("Vorello");
    dialog.icon = MessageBoxes::Icon::Caution;
    // The process number is mentioned only when the lock names one above zero.
    dialog.text = holder.pid > 0
        ? QStringLiteral(
            "Another Vorello (process %1) has the data folder \u201C%2\u201D open and does not answer.")
              .arg(holder.pid)
              .arg(QDir::toNativeSeparators(m_dataFolder))
        : QStringLiteral("Another Vorello has the data folder \u201C%1\u201D open and does not answer.")
              .arg(QDir::toNativeSeparators(m_dataFolder));
    dialog.explanation = QStringLiteral(
        "It may be importing or exporting recipes from the command line. Choose \u201CTry Again\u201D "
        "when it has ended.");
    dialog.buttons = QStringList { QStringLiteral("Try Again"), QStringLiteral("Quit") };
    dialog.defaultButton = 0;
    dialog.cancelButton = 1;
    return Platform::messageBoxes().choose(dialog) == 0;
}

bool SingleInstance::openWithoutLock() const
{
    const QString reason = m_lock.error();
    MessageBoxes::Dialog dialog;
    dialog.title = QStringLiteral("Vorello");
    dialog.icon = MessageBoxes::Icon::Caution;
    dialog.text = QStringLiteral("Vorello cannot make its lock file \u201C%1\u201D: %2.")
                      .arg(QDir::toNativeSeparators(m_lock.filePath()), reason);
    dialog.explanation = QStringLiteral(
        "The lock file keeps a second Vorello from opening the data folder at the same time; without "
        "it, each would save over the other\u2019s changes. Open Vorello only if no other Vorello has "
        "this folder open.");
    dialog.buttons = QStringList { QStringLiteral("Open Anyway"), QStringLiteral("Quit") };
    dialog.defaultButton = 1;
    dialog.cancelButton = 1;
    return Platform::messageBoxes().choose(dialog) == 0;
}

bool SingleInstance::askRunningToShow() const
{
    // This fails when there is no runtime folder or no usable address, and then acquire goes on
    // waiting.
    const SocketAddress address(socketPath());
    if (!address.isValid())
        return false;
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return false;
    // The connect blocks. The request counts as made only when the connect succeeds and the one
    // byte is written.
    const bool asked
        = ::connect(socket, address.address(), address.size()) == 0 && ::write(socket, &kShowRequest, 1) == 1;
    ::close(socket);
    return asked;
}

void SingleInstance::listen()
{
    const QString path = socketPath();
    const SocketAddress address(path);
    if (!address.isValid())
        return;
    // The socket does not block, so the accept loop ends once no connection is waiting.
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (socket < 0)
        return;
    // A socket left by a program that was killed: the lock says that it is gone.
    ::unlink(QFile::encodeName(path).constData());
    // A failure leaves m_listener at -1: the program still starts, but no later start can reach
    // it.
    if (::bind(socket, address.address(), address.size()) != 0 || ::listen(socket, 8) != 0) {
        ::close(socket);
        return;
    }
    m_listener = socket;
    m_listeningPath = path;
    auto* notifier = new QSocketNotifier(socket, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &SingleInstance::acceptConnections);
}

void SingleInstance::acceptConnections()
{
    for (;;) {
        // Takes every waiting connection. Each one gets its own notifier, a child of this object,
        // so the destructor can close it.
        const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (client < 0)
            return;
        auto* notifier = new QSocketNotifier(client, QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, [this, client] { readRequest(client); });
    }
}

void SingleInstance::readRequest(int client)
{
    char request[16];
    // A burst of several bytes makes one signal, not one per byte.
    const ssize_t count = ::read(client, request, sizeof request);
    // Nothing to read yet; the notifier fires again when there is.
    if (count < 0 && (errno == EAGAIN || errno == EINTR))
        return;
    if (count > 0) {
        if (std::memchr(request, kShowRequest, size_t(count)))
            Q_EMIT showRequested();
        return;
    }
    // The other start has gone.
    const auto notifiers = findChildren<QSocketNotifier*>();
    for (QSocketNotifier* notifier : notifiers) {
        if (notifier->socket() == client) {
            notifier->setEnabled(false);
            notifier->setParent(nullptr);
            notifier->deleteLater();
        }
    }
    ::close(client);
}
