#pragma once

// A read lease on an open file (Linux's fcntl F_SETLEASE). It can only be taken while no
// program has the file open for writing, and while it is held, a program that opens the file
// for writing or truncates it waits until it is given back. So a file under the lease is not
// being written, and cannot start being written, until the holder is done with it.
//
// Not every file system has leases (network and some synced folders do not), and only the
// file's owner may take one: then the lease is Unavailable and the holder relies on what it can
// see of the file (size, time, content).
class ReadLease
{
public:
    enum class State
    {
        Held,
        Busy, // a program has the file open for writing
        Unavailable
    };

    // For `fd` (open for reading), which must outlive it; nothing is taken yet.
    explicit ReadLease(int fd);
    ~ReadLease();
    ReadLease(const ReadLease&) = delete;
    ReadLease& operator=(const ReadLease&) = delete;

    // Tries to take the lease (again, after Busy).
    State take();
    State state() const { return m_state; }

    // While Held: no program has the file open for writing, and none waits to open it so.
    // (A program that has started to open it, even one that found it under its old name before
    // a rename, is counted.) True when the lease is Unavailable: nothing more can be known.
    bool nobodyWriting() const;

    void release();

    // The file at `path` is open for writing in some program now. False when that cannot be
    // known (no lease there) or the file is missing.
    static bool isBeingWritten(const char* path);

private:
    int m_fd;
    State m_state;
};
