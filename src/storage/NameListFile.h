#pragma once

#include "storage/AtomicSave.h"

#include <QString>
#include <QStringList>

// A file in the data folder of one header line and one name per line. A reader takes names up to
// a limit and up to the first empty line; the lines it does not take are kept and written back
// unchanged after the names, so no save ever drops them.
class NameListFile
{
public:
    NameListFile(QString fileName, QString header, int limit);

    struct Content
    {
        QStringList names;
        QStringList keptLines; // every line after the names taken, unchanged
        QStringList fileLines; // the file as read
        int keptNameCount() const; // the non-empty kept lines
    };

    QString fileName() const { return m_fileName; }
    QString filePath() const;
    QString header() const { return m_header; }

    // The first line is skipped whatever it holds.
    Content parse(const QStringList& lines) const;
    QStringList toLines(const QStringList& names, const QStringList& keptLines) const;

    // A missing file reads as empty. False when the file exists but cannot be read.
    bool read(Content& content) const;
    SaveResult save(const QStringList& names, const QStringList& keptLines) const;

private:
    QString m_fileName;
    QString m_header;
    int m_limit;
};
