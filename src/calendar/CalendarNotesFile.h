#pragma once

#include "storage/AtomicSave.h"

#include <QString>

// The calendar's notes file, "VorelloCalData.txt" in the notes folder: the notes text exactly
// as the notes area holds it, without a line break of its own.
namespace CalendarNotesFile {

QString fileName();

struct Loaded
{
    bool exists = false;
    bool readable = true; // false: the file exists but could not be read (error says why)
    QString text;
    QString error;
};

// Reads the file whole, through the reader that never waits and takes regular files only
// (a FIFO or a device is unreadable). Bytes that are not valid UTF-8 are read as Latin-1, so
// that every file opens.
Loaded load(const QString& path);
// Replaces the file with the text, in UTF-8.
SaveResult save(const QString& path, const QString& text);

} // namespace CalendarNotesFile
