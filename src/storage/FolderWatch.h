#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QStringList>
#include <QTimer>

// Tells when files come, go or are replaced in a few folders (saves replace a file by a
// rename), once a burst of such changes has settled for FileWatch::SettleMs. Driven by the
// system's file events only; nothing is looked at while nothing happens. The holder looks for
// itself which of its files changed.
class FolderWatch : public QObject
{
    Q_OBJECT

public:
    explicit FolderWatch(QObject* parent = nullptr);

    // Watches these folders from now on (those that exist); none stops the watch.
    void watch(const QStringList& folders);

Q_SIGNALS:
    void changed();

private:
    QFileSystemWatcher m_watcher;
    QTimer m_settle;
};
