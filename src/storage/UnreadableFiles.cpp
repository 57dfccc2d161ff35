/*
 * Keeps one process-wide table from a file's absolute path to the reason it could not be read,
 * until clear() empties it.
 */
#include "storage/UnreadableFiles.h"

#include <QFileInfo>
#include <QHash>

namespace {

QHash<QString, QString>& files()
{
    static QHash<QString, QString> paths;
    return paths;
}

QString key(const QString& path)
{
    return QFileInfo(path).absoluteFilePath();
}

} // namespace

namespace UnreadableFiles {

void remember(const QString& path, const QString& reason)
{
    files().insert(key(path), reason);
}

bool contains(const QString& path)
{
    // Checking for emptiness first avoids building an absolute path when nothing has been
    // remembered.
    return !files().isEmpty() && files().contains(key(path));
}

QString reason(const QString& path)
{
    return files().isEmpty() ? QString() : files().value(key(path));
}

void clear()
{
    files().clear();
}

} // namespace UnreadableFiles
