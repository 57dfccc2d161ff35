#include "storage/FileWatch.h"

#include <QFileInfo>

FileWatch::FileWatch(QObject* parent)
    : QObject(parent)
{
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &FileWatch::fileEvent);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &FileWatch::folderEvent);
}

void FileWatch::watch(const QString& path)
{
    if (path == m_path)
        return;
    const QStringList watched = m_watcher.files() + m_watcher.directories();
    if (!watched.isEmpty())
        m_watcher.removePaths(watched);
    m_path = path;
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
    Q_EMIT changed();
}

void FileWatch::folderEvent()
{
    // Files come and go in the folder all the time, saves of the program's own among them: only a
    // watched file that is not watched any more, and is there again, is news.
    if (m_path.isEmpty() || m_watcher.files().contains(m_path) || !QFileInfo(m_path).isFile())
        return;
    m_watcher.addPath(m_path);
    Q_EMIT changed();
}
