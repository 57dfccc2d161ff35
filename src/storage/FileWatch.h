#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>

// Tells a window that another program may have changed a file whose content it holds. Driven by
// the system's file events only; nothing is looked at while nothing happens. A file replaced by
// a rename (as saves do) is watched again at once, and its folder is watched as well, so that a
// file removed and made again is seen too.
class FileWatch : public QObject
{
    Q_OBJECT

public:
    explicit FileWatch(QObject* parent = nullptr);

    // Watches the file at `path` from now on; an empty path watches nothing.
    void watch(const QString& path);
    void stop() { watch(QString()); }
    QString path() const { return m_path; }
    // To call after a save of the holder's own, which put a new file in the old one's place.
    void rearm();

Q_SIGNALS:
    // The file was written, replaced, removed or made again. The holder compares what is on disk
    // with what it last read or wrote: its own saves give no change.
    void changed();

private:
    void fileEvent(const QString& path);
    void folderEvent();

    QFileSystemWatcher m_watcher;
    QString m_path;
};
