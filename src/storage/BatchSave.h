#pragma once

#include "storage/AtomicSave.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Writes many files at the cost of one wait for the disk, with the promise of AtomicSave: no file
// is ever half-written or missing. Each file is first written under a temporary name beside its
// target (the names AtomicSave::removeLeftovers clears at start, so a kill leaves no trace); then
// the file systems are synced once and every file is renamed into place.
//
// Touches no state shared with other threads: it may run off the GUI thread once constructed.
// Paths are taken as given: the caller has checked them (UnreadableFiles, names of its own).
class BatchSave
{
public:
    BatchSave();
    ~BatchSave();
    BatchSave(const BatchSave&) = delete;
    BatchSave& operator=(const BatchSave&) = delete;

    // Writes the content under a temporary name beside `path`; nothing on `path` changes yet.
    SaveResult add(const QString& path, const QByteArray& content);
    int size() const { return int(m_files.size()); }

    // Syncs the file systems of the files added, then renames each over its target, in the order
    // added, and syncs their folders. Stops at the first rename that fails; `renamed` is then the
    // number of files in place (the first ones added). The temporaries left are removed.
    SaveResult commit(int& renamed);
    // Removes the temporaries not renamed yet.
    void discard();

private:
    struct File
    {
        QByteArray temporary;
        QByteArray target;
    };

    QList<File> m_files;
    QList<QByteArray> m_folders; // of the files added, each once
};
