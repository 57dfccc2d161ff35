#pragma once

#include <QString>

// The folder that holds every data file of Vorello: the user's preferences folder, unless another
// folder was chosen at start (DataFolderChoice). Tests point it at a temporary folder with setPath().
class DataFolder
{
public:
    // Where the folder in use was chosen.
    enum class Source
    {
        Default,
        Remembered, // "Data Folder..." moved the files there and remembered it
        CommandLine, // --data-folder
        Environment // VORELLO_DATA_FOLDER
    };

    static QString path();
    static void setPath(const QString& path);
    // The folder for this run and where it was chosen.
    static void use(const QString& path, Source source);
    static Source source();
    // The preferences folder, which holds the remembered choice; tests replace it.
    static QString defaultPath();
    static void setDefaultPath(const QString& path);
    // Back to the preferences folder, chosen by default.
    static void resetToDefault();

    // Full path of a file inside the folder.
    static QString filePath(const QString& name);

    // True when the file at `path` would lie in the folder or in a folder inside it (links
    // followed): no export goes there, so that none of Vorello's own files is replaced by one.
    static bool holds(const QString& path);

    // Creates the folder when it is missing. Returns false when it cannot be created.
    static bool ensureExists();

    // True when a name taken from user data may safely become part of a file name inside
    // the folder: no path separator, not "." or "..", no control character, not empty.
    static bool isSafeFileStem(const QString& name);
};
