/*
 * Tests DataFolderLock against whatever may already stand at the lock file's path in a temporary
 * folder. makeState builds that state, then one or two holders try to lock, and the results
 * Locked, InUse, OtherComputer and Failed are checked together with what is left on disk. cleanup
 * restores owner read and write on the lock path, which the unreadable state clears, then empties
 * and recreates the folder so each test starts from an empty one. m_elsewhere is a second folder,
 * outside the data folder, that holds the target of a link.
 */
#include "storage/DataFolderLock.h"

#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

// The data folder's lock in every state a folder can hold at the name of its lock file. Two
// holders in one process compete as two programs do: the system's lock is per opened file.
class TestDataFolderLock : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { QVERIFY(m_folder.isValid()); }
    void cleanup()
    {
        // Without this, the permissions cleared by the unreadable state would still be in place
        // when the folder is emptied.
        QFile::setPermissions(lockPath(), QFile::ReadOwner | QFile::WriteOwner);
        QDir(m_folder.path()).removeRecursively();
        QDir().mkpath(m_folder.path());
    }
    void racingHoldersHaveExactlyOneWinner_data();
    void racingHoldersHaveExactlyOneWinner();
    void lockOfAnotherComputerIsLeftUnlessTakenOver();
    void strangerThatCannotBeRemovedIsTold();
    void endingRemovesOnlyItsOwnFile();

private:
    QString lockPath() const { return m_folder.filePath(DataFolderLock::fileName()); }
    void makeState(const QString& state);

    QTemporaryDir m_folder;
    QTemporaryDir m_elsewhere;
};

