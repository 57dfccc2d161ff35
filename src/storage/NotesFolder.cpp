/*
 * Builds the notes folder's path inside the data folder and the paths of note files in it; each
 * call asks DataFolder::path() afresh, so every result follows the data folder in use.
 */
#include "storage/NotesFolder.h"

#include "storage/DataFolder.h"

#include <QDir>

namespace NotesFolder {

QString name()
{
    return QStringLiteral("VorelloPrep");
}

QString path()
{
    return pathIn(DataFolder::path());
}

QString pathIn(const QString& dataFolder)
{
    return QDir(dataFolder).filePath(name());
}

bool ensureExists()
{
    // mkpath also makes missing parent folders, and it is true when the folder exists already.
    return QDir().mkpath(path());
}

QString noteFileName(const QString& itemName)
{
    return itemName + QStringLiteral(".txt");
}

QString notePath(const QString& itemName)
{
    return path() + QLatin1Char('/') + noteFileName(itemName);
}

QString calendarNotesName()
{
    return QStringLiteral("VorelloCalData");
}

QString calendarNotesPath()
{
    return notePath(calendarNotesName());
}

} // namespace NotesFolder
