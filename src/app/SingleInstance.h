#pragma once

#include "storage/DataFolderLock.h"

#include <QLoggingCategory>
#include <QObject>
#include <QString>

Q_DECLARE_LOGGING_CATEGORY(lcSingleInstance)

// One Vorello per data folder. The program that has the folder holds its lock (DataFolderLock) and
// listens on a local socket named after the folder; a later start on the same folder asks it
// through the socket to show itself, and ends without touching any file. A lock that no program
// holds is taken over; one of another computer only when the user says so; one held by a program
// that does not answer (an import from the command line, say) is waited for when the user says so.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    enum class Outcome
    {
        Start, // this program has the folder: start normally
        AlreadyRunning, // a Vorello on this computer has it and was asked to show itself
        Quit // the lock is another's or cannot be made, and the user chose "Quit"
    };

    explicit SingleInstance(const QString& dataFolder, QObject* parent = nullptr);
    // Stops listening, then releases the lock.
    ~SingleInstance() override;

    Outcome acquire();
    bool holdsLock() const { return m_lock.isLocked(); }

    QString lockFilePath() const { return m_lock.filePath(); }
    // In the user's runtime folder, named after the data folder's path; empty when there is
    // no runtime folder.
    QString socketPath() const;

Q_SIGNALS:
    // A later start on the same folder asked for this program.
    void showRequested();

private:
    bool askRunningToShow() const;
    bool openAnyway(const QString& host) const;
    // A program here holds the lock and does not answer: true to try again.
    bool waitForHolder() const;
    // The lock file cannot be made for another reason than that it is held.
    bool openWithoutLock() const;
    void listen();
    void acceptConnections();
    void readRequest(int client);

    QString m_dataFolder;
    DataFolderLock m_lock;
    int m_listener = -1;
    QString m_listeningPath;
};
