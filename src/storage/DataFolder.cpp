#include "storage/DataFolder.h"

#include <QDir>
#include <QStandardPaths>

namespace {
QString& overridePath()
{
    static QString path;
    return path;
}
} // namespace

QString DataFolder::path()
{
    if (!overridePath().isEmpty())
        return overridePath();
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

void DataFolder::setPath(const QString& path)
{
    overridePath() = path;
}

void DataFolder::resetToDefault()
{
    overridePath().clear();
}

QString DataFolder::filePath(const QString& name)
{
    return path() + QLatin1Char('/') + name;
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
