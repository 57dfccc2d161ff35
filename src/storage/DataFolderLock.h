#pragma once

#include <QString>

struct stat;

// Keeps a data folder to one Vorello at a time: the file "vorello.lock" in the folder, held with
// the system's file lock for as long as the program runs and naming the process, the program and
// the computer (as Qt's lock files do, so an older Vorello reads it too). The system's lock alone
// says whether a program of this computer has the folder, so that a lock left by a killed program
// is free at once and of two starts at the same moment exactly one wins. The content counts only
// for a computer that shares the folder through syncing, where the system's lock does not reach.
//
// Whatever else has the name (an empty or garbled file, a folder, a link, a pipe, a file that
// cannot be opened, one left by another user) holds nobody: it is replaced, never followed or
// opened in a way that could wait. Only a program that holds the folder's own lock replaces one, so
// two starts never remove each other's lock file.
class DataFolderLock
{
public:
    enum class State
    {
        Unlocked,
        Locked, // this program has the folder
        InUse, // a running program holds the lock
        // The file names another computer and no program here holds it. This program holds the
        // lock without having written it: takeOver() makes it its own, unlock() leaves it as it is.
        OtherComputer,
        Failed // the lock cannot be made; error() says why
    };

    // What the lock file says; empty when it says nothing readable.
    struct Holder
    {
        qint64 pid = 0;
        QString application;
        QString host;
    };

    explicit DataFolderLock(const QString& folder);
    // unlock()
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Cannot be an item file's name: those are "vorello-<name>.plist".
    static QString fileName();
    QString filePath() const;

    // Never waits for another program.
    State tryLock();
    // After OtherComputer.
    bool takeOver();
    // Removes the lock file when it is this program's, and lets the lock go.
    void unlock();

    State state() const { return m_state; }
    bool isLocked() const { return m_state == State::Locked; }
    // Read at the last tryLock().
    const Holder& holder() const { return m_holder; }
    // The system's reason, when Failed.
    const QString& error() const { return m_error; }

private:
    State fail(int error);
    State fail(const QString& reason);
    // Removes what has the lock file's name, if it is still the entry `seen`. An empty string
    // when done (or no longer needed), else the reason.
    QString removeStranger(const struct stat& seen);
    void writeOwn();

    QString m_folder;
    int m_fd = -1;
    State m_state = State::Unlocked;
    Holder m_holder;
    QString m_error;
};
