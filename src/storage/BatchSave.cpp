#include "storage/BatchSave.h"

#include "storage/TextLines.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char LeftoverMarker[] = ".vorello-save-";

// The mode new files get, read without changing the process umask (other threads may be creating
// files meanwhile).
mode_t newFileModeFromUmask()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok)
                    return 0666 & ~mode_t(mask);
            }
        }
    }
    return 0644;
}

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
    if (left > 0)
        return QStringLiteral("only %1 of %2 bytes could be written; the disk may be full")
            .arg(content.size() - left)
            .arg(content.size());
    return QString();
}

// Syncs the file system a folder is on (all of it at once: one wait, whatever the number of
// files), or only the folder's entries.
QString syncFolder(const QByteArray& folder, bool wholeFileSystem)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return TextLines::systemError(errno);
    const int result = wholeFileSystem ? ::syncfs(fd) : ::fsync(fd);
    const int error = errno;
    ::close(fd);
    if (result != 0 && error != EINVAL && error != EROFS)
        return TextLines::systemError(error);
    return QString();
}

} // namespace

BatchSave::BatchSave()
    : m_newFileMode(newFileModeFromUmask())
{
}

BatchSave::~BatchSave()
{
    discard();
}

SaveResult BatchSave::add(const QString& path, const QByteArray& content)
{
    QByteArray target = QFile::encodeName(path);
    // A link is followed, so that the file it points to is replaced and the link stays.
    struct stat old = {};
    bool exists = ::lstat(target.constData(), &old) == 0;
    if (exists && S_ISLNK(old.st_mode)) {
        if (char* real = ::realpath(target.constData(), nullptr)) {
            target = real;
            std::free(real);
        }
        exists = ::stat(target.constData(), &old) == 0;
    }
    QByteArray temporary = target + LeftoverMarker + "XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return { false, TextLines::systemError(errno) };
    ::fchmod(fd, exists && S_ISREG(old.st_mode) ? (old.st_mode & 07777) : m_newFileMode);
    QString error = writeAll(fd, content);
    if (::close(fd) != 0 && error.isEmpty() && errno != EINTR)
        error = TextLines::systemError(errno);
    if (!error.isEmpty()) {
        ::unlink(temporary.constData());
        return { false, error };
    }
    const QByteArray folder = QFile::encodeName(QFileInfo(QFile::decodeName(target)).absolutePath());
    if (!m_folders.contains(folder))
        m_folders.append(folder);
    m_files.append({ temporary, target });
    return {};
}

SaveResult BatchSave::commit(int& renamed)
{
    renamed = 0;
    // On to the disk before any rename, so that a power cut cannot leave an empty file in place.
    for (const QByteArray& folder : std::as_const(m_folders)) {
        const QString error = syncFolder(folder, true);
        if (!error.isEmpty()) {
            discard();
            return { false, error };
        }
    }
    SaveResult result;
    qsizetype done = 0;
    for (; done < m_files.size(); ++done) {
        const File& file = m_files.at(done);
        if (::rename(file.temporary.constData(), file.target.constData()) != 0) {
            result = { false, TextLines::systemError(errno) };
            break;
        }
    }
    renamed = int(done);
    m_files.remove(0, done);
    discard();
    for (const QByteArray& folder : std::as_const(m_folders))
        syncFolder(folder, false);
    return result;
}

void BatchSave::discard()
{
    for (const File& file : std::as_const(m_files))
        ::unlink(file.temporary.constData());
    m_files.clear();
}
