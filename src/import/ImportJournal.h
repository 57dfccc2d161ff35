#pragma once

#include "storage/AtomicSave.h"

#include <QList>
#include <QString>

// While an import puts its files into place and adds their catalogue rows, the file
// "vorello-ImportJournal.txt" in the data folder lists each file the import makes new with the
// menu item it belongs to (a header line, then name TAB file, the file relative to the data
// folder). It is written before the first file is in place and removed once the rows are saved,
// so after a kill or a power cut the next start finds every new file whose row never reached
// the catalogue, and removes it: every item file an import wrote is then in the catalogue or gone.
namespace ImportJournal {

struct Entry
{
    QString itemName;
    QString path; // absolute
};

QString filePath();
bool exists();

SaveResult write(const QList<Entry>& entries);
void remove();

// Undoes what a cut-short import left: the files listed whose menu item has no row in the
// catalogue file are removed, then the journal. Runs at start, before anything is imported. The
// journal stays when the catalogue file could not be read (nothing is removed on a guess).
// Returns how many files were removed.
int recover();

} // namespace ImportJournal
