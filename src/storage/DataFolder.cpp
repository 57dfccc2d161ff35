/*
 * Keeps the data folder's state for the whole process in three function-local statics: an override
 * path, an override for the preferences folder, and where the choice came from. path() prefers its
 * override and falls back to defaultPath(), which prefers its own override and falls back to the
 * system's generic config location. use() sets the override and its source together, while
 * setPath() changes only the path. resetToDefault() clears all three.
 */
#include "storage/DataFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
QString& overridePath()
{
    static QString path;
    return path;
}

QString& overrideDefaultPath()
{
    static QString path;
    return path;
}

DataFolder::Source& currentSource()
{
    static DataFolder::Source source = DataFolder::Source::Default;
    return source;
}
} // namespace

QString DataFolder::path()
{
    // An empty override means none is set, so setPath(QString()) sends path() back to the default
    // folder.
    if (!overridePath().isEmpty())
        return overridePath();
    return defaultPath();
}

void DataFolder::setPath(const QString& path)
{
    overridePath() = path;
}

void DataFolder::use(const QString& path, Source source)
{
    overridePath() = path;
    currentSource() = source;
}

DataFolder::Source DataFolder::source()
{
    return currentSource();
}

QString DataFolder::defaultPath()
{
    if (!overrideDefaultPath().isEmpty())
        return overrideDefaultPath();
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

void DataFolder::setDefaultPath(const QString& path)
{
    overrideDefaultPath() = path;
}

void DataFolder::resetToDefault()
{
    overridePath().clear();
    overrideDefaultPath().clear();
    currentSource() = Source::Default;
}

QString DataFolder::filePath(const QString& name)
{
    return path() + QLatin1Char('/') + name;
}

bool DataFolder::holds(const QString& path)
{
    // Both sides are canonical, so links are resolved. A folder that does not exist yields an
    // empty path, and then the answer is false. Comparing with a trailing separator keeps a
    // sibling such as /data2 from counting as inside /data.
    const QString data = QFileInfo(DataFolder::path()).canonicalFilePath();
    const QString folder = QFileInfo(QFileInfo(path).absolutePath()).canonicalFilePath();
    return !data.isEmpty() && !folder.isEmpty()
        && (folder == data || folder.startsWith(data + QLatin1Char('/')));
}

bool DataFolder::ensureExists()
{
    return QDir().mkpath(path());
}

bool DataFolder::isSafeFileStem(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
        if (c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}
