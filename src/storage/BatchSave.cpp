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

BatchSave::BatchSave() = default;

BatchSave::~BatchSave()
{
    discard();
}

SaveResult BatchSave::add(const QString& path, const QByteArray& content)
{
    // A link is followed, so that the file it points to is replaced and the link stays.
    QByteArray target = AtomicSave::targetOf(path);
    QByteArray temporary;
    const SaveResult written = AtomicSave::writeBeside(target, content, temporary, AtomicSave::Sync::Later);
    if (!written.ok)
        return written;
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
