#include "storage/AtomicSave.h"

#include "storage/TextLines.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace AtomicSave {

SaveResult writeBytes(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return { false, file.errorString() };
    // A short write (a full disk, a size limit) is not always reported as an error: the size
    // of what reached the disk is checked before the new file replaces the old one.
    const bool written = file.write(content) == content.size() && file.flush();
    if (!written || file.size() != content.size()) {
        const QString error = file.size() != content.size()
            ? QStringLiteral("only %1 of %2 bytes could be written; the disk may be full")
                  .arg(file.size())
                  .arg(content.size())
            : file.errorString();
        file.cancelWriting();
        return { false, error };
    }
    if (!file.commit())
        return { false, file.errorString() };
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

} // namespace AtomicSave
