#pragma once

#include "storage/GuardedSave.h"

#include <QString>

// The calendar's notes file (NotesFolder::calendarNotesPath): the notes text exactly as the
// notes area holds it, without a line break of its own.
namespace CalendarNotesFile {

struct Loaded
{
    bool exists = false;
    bool readable = true; // false: the file exists but could not be read (error says why)
    QString text;
    QString error;
    QByteArray bytes; // the file as read
};

// The file's bytes as notes text: a UTF-8 byte-order mark at the very start is dropped (any
// other is the character U+FEFF); bytes that are not valid UTF-8 are read as Latin-1.
QString decode(const QByteArray& bytes);
// The notes text as the file's bytes, in UTF-8, such that decode() gives the text back: a text
// that starts with U+FEFF gets a byte-order mark in front.
QByteArray encode(const QString& text);

// Reads the file whole, through the reader that never waits and takes regular files only
// (a FIFO or a device is unreadable), and decodes it: every file opens.
Loaded load(const QString& path);
// Replaces the file with the encoded text. `base`: the file as last read or written, for the
// check whether another program changed it since (GuardedSave).
GuardedSave::Result save(const QString& path, const QString& text, const QByteArray* base = nullptr);

} // namespace CalendarNotesFile
