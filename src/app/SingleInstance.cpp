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
#include <QSysInfo>
#include <QThread>
#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcSingleInstance, "vorello.instance", QtWarningMsg)

namespace {

const char kShowRequest = 'S';
// How long a later start waits for the holder of the lock to answer: it takes the lock a moment
// before it listens, and a lock file is written a moment after it is made.
constexpr qint64 kPatienceMs = 2000;

bool toAddress(const QString& path, sockaddr_un& address)
{
    const QByteArray name = QFile::encodeName(path);
    if (name.isEmpty() || size_t(name.size()) >= sizeof(address.sun_path))
        return false;
    address = {};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    return true;
}

} // namespace

SingleInstance::SingleInstance(const QString& dataFolder, QObject* parent)
    : QObject(parent)
    , m_dataFolder(dataFolder)
    , m_lock(dataFolder + QLatin1Char('/') + lockFileName())
{
    // Whether a lock is stale is decided by its process alone, never by its age: a lock of
    // another computer is never taken over unasked.
    m_lock.setStaleLockTime(0);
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

QString SingleInstance::lockFilePath() const
{
    return m_dataFolder + QLatin1Char('/') + lockFileName();
}

QString SingleInstance::socketPath() const
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        return {};
    QString folder = QFileInfo(m_dataFolder).canonicalFilePath();
    if (folder.isEmpty())
        folder = QFileInfo(m_dataFolder).absoluteFilePath();
    const QByteArray hash
        = QCryptographicHash::hash(QFile::encodeName(folder), QCryptographicHash::Sha256).toHex().left(16);
    return runtime + QStringLiteral("/vorello-") + QString::fromLatin1(hash) + QStringLiteral(".socket");
}

SingleInstance::Outcome SingleInstance::acquire()
{
    QDir().mkpath(m_dataFolder);
    QElapsedTimer waited;
    waited.start();
    bool tookOver = false;
    for (;;) {
        if (m_lock.tryLock(0)) {
            listen();
            return Outcome::Start;
        }
        // A folder that cannot hold a lock (read-only, say): the user decides.
        if (m_lock.error() != QLockFile::LockFailedError)
            return openWithoutLock() ? Outcome::Start : Outcome::Quit;
        // A lock that was taken over and still cannot be made: another start was quicker.
        if (tookOver)
            return Outcome::Start;
        qint64 pid = 0;
        QString host;
        QString application;
        const bool named = m_lock.getLockInfo(&pid, &host, &application);
        if (named && !host.isEmpty() && host != QSysInfo::machineHostName()) {
            if (!openAnyway(host))
                return Outcome::Quit;
            m_lock.removeStaleLockFile();
            tookOver = true;
            continue;
        }
        if (askRunningToShow())
            return Outcome::AlreadyRunning;
        if (waited.elapsed() > kPatienceMs) {
            // A live Vorello here that does not answer still has the folder.
            if (named)
                return Outcome::AlreadyRunning;
            // A lock file that names nobody was cut short while it was written.
            m_lock.removeStaleLockFile();
            tookOver = true;
            continue;
        }
        QThread::msleep(50);
    }
}

bool SingleInstance::openAnyway(const QString& host) const
{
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
              .arg(host, QDir::toNativeSeparators(m_dataFolder), lockFileName());
    dialog.buttons = QStringList { QStringLiteral("Open Anyway"), QStringLiteral("Quit") };
    dialog.defaultButton = 1;
    dialog.cancelButton = 1;
    return Platform::messageBoxes().choose(dialog) == 0;
}

bool SingleInstance::openWithoutLock() const
{
    // The lock file gives no reason of its own; the folder it would be made in does.
    QString reason;
    if (::access(QFile::encodeName(m_dataFolder).constData(), W_OK | X_OK) != 0)
        reason = QString::fromLocal8Bit(std::strerror(errno));
    else if (m_lock.error() == QLockFile::PermissionError)
        reason = QString::fromLocal8Bit(std::strerror(EACCES));
    else
        reason = QStringLiteral("the reason is unknown");
    MessageBoxes::Dialog dialog;
    dialog.title = QStringLiteral("Vorello");
    dialog.icon = MessageBoxes::Icon::Caution;
    dialog.text = QStringLiteral("Vorello cannot make its lock file \u201C%1\u201D: %2.")
                      .arg(QDir::toNativeSeparators(lockFilePath()), reason);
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
    sockaddr_un address;
    if (!toAddress(socketPath(), address))
        return false;
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return false;
    const bool asked = ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0
        && ::write(socket, &kShowRequest, 1) == 1;
    ::close(socket);
    return asked;
}

void SingleInstance::listen()
{
    sockaddr_un address;
    if (!toAddress(socketPath(), address))
        return;
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (socket < 0)
        return;
    // A socket left by a program that was killed: the lock says that it is gone.
    ::unlink(address.sun_path);
    if (::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0
        || ::listen(socket, 8) != 0) {
        ::close(socket);
        return;
    }
    m_listener = socket;
    m_listeningPath = socketPath();
    auto* notifier = new QSocketNotifier(socket, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &SingleInstance::acceptConnections);
}

void SingleInstance::acceptConnections()
{
    for (;;) {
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
    const ssize_t count = ::read(client, request, sizeof request);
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
