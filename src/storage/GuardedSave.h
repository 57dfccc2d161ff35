#pragma once

#include "storage/AtomicSave.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <functional>

// Every save of a file whose content a window holds goes through here: before the file is
// replaced, what is on disk now is compared with the bytes the holder last read or wrote. When
// another program changed the file meanwhile and the holder has changes of its own, nothing is
// lost: the other version is first kept beside the file under a conflict name, then the
// holder's version is saved, and the user is told where each one is.
namespace GuardedSave {

struct Result
{
    bool ok = true;
    QString error; // the reason when !ok
    // False when the holder had nothing of its own to add to what it last read or wrote, and the
    // file holds what another program saved: it is left as that program left it.
    bool written = true;
    QString conflictCopy; // where the other program's version was kept, when one was

    operator SaveResult() const { return { ok, error }; }
};

// Replaces the file at `path` with `bytes` (through AtomicSave). `base` is the file's content as
// the holder last read or wrote it; without one (a file the holder never read) nothing is
// compared. A file removed meanwhile is simply made again.
Result write(const QString& path, const QByteArray& bytes, const QByteArray* base);

// "<file> (conflict yyyy-MM-dd HH-mm-ss)" beside the file, with a number added when that name is
// taken. No reader takes such a name for one of Vorello's data files.
QString conflictCopyPath(const QString& path, const QDateTime& when);
bool isConflictCopyName(const QString& fileName);

// The text the user is shown: names the file and the copy, and that nothing was lost.
QString conflictMessage(const QString& path, const QString& copyPath);

// The time a conflict copy is named after, and where the message about it goes. The program
// sets both from its platform services; until then, the system clock and a warning on stderr.
void setServices(std::function<QDateTime()> now, std::function<void(const QString&)> tell);

// False saves as on a file system that can neither swap two files nor hold off writers (some
// network folders): the other version is copied beside the file, then the new one renamed over
// it. For tests of that way; true by default.
void setSwapFiles(bool swap);

} // namespace GuardedSave
