#pragma once

#include "storage/GuardedSave.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// A small data file of a header line and lines of the form tag TAB value. Lines whose tag the
// reader does not know are kept as the bytes they were and written back unchanged, so a file
// from a newer Vorello loses nothing when this one saves it. Every line keeps its own ending
// (LF, CRLF or CR, as another program wrote it); a new line takes the header's.
class TaggedLinesFile
{
public:
    struct Line
    {
        QString tag; // empty for a line that is not of the form tag TAB value
        QString value; // everything after the first TAB
        QByteArray raw; // the line as read, without its terminator
        QByteArray end; // its terminator as read; empty for a new line
        bool unended = false; // read as the file's last line, with no terminator
    };

    enum class ReadStatus
    {
        Ok, // read, or missing (nothing in it)
        Unreadable, // exists but could not be read (see TextLines::readBytes)
        Foreign // its first line is not this file's header: not ours to change
    };

    TaggedLinesFile(QString fileName, QString header);

    QString fileName() const { return m_fileName; }
    QString filePath() const;

    struct Content
    {
        // As read, with its terminator, so a newer header goes back unchanged; empty: ours.
        QByteArray headerLine;
        QList<Line> lines; // every line after the header
        // The file as read, empty when it was missing; only a content that was read has one. A
        // save compares it with the file on disk (GuardedSave).
        QByteArray fileBytes;
        bool inFile = false;
    };

    // Through TextLines::readBytes, which never waits; a file that is Unreadable or Foreign is
    // never written over while the program runs.
    ReadStatus read(Content& content) const;
    // Sets *foreign when the first line is not this file's header (and returns nothing).
    Content parse(const QByteArray& content, bool* foreign = nullptr) const;
    QByteArray serialise(const Content& content) const;
    GuardedSave::Result save(const Content& content) const;

    static Line makeLine(const QString& tag, const QString& value);
    // A line of several values, each a field of its own after the tag.
    static Line makeLine(const QString& tag, const QStringList& values);

    // The text shown when the file could not be read or is not one of ours: names the file and
    // the reason.
    QString unreadableMessage() const;

private:
    QString m_fileName;
    QString m_header;
};
