/*
 * Walks the folder recursively, hidden and system entries included, and maps each entry's relative
 * path to a tag. The tag is the bytes of a regular file, the target of a link, or a marker for a
 * folder or any other kind of entry, prefixed by the inode number when the kind asks for it.
 */
#include "FolderSnapshot.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <sys/stat.h>

QMap<QString, QByteArray> FolderSnapshot::take(const QString& folder, Kind kind)
{
    QMap<QString, QByteArray> entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
        QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Zero-filled, so a failed lstat reads as neither folder, file nor link and gives
        // "<other>"; lstat describes a link itself and never follows it.
        struct stat status = {};
        ::lstat(QFile::encodeName(path).constData(), &status);
        // Only regular files are opened: a named pipe would block.
        QByteArray content = S_ISDIR(status.st_mode) ? QByteArray("<folder>") : QByteArray("<other>");
        if (S_ISREG(status.st_mode)) {
            QFile file(path);
            content = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
        } else if (S_ISLNK(status.st_mode)) {
            content = "<link to " + QFile::encodeName(QFile::symLinkTarget(path)) + ">";
        }
        if (kind == InodesAndContents)
            content.prepend(QByteArray::number(quint64(status.st_ino)) + ":");
        entries.insert(QDir(folder).relativeFilePath(path), content);
    }
    return entries;
}
