#include "storage/ReadLease.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The system tells the holder of a lease with SIGIO that a program waits for it, and SIGIO ends
// a program by default. Leases here are given back within the step that took them, so the
// signal is not needed: it is ignored, unless the program already handles it.
void ignoreLeaseSignal()
{
    static const bool done = [] {
        struct sigaction current = {};
        if (::sigaction(SIGIO, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) {
            struct sigaction ignore = {};
            ignore.sa_handler = SIG_IGN;
            sigemptyset(&ignore.sa_mask);
            ::sigaction(SIGIO, &ignore, nullptr);
        }
        return true;
    }();
    (void)done;
}

} // namespace

ReadLease::ReadLease(int fd)
    : m_fd(fd)
    , m_state(State::Unavailable)
{
}

ReadLease::State ReadLease::take()
{
    ignoreLeaseSignal();
    if (::fcntl(m_fd, F_SETLEASE, F_RDLCK) == 0)
        m_state = State::Held;
    else
        m_state = errno == EAGAIN ? State::Busy : State::Unavailable;
    return m_state;
}

ReadLease::~ReadLease()
{
    release();
}

bool ReadLease::nobodyWriting() const
{
    if (m_state == State::Unavailable)
        return true;
    if (m_state != State::Held)
        return false;
    // A program waiting to open the file for writing turns the lease into one being broken; one
    // that has started to open it counts as a writer, and taking the lease again fails.
    return ::fcntl(m_fd, F_GETLEASE) == F_RDLCK && ::fcntl(m_fd, F_SETLEASE, F_RDLCK) == 0;
}

void ReadLease::release()
{
    if (m_state == State::Held)
        ::fcntl(m_fd, F_SETLEASE, F_UNLCK);
    m_state = State::Unavailable;
}

bool ReadLease::isBeingWritten(const char* path)
{
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;
    bool busy = false;
    {
        ReadLease lease(fd);
        busy = lease.take() == State::Busy;
    }
    ::close(fd);
    return busy;
}
