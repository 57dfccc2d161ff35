#pragma once

#include "storage/GuardedSave.h"
#include "storage/OriginalLines.h"
#include "storage/TextLines.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <limits>

// A file in the data folder of one header line and one name per line. A reader takes names up to
// a limit and up to the first empty line; the lines it does not take are kept and written back
// byte for byte after the names, so no save ever drops or changes them.
class NameListFile
{
public:
    // A limit that takes every name up to the first empty line.
    static constexpr int NoLimit = std::numeric_limits<int>::max();

    NameListFile(QString fileName, QString header, int limit);

    struct Content
    {
        QStringList names;
        QList<QByteArray> keptLines; // every line after the names taken, as it was
        OriginalLines originals; // the bytes of the names taken
        QByteArray fileBytes; // the file as last read or written
        bool inFile = false; // fileBytes is what the file holds
        int keptNameCount() const; // the non-empty kept lines
        // The file already holds exactly these names: writing them would change nothing.
        bool holds(const QStringList& names) const { return inFile && names == this->names; }
    };

    QString fileName() const { return m_fileName; }
    QString filePath() const;
    QString header() const { return m_header; }

    // The first line is skipped whatever it holds.
    Content parse(const QByteArray& bytes) const;
    // What the file is to hold for `names`: the file's own bytes when the names are those it
    // holds; otherwise the header, the names (each unchanged name with its old bytes) and the
    // kept lines. A line break in a name becomes a blank.
    QByteArray toBytes(const QStringList& names, const Content& source) const;

    // A missing file reads as empty. An unreadable file gives its reason.
    TextLines::ReadResult read(Content& content) const;
    // Writes toBytes(names, content) through GuardedSave, with the file as content last read or
    // wrote it for the base; when written, content describes the file as written.
    GuardedSave::Result save(const QStringList& names, Content& content) const;

private:
    QString m_fileName;
    QString m_header;
    int m_limit;
};
