/*
 * Each folder event restarts one single-shot timer, and changed is emitted only when it runs out:
 * a burst of events gives a single signal, FileWatch::SettleMs after its last one.
 */
#include "storage/FolderWatch.h"

#include "storage/FileWatch.h"

#include <QFileInfo>

FolderWatch::FolderWatch(QObject* parent)
    : QObject(parent)
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(FileWatch::SettleMs);
    connect(&m_settle, &QTimer::timeout, this, &FolderWatch::changed);
    // Each change starts the wait afresh.
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, &m_settle, qOverload<>(&QTimer::start));
}

void FolderWatch::watch(const QStringList& folders)
{
    const QStringList watched = m_watcher.directories();
    if (!watched.isEmpty())
        m_watcher.removePaths(watched);
    // A wait left over from the old folders never reports.
    m_settle.stop();
    for (const QString& folder : folders) {
        if (QFileInfo(folder).isDir())
            m_watcher.addPath(folder);
    }
}
