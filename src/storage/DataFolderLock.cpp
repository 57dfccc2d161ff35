#include "storage/DataFolderLock.h"

#include "storage/TextLines.h"

#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QSysInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// How long a start waits for another that is replacing a stranger in the folder: that takes a
// moment only.
constexpr qint64 kFolderPatienceMs = 2000;
// A lock file is a few short lines; more is not read.
constexpr size_t kMostRead = 1024;

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Also unchanged since it was looked at: a removed file's inode number may come back at once for
// the next file made.
bool sameUnchanged(const struct stat& a, const struct stat& b)
{
    return sameFile(a, b) && a.st_mode == b.st_mode && a.st_ctim.tv_sec == b.st_ctim.tv_sec
        && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

DataFolderLock::Holder readHolder(int fd)
{
    char buffer[kMostRead];
    ssize_t count;
    do
        count = ::pread(fd, buffer, sizeof buffer, 0);
    while (count < 0 && errno == EINTR);
    DataFolderLock::Holder holder;
    if (count <= 0)
        return holder;
    const QList<QByteArray> lines = QByteArray(buffer, int(count)).split('\n');
    bool isNumber = false;
    holder.pid = lines.value(0).trimmed().toLongLong(&isNumber);
    if (!isNumber || holder.pid <= 0)
        return {};
    holder.application = QString::fromUtf8(lines.value(1).trimmed());
    holder.host = QString::fromUtf8(lines.value(2).trimmed());
    return holder;
}

bool namesAnotherComputer(const DataFolderLock::Holder& holder)
{
    return !holder.host.isEmpty() && holder.host != QSysInfo::machineHostName();
}

// The data folder's own lock, held while a stranger in place of the lock file is removed: of two
// starts that both found it, only the first removes it, the second finds the first one's lock.
class FolderGuard
{
public:
    explicit FolderGuard(const QByteArray& folder)
        : m_fd(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        // A file system without such locks: there is nothing better to be had.
        if (m_fd < 0)
            return;
        QElapsedTimer waited;
        waited.start();
        while (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
            if (errno == EINTR)
                continue;
            if (errno != EWOULDBLOCK)
                return;
            if (waited.elapsed() > kFolderPatienceMs) {
                m_busy = true;
                return;
            }
            ::usleep(5000);
        }
    }
    ~FolderGuard()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FolderGuard(const FolderGuard&) = delete;
    FolderGuard& operator=(const FolderGuard&) = delete;

    bool busy() const { return m_busy; }

private:
    int m_fd;
    bool m_busy = false;
};

} // namespace

DataFolderLock::DataFolderLock(const QString& folder)
    : m_folder(folder)
{
}

DataFolderLock::~DataFolderLock()
{
    unlock();
}

QString DataFolderLock::fileName()
{
    return QStringLiteral("vorello.lock");
}

QString DataFolderLock::filePath() const
{
    return m_folder + QLatin1Char('/') + fileName();
}

DataFolderLock::State DataFolderLock::fail(int error)
{
    return fail(TextLines::systemError(error));
}

DataFolderLock::State DataFolderLock::fail(const QString& reason)
{
    m_error = reason;
    return m_state = State::Failed;
}

