#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

// Every entry below a folder with its inode and content, by path relative to the folder: a file
// written anew, even with the same bytes, shows as changed.
// Contents leaves the inodes out, for comparing a folder with its copy.
class FolderSnapshot
{
public:
    enum Kind
    {
        InodesAndContents,
        Contents
    };
    static QMap<QString, QByteArray> take(const QString& folder, Kind kind = InodesAndContents);
};
