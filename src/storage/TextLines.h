#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The conventions of Vorello's text files: lines ended by LF, CRLF or a lone CR, fields
// separated by TAB, fields numbered from 1, a missing field reading as empty.
//
// Readers work on the file's bytes in memory; reading the file is a thin layer around them.
namespace TextLines {

// Splits file content into lines, as bytes without their terminators. A terminator at the very
// end does not start another line. A UTF-8 byte-order mark is dropped at the very start of the
// content only; anywhere else it is part of its line.
QList<QByteArray> splitBytes(const QByteArray& content);

// No byte of 0x80 or above.
bool isAscii(const QByteArray& bytes);

// One line's text: UTF-8, or Latin-1 when the line is not valid UTF-8, so that no character is
// lost or replaced. A byte-order mark in the line is kept as the character U+FEFF.
QString decode(const QByteArray& line);
// The same into `text`, whose buffer is used again when it is large enough: for reading many
// lines one after the other without a string each.
void decodeInto(const QByteArray& line, QString& text);

// splitBytes, each line decoded.
QStringList split(const QByteArray& content);

// Field n (from 1) of a TAB-separated line; empty when the line has fewer fields.
QString field(const QString& line, int n);
// The same as a view into the line.
QStringView fieldView(QStringView line, int n);

// Lines joined, each followed by LF: as given, or encoded as UTF-8.
QByteArray joinBytes(const QList<QByteArray>& lines);
QByteArray join(const QStringList& lines);

// Text for a field or a line of its own: line breaks and TABs become blanks, so that what is
// written reads back as exactly one field on one line.
QString singleLine(QString text);

// Reading a whole file. Only a regular file is read, and opening never waits (a FIFO or a device
// where a data file should be is reported, not opened for reading). A file larger than
// kMostBytesRead is not read at all: no data or recipe file of ours comes near it, and a larger
// one (a sparse file, a disk image given by mistake) would take the memory and the time.
struct ReadResult
{
    enum class Status
    {
        Read,
        Missing,
        Unreadable
    };
    Status status = Status::Read;
    QString error; // the reason, when Unreadable

    bool ok() const { return status == Status::Read; }
};
constexpr qint64 kMostBytesRead = qint64(64) << 20;
ReadResult readBytes(const QString& path, QByteArray& content);

// Reads a whole file into lines. Returns false (and no lines) when it is missing or unreadable.
bool read(const QString& path, QStringList& lines);

// The system's description of an errno value, for the messages about files.
QString systemError(int error);

// The text shown to the user when a file could not be read: names the file and the reason, and
// says that it is left untouched.
QString readFailureMessage(const QString& path, const QString& error);

} // namespace TextLines
