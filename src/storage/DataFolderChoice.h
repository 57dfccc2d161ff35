#pragma once

#include "storage/AtomicSave.h"
#include "storage/DataFolder.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Which folder holds Vorello's files in this run, in this order: the command-line option
// --data-folder DIR (or --data-folder=DIR), the environment variable VORELLO_DATA_FOLDER, the
// folder that "Data Folder..." moved the files to and remembered, the preferences folder.
//
// The remembered folder lives in "vorello-DataFolder.txt" in the preferences folder: the line
// "Vorello Data Folder", then the folder's path (UTF-8). Lines after those are kept as they are
// when the file is written again. A file that cannot be read or is not ours is never written.
class DataFolderChoice
{
public:
    struct Choice
    {
        QString path; // absolute
        DataFolder::Source source = DataFolder::Source::Default;
        // The folder chosen cannot be used: names it, where it was chosen and why. The program
        // ends without touching anything.
        QString error;
        // Told once at start: the remembered choice could not be read, the default is used.
        QString notice;
    };

    // The remembered file's content.
    struct Remembered
    {
        enum class Status
        {
            Missing,
            Read,
            Unreadable,
            Foreign // its first line is not the header
        };
        Status status = Status::Missing;
        QString path; // as written; empty when none
        QList<QByteArray> keptLines; // after the path, byte for byte
        QString error; // why it could not be read
    };

    static QString optionName() { return QStringLiteral("--data-folder"); }
    static QString environmentVariable() { return QStringLiteral("VORELLO_DATA_FOLDER"); }
    // The option's line for the program's --help.
    static QString helpLine();
    static QString fileName() { return QStringLiteral("vorello-DataFolder.txt"); }
    static QString header() { return QStringLiteral("Vorello Data Folder"); }

    // `arguments` as the program got them (its own name first); `environment` the variable's
    // value (empty: not set). Relative paths are taken from `currentFolder`. A folder chosen
    // other than by default is made when it is missing.
    static Choice choose(const QStringList& arguments, const QString& environment,
        const QString& defaultFolder, const QString& currentFolder);
    // The same for this process: its arguments, environment and current folder.
    static Choice chooseAtStart(const QStringList& arguments);

    static Remembered parse(const QByteArray& content);
    static QByteArray toBytes(const QString& folder, const QList<QByteArray>& keptLines);
    static Remembered read(const QString& defaultFolder);
    // Remembers `folder` in the file of `defaultFolder`, keeping the lines of the file that
    // are not understood. Fails, writing nothing, when the file cannot be read or is not ours.
    static SaveResult remember(const QString& defaultFolder, const QString& folder);

    // Makes the folder when it is missing. Empty when Vorello can keep its files there,
    // otherwise why not.
    static QString unusableReason(const QString& folder);
    // The same folder, whether it exists or not.
    static bool sameFolder(const QString& first, const QString& second);
};
