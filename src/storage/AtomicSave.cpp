#include "storage/AtomicSave.h"

#include "storage/TextLines.h"
#include "storage/UnreadableFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char LeftoverMarker[] = ".vorello-save-";

// The mode new files get. Read from /proc rather than by setting the umask and back, which
// would race with other threads creating files.
mode_t newFileMode()
{
    static const mode_t mode = [] {
        QFile status(QStringLiteral("/proc/self/status"));
        if (status.open(QIODevice::ReadOnly)) {
            for (const QByteArray& line : status.readAll().split('\n')) {
                bool ok = false;
                const uint mask = line.startsWith("Umask:") ? line.mid(6).trimmed().toUInt(&ok, 8) : 0;
                if (ok)
                    return mode_t(0666 & ~mode_t(mask));
            }
        }
        return mode_t(0644);
    }();
    return mode;
}

// Writes all of content; a short write that reports no error is a full disk or a size limit.
QString writeAll(int fd, const QByteArray& content)
{
    const char* data = content.constData();
    qsizetype left = content.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return TextLines::systemError(errno);
        }
        if (n == 0)
            break;
        data += n;
        left -= n;
    }
    if (left > 0) {
        return QStringLiteral("only %1 of %2 bytes could be written; the disk may be full")
            .arg(content.size() - left)
            .arg(content.size());
    }
    return QString();
}

} // namespace

namespace AtomicSave {

SaveResult writeBytes(const QString& path, const QByteArray& content, Link link)
{
    // A link to be replaced is never the same file, whatever it points to.
    if (!UnreadableFiles::contains(path) && !(link == Link::Replace && QFileInfo(path).isSymLink())
        && holds(path, content))
        return {};
    QByteArray target;
    QByteArray temporary;
    const SaveResult written = writeTemporary(path, content, target, temporary, link);
    if (!written.ok)
        return written;
    if (::rename(temporary.constData(), target.constData()) != 0) {
        const int error = errno;
        ::unlink(temporary.constData());
        return { false, TextLines::systemError(error) };
    }
    return {};
}

bool holds(const QString& path, const QByteArray& content)
{
    // Opened the way every reader opens: a FIFO or a device holds nothing.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;
    struct stat info = {};
    bool same = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size == content.size();
    qsizetype compared = 0;
    char buffer[65536];
    while (same) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            same = n == 0 && compared == content.size();
            break;
        }
        same = compared + n <= content.size() && std::memcmp(buffer, content.constData() + compared, n) == 0;
        compared += n;
    }
    ::close(fd);
    return same;
}

SaveResult writeTemporary(
    const QString& path, const QByteArray& content, QByteArray& target, QByteArray& temporary, Link link)
{
    if (UnreadableFiles::contains(path)) {
        return { false,
            QStringLiteral("it could not be read (%1), so it is left untouched")
                .arg(UnreadableFiles::reason(path)) };
    }
    target = targetOf(path, link);
    QDir().mkpath(QFileInfo(QFile::decodeName(target)).absolutePath());
    return writeBeside(target, content, temporary, Sync::Now);
}

QByteArray targetOf(const QString& path, Link link)
{
    const QFileInfo info(path);
    if (link == Link::Follow && info.isSymLink() && !info.canonicalFilePath().isEmpty())
        return QFile::encodeName(info.canonicalFilePath());
    return QFile::encodeName(path);
}

SaveResult writeBeside(const QByteArray& target, const QByteArray& content, QByteArray& temporary, Sync sync)
{
    temporary = target + LeftoverMarker + "XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return { false, TextLines::systemError(errno) };
    struct stat old = {};
    const mode_t mode = ::stat(target.constData(), &old) == 0 && S_ISREG(old.st_mode) ? (old.st_mode & 07777)
                                                                                      : newFileMode();
    ::fchmod(fd, mode);

    QString error = writeAll(fd, content);
    // On to the disk before the rename, so that a power cut cannot leave an empty file behind.
    if (sync == Sync::Now && error.isEmpty() && ::fsync(fd) != 0 && errno != EINVAL && errno != EROFS)
        error = TextLines::systemError(errno);
    if (::close(fd) != 0 && error.isEmpty() && errno != EINTR)
        error = TextLines::systemError(errno);
    if (!error.isEmpty()) {
        ::unlink(temporary.constData());
        return { false, error };
    }
    return {};
}

SaveResult writeLines(const QString& path, const QStringList& lines)
{
    return writeBytes(path, TextLines::join(lines));
}

QString failureMessage(const QString& path, const SaveResult& result)
{
    return QStringLiteral(
        "Vorello could not save the file \"%1\": %2\n\nThe previous version of the file was kept.")
        .arg(QDir::toNativeSeparators(path), result.error);
}

bool isLeftoverName(const QString& fileName)
{
    static const QRegularExpression pattern(QStringLiteral("^.+")
        + QRegularExpression::escape(QLatin1String(LeftoverMarker)) + QStringLiteral("[A-Za-z0-9]{6}$"));
    return pattern.match(fileName).hasMatch();
}

int removeLeftovers(const QString& folder)
{
    int removed = 0;
    // Plain directory reading: the data folder holds a file per menu item and this runs at every
    // start, so each name is only looked at until one has the marker.
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return 0;
    while (const dirent* entry = ::readdir(dir)) {
        if (!std::strstr(entry->d_name, LeftoverMarker))
            continue;
        const QString name = QFile::decodeName(entry->d_name);
        if (!isLeftoverName(name))
            continue;
        const QFileInfo info(QDir(folder).filePath(name));
        if (info.isFile() && !info.isSymLink() && QFile::remove(info.filePath()))
            ++removed;
    }
    ::closedir(dir);
    return removed;
}

} // namespace AtomicSave