DataFolderLock::State DataFolderLock::tryLock()
{
    if (m_fd >= 0)
        return m_state;
    m_holder = {};
    m_error.clear();
    const QByteArray path = QFile::encodeName(filePath());
    // Each round ends with an answer or with a stranger removed; a few are enough unless another
    // program keeps putting things there.
    for (int round = 0; round < 20; ++round) {
        struct stat seen = {};
        const bool exists = ::lstat(path.constData(), &seen) == 0;
        if (exists && !S_ISREG(seen.st_mode)) {
            const QString problem = removeStranger(seen);
            if (!problem.isEmpty())
                return fail(problem);
            continue;
        }
        // Never through a link, never waiting on a pipe put there meanwhile.
        const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
        if (fd < 0) {
            const int error = errno;
            struct stat now = {};
            if (::lstat(path.constData(), &now) != 0)
                return fail(error); // cannot be made: a read-only or full disk, not a folder, ...
            if (error == EACCES || error == EPERM) {
                // Not ours to write (another user's, or made unreadable): held only if a program
                // holds it, which the system's lock tells when the file can be read.
                const int reader = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
                if (reader >= 0) {
                    const bool held = ::flock(reader, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
                    if (held)
                        m_holder = readHolder(reader);
                    ::close(reader);
                    if (held)
                        return m_state = State::InUse;
                }
            } else if (error != ELOOP && error != EISDIR && error != ENXIO && error != EWOULDBLOCK) {
                return fail(error);
            }
            const QString problem = removeStranger(now);
            if (!problem.isEmpty())
                return fail(problem);
            continue;
        }
        struct stat opened = {};
        if (::fstat(fd, &opened) != 0) {
            const int error = errno;
            ::close(fd);
            return fail(error);
        }
        if (!S_ISREG(opened.st_mode)) {
            ::close(fd);
            const QString problem = removeStranger(opened);
            if (!problem.isEmpty())
                return fail(problem);
            continue;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            if (error == EWOULDBLOCK)
                m_holder = readHolder(fd);
            ::close(fd);
            if (error == EWOULDBLOCK)
                return m_state = State::InUse;
            return fail(error);
        }
        // A holder that ended removes its file while it still holds it: a lock on a file that no
        // longer has the name is worth nothing.
        struct stat named = {};
        if (::lstat(path.constData(), &named) != 0 || !sameFile(named, opened)) {
            ::close(fd);
            continue;
        }
        m_fd = fd;
        m_holder = readHolder(fd);
        if (namesAnotherComputer(m_holder))
            return m_state = State::OtherComputer;
        writeOwn();
        return m_state = State::Locked;
    }
    return fail(QStringLiteral("something else keeps replacing it"));
}

QString DataFolderLock::removeStranger(const struct stat& seen)
{
    const FolderGuard guard(QFile::encodeName(m_folder));
    if (guard.busy())
        return QStringLiteral("another program keeps the data folder locked");
    const QByteArray path = QFile::encodeName(filePath());
    struct stat now = {};
    // Gone, or replaced by another start already.
    if (::lstat(path.constData(), &now) != 0 || !sameFile(now, seen)
        || S_ISDIR(now.st_mode) != S_ISDIR(seen.st_mode))
        return {};
    const bool isFolder = S_ISDIR(now.st_mode);
    if (isFolder) {
        if (::rmdir(path.constData()) == 0 || errno == ENOENT)
            return {};
        if (errno == ENOTEMPTY || errno == EEXIST)
            return QStringLiteral("a folder of that name is in the way and is not empty");
        return TextLines::systemError(errno);
    }
    int reader = -1;
    if (S_ISREG(now.st_mode)) {
        // Removed only while this program holds it, so that a program's live lock is never taken.
        reader = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        struct stat opened = {};
        if (reader >= 0
            && (::fstat(reader, &opened) != 0 || !sameUnchanged(opened, now)
                || ::flock(reader, LOCK_EX | LOCK_NB) != 0)) {
            ::close(reader);
            return {};
        }
    }
    QString problem;
    if (::unlink(path.constData()) != 0 && errno != ENOENT)
        problem = TextLines::systemError(errno);
    if (reader >= 0)
        ::close(reader);
    return problem;
}

bool DataFolderLock::takeOver()
{
    if (m_state != State::OtherComputer)
        return false;
    writeOwn();
    m_state = State::Locked;
    return true;
}

void DataFolderLock::writeOwn()
{
    const QByteArray content = QByteArray::number(qint64(::getpid())) + "\nVorello\n"
        + QSysInfo::machineHostName().toUtf8() + '\n';
    // The lock is the system's: a file left empty (a full disk) still keeps the folder to this
    // program here; only a computer that syncs the folder would not learn of it.
    if (::ftruncate(m_fd, 0) == 0) [[maybe_unused]]
        const ssize_t written = ::pwrite(m_fd, content.constData(), size_t(content.size()), 0);
}

void DataFolderLock::unlock()
{
    if (m_fd >= 0) {
        if (m_state == State::Locked) {
            struct stat mine = {};
            struct stat named = {};
            const QByteArray path = QFile::encodeName(filePath());
            if (::fstat(m_fd, &mine) == 0 && ::lstat(path.constData(), &named) == 0 && sameFile(mine, named))
                ::unlink(path.constData());
        }
        ::close(m_fd);
        m_fd = -1;
    }
    m_state = State::Unlocked;
}