// Builds at the lock path the named state; a QVERIFY or QCOMPARE failing here returns from this
// helper only, and the test reports it.
void TestDataFolderLock::makeState(const QString& state)
{
    const QByteArray path = QFile::encodeName(lockPath());
    QFile file(lockPath());
    if (state == "empty") {
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else if (state == "garbage") {
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The literal is split so the hex escape does not take in the following letters, and the
        // length is given because the bytes hold NULs.
        file.write("\x7f"
                   "ELF\0\0garbage\nno pid here\n",
            24);
    } else if (state == "stale of this computer") {
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A process number far above usual ones, with this computer's host name: a holder of this
        // computer by a process not expected to be running.
        file.write("999999999\nVorello\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    } else if (state == "folder") {
        QVERIFY(QDir().mkpath(lockPath()));
    } else if (state == "dangling link") {
        QCOMPARE(::symlink("/nonexistent/vorello.lock", path.constData()), 0);
    } else if (state == "link to a file elsewhere") {
        QFile other(m_elsewhere.filePath("precious"));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write("precious\n");
        other.close();
        QCOMPARE(::symlink(QFile::encodeName(other.fileName()).constData(), path.constData()), 0);
    } else if (state == "unreadable") {
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("garbage\n");
        file.close();
        // An empty permission set: the owner can neither read nor write the file.
        QVERIFY(QFile::setPermissions(lockPath(), {}));
    } else if (state == "FIFO") {
        QCOMPARE(::mkfifo(path.constData(), 0600), 0);
    } else if (state == "socket") {
        const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        // qstrncpy stops at the size of sun_path and ends the copy with a NUL; bind then creates
        // the socket file at the path, and closing the socket leaves that file behind.
        qstrncpy(address.sun_path, path.constData(), sizeof address.sun_path);
        QCOMPARE(::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ::close(socket);
    } else {
        // Any state name not handled above fails the test with that name shown.
        QVERIFY2(state == "none", qPrintable(state));
    }
}

void TestDataFolderLock::racingHoldersHaveExactlyOneWinner_data()
{
    QTest::addColumn<QString>("state");
    for (const char* state : { "none", "empty", "garbage", "stale of this computer", "folder",
             "dangling link", "link to a file elsewhere", "unreadable", "FIFO", "socket" })
        QTest::newRow(state) << QString::fromLatin1(state);
}

// Whatever the lock file's name holds, of two starts at the same moment exactly one gets the
// folder, neither waits, and the other one sees it held. Nothing a link points to is touched.
void TestDataFolderLock::racingHoldersHaveExactlyOneWinner()
{
    QFETCH(QString, state);
    // A hundred rounds, since a single race could pass by chance.
    for (int round = 0; round < 100; ++round) {
        makeState(state);
        DataFolderLock first(m_folder.path());
        DataFolderLock second(m_folder.path());
        // A spin barrier: each thread counts itself in and busy-waits until both have, so the two
        // tryLock calls start as close together as the threads allow.
        std::atomic<int> ready { 0 };
        DataFolderLock::State firstState = DataFolderLock::State::Unlocked;
        DataFolderLock::State secondState = DataFolderLock::State::Unlocked;
        const auto race = [&ready](DataFolderLock& lock, DataFolderLock::State& result) {
            ++ready;
            while (ready.load() < 2) { }
            result = lock.tryLock();
        };
        std::thread one(race, std::ref(first), std::ref(firstState));
        std::thread two(race, std::ref(second), std::ref(secondState));
        one.join();
        two.join();
        const int winners = int(firstState == DataFolderLock::State::Locked)
            + int(secondState == DataFolderLock::State::Locked);
        QVERIFY2(winners == 1,
            qPrintable(QStringLiteral("round %1: %2 and %3 (%4 %5)")
                           .arg(round)
                           .arg(int(firstState))
                           .arg(int(secondState))
                           .arg(first.error(), second.error())));
        // Exactly one winner is already checked, so the other holder is the loser.
        DataFolderLock& loser = firstState == DataFolderLock::State::Locked ? second : first;
        QCOMPARE(loser.state(), DataFolderLock::State::InUse);
        first.unlock();
        second.unlock();
        // exists follows links, so a dangling link left behind needs the separate isSymLink check.
        QVERIFY(!QFileInfo(lockPath()).exists() && !QFileInfo(lockPath()).isSymLink());
    }
    // After a hundred rounds over a link, the file it pointed to still holds its content.
    if (state == "link to a file elsewhere") {
        QFile other(m_elsewhere.filePath("precious"));
        QVERIFY(other.open(QIODevice::ReadOnly));
        QCOMPARE(other.readAll(), QByteArray("precious\n"));
    }
}

// A synced folder: the system's lock does not reach the other computer, its lock file tells.
void TestDataFolderLock::lockOfAnotherComputerIsLeftUnlessTakenOver()
{
    // A process number, a name line and a host name, one per line, as the holder fields read back
    // below show.
    const QByteArray others("4242\nVorello\nkitchen-laptop\n");
    QFile file(lockPath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(others);
    file.close();

    DataFolderLock lock(m_folder.path());
    QCOMPARE(lock.tryLock(), DataFolderLock::State::OtherComputer);
    QCOMPARE(lock.holder().pid, 4242);
    QCOMPARE(lock.holder().host, QString("kitchen-laptop"));
    // Meanwhile no other start here gets it.
    DataFolderLock meanwhile(m_folder.path());
    // The first holder has only reported OtherComputer, yet a second start here is refused: the
    // first still holds the system's lock meanwhile.
    QCOMPARE(meanwhile.tryLock(), DataFolderLock::State::InUse);
    // Unlocking without taking over leaves the other computer's file byte for byte.
    lock.unlock();
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), others);
    file.close();

    QCOMPARE(lock.tryLock(), DataFolderLock::State::OtherComputer);
    // Taking over writes this process's number as the first line of the file.
    QVERIFY(lock.takeOver());
    QVERIFY(lock.isLocked());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readLine().trimmed(), QByteArray::number(QCoreApplication::applicationPid()));
}

// What cannot be taken over safely is not used as a lock and not removed: the reason is told.
void TestDataFolderLock::strangerThatCannotBeRemovedIsTold()
{
    // A directory with something inside cannot be removed, so locking fails with a reason and the
    // directory stays.
    QVERIFY(QDir().mkpath(lockPath() + "/inside"));
    DataFolderLock lock(m_folder.path());
    QCOMPARE(lock.tryLock(), DataFolderLock::State::Failed);
    QVERIFY2(lock.error().contains("not empty"), qPrintable(lock.error()));
    QVERIFY(QFileInfo(lockPath() + "/inside").isDir());
}

void TestDataFolderLock::endingRemovesOnlyItsOwnFile()
{
    DataFolderLock lock(m_folder.path());
    QCOMPARE(lock.tryLock(), DataFolderLock::State::Locked);
    // Someone put another file in its place meanwhile: it stays.
    QVERIFY(QFile::remove(lockPath()));
    QFile other(lockPath());
    QVERIFY(other.open(QIODevice::WriteOnly));
    other.write("4242\nVorello\nelsewhere\n");
    other.close();
    lock.unlock();
    QVERIFY(QFile::exists(lockPath()));
}

QTEST_GUILESS_MAIN(TestDataFolderLock)
#include "tst_datafolderlock.moc"
