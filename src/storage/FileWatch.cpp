#include "storage/FileWatch.h"

#include "storage/ReadLease.h"

#include <QFile>
#include <QFileInfo>

namespace {

// A file that keeps changing, or stays open for writing, is taken as it is after this many
// further waits: every change of its own starts the wait again anyway.
constexpr int MaxWaits = 20;

bool sameState(const struct stat& a, const struct stat& b)
{
    return a.st_ino == b.st_ino && a.st_size == b.st_size && a.st_mtim.tv_sec == b.st_mtim.tv_sec
        && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

} // namespace

FileWatch::FileWatch(QObject* parent)
    : QObject(parent)
{
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &FileWatch::fileEvent);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &FileWatch::folderEvent);
    m_settle.setSingleShot(true);
    m_settle.setInterval(SettleMs);
    connect(&m_settle, &QTimer::timeout, this, &FileWatch::settled);
}

void FileWatch::watch(const QString& path)
{
    if (path == m_path)
        return;
    const QStringList watched = m_watcher.files() + m_watcher.directories();
    if (!watched.isEmpty())
        m_watcher.removePaths(watched);
    m_path = path;
    m_settle.stop();
    if (m_path.isEmpty())
        return;
    const QString folder = QFileInfo(m_path).absolutePath();
    if (QFileInfo(folder).isDir())
        m_watcher.addPath(folder);
    rearm();
}

void FileWatch::rearm()
{
    if (m_path.isEmpty())
        return;
    // The watch follows the file it was put on: a file renamed into its place is a new one.
    if (m_watcher.files().contains(m_path))
        m_watcher.removePath(m_path);
    if (QFileInfo(m_path).isFile())
        m_watcher.addPath(m_path);
}

void FileWatch::fileEvent(const QString& path)
{
    if (path != m_path)
        return;
    rearm();
    startSettling();
}

void FileWatch::folderEvent()
{
    // Files come and go in the folder all the time, saves of the program's own among them: only a
    // watched file that is not watched any more, and is there again, is news.
    if (m_path.isEmpty() || m_watcher.files().contains(m_path) || !QFileInfo(m_path).isFile())
        return;
    m_watcher.addPath(m_path);
    startSettling();
}

void FileWatch::startSettling()
{
    m_waits = 0;
    m_seen = {};
    ::stat(QFile::encodeName(m_path).constData(), &m_seen);
    m_settle.start();
}

void FileWatch::settled()
{
    const QByteArray path = QFile::encodeName(m_path);
    struct stat now = {};
    ::stat(path.constData(), &now);
    if (m_waits < MaxWaits && (!sameState(now, m_seen) || ReadLease::isBeingWritten(path.constData()))) {
        ++m_waits;
        m_seen = now;
        m_settle.start();
        return;
    }
    Q_EMIT changed();
}
