#pragma once

#include <QString>

// The folder that holds every data file of Vorello: the user's preferences folder.
// Tests point it at a temporary folder with setPath().
class DataFolder
{
public:
    static QString path();
    static void setPath(const QString& path);
    static void resetToDefault();

    // Full path of a file inside the folder.
    static QString filePath(const QString& name);

    // Creates the folder when it is missing. Returns false when it cannot be created.
    static bool ensureExists();

    // True when a name taken from user data may safely become part of a file name inside
    // the folder: no path separator, not "." or "..", no control character, not empty.
    static bool isSafeFileStem(const QString& name);
};
