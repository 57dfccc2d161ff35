#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>
#include <sys/stat.h>

// Tells a window that another program may have changed a file whose content it holds. Driven by
// the system's file events only; nothing is looked at while nothing happens. A file replaced by
// a rename (as saves do) is watched again at once, and its folder is watched as well, so that a
// file removed and made again is seen too.
//
// A burst of changes is let settle before the holder hears of it: another program may write a
// file in several steps, and what is on disk between them is no version of it. Each change
// starts the wait afresh; a file still open for writing, or changed since the last change
// seen, is waited for a little longer.
class FileWatch : public QObject
{
    Q_OBJECT

public:
    // How long a file must stay as it is before it is taken as settled.
    static constexpr int SettleMs = 250;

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
    void startSettling();
    void settled();

    QFileSystemWatcher m_watcher;
    QString m_path;
    QTimer m_settle;
    struct stat m_seen = {}; // the file as the last change left it
    int m_waits = 0; // further waits for a file that does not settle
};
