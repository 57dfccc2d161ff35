#pragma once

#include <QLockFile>
#include <QLoggingCategory>
#include <QObject>
#include <QString>

Q_DECLARE_LOGGING_CATEGORY(lcSingleInstance)

// One Vorello per data folder. The program that has the folder holds a lock file in it and
// listens on a local socket named after the folder; a later start on the same folder asks it
// through the socket to show itself, and ends without touching any file. A stale lock (its
// process is gone) is taken over; a lock held by another computer only when the user says so.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    enum class Outcome
    {
        Start, // this program has the folder: start normally
        AlreadyRunning, // a Vorello on this computer has it and was asked to show itself
        Quit // another computer holds the lock, or none can be made, and the user chose "Quit"
    };

    explicit SingleInstance(const QString& dataFolder, QObject* parent = nullptr);
    // Stops listening, then releases the lock.
    ~SingleInstance() override;

    Outcome acquire();
    bool holdsLock() const { return m_lock.isLocked(); }

    // Cannot be an item file's name: those are "vorello-<name>.plist".
    static QString lockFileName() { return QStringLiteral("vorello.lock"); }
    QString lockFilePath() const;
    // In the user's runtime folder, named after the data folder's path; empty when there is
    // no runtime folder.
    QString socketPath() const;

Q_SIGNALS:
    // A later start on the same folder asked for this program.
    void showRequested();

private:
    bool askRunningToShow() const;
    bool openAnyway(const QString& host) const;
    // The lock file cannot be made for another reason than that it is held.
    bool openWithoutLock() const;
    void listen();
    void acceptConnections();
    void readRequest(int client);

    QString m_dataFolder;
    QLockFile m_lock;
    int m_listener = -1;
    QString m_listeningPath;
};
