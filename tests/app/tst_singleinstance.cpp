#include "TestEnvironment.h"
#include "app/SingleInstance.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

// One Vorello per data folder: a later start on the folder shows the program that has it and
// ends without touching a file; a lock left by a killed program is taken over; a lock of another
// computer is taken over only when the user says so. The real program is started for the first
// two; the question about another computer is answered in-process.
class TestSingleInstance : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void anotherComputersLock_data();
    void anotherComputersLock();
    void lockThatCannotBeMade_data();
    void lockThatCannotBeMade();
    void laterStartInOneProcessReachesTheHolder();
    void secondStartChangesNothingAndShowsTheFirst();
    void lockOfAKilledProgramIsTakenOver();

private:
    QProcess* launch(const QString& config);

    QTemporaryDir m_runtime;
};

namespace {

// Every entry of the folder, with its content and its inode: a file written anew, even with the
// same bytes, shows as changed.
QMap<QString, QByteArray> snapshot(const QString& folder)
{
    QMap<QString, QByteArray> entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
        QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        struct stat status = {};
        ::lstat(QFile::encodeName(path).constData(), &status);
        QFile file(path);
        const QByteArray content = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<dir>");
        entries.insert(
            QDir(folder).relativeFilePath(path), QByteArray::number(quint64(status.st_ino)) + ":" + content);
    }
    return entries;
}

QByteArray lockHolder(const QString& folder)
{
    QFile file(folder + "/vorello.lock");
    return file.open(QIODevice::ReadOnly) ? file.readLine().trimmed() : QByteArray();
}

bool waitForLockHolder(const QString& folder, qint64 pid)
{
    QElapsedTimer waited;
    waited.start();
    while (lockHolder(folder) != QByteArray::number(pid) && waited.elapsed() < 20000)
        QTest::qWait(20);
    return lockHolder(folder) == QByteArray::number(pid);
}

void stop(QProcess* vorello, int signal)
{
    ::kill(static_cast<pid_t>(vorello->processId()), signal);
    if (!vorello->waitForFinished(10000)) {
        vorello->kill();
        vorello->waitForFinished();
    }
}

} // namespace

void TestSingleInstance::initTestCase()
{
    QVERIFY(m_runtime.isValid());
    // The sockets of this test's programs, apart from any real Vorello of the user.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
}

QProcess* TestSingleInstance::launch(const QString& config)
{
    auto* vorello = new QProcess(this);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", config);
    environment.insert("XDG_CONFIG_HOME", config);
    environment.insert("XDG_RUNTIME_DIR", m_runtime.path());
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("QT_LOGGING_RULES", "vorello.instance.info=true");
    vorello->setProcessEnvironment(environment);
    vorello->start(VORELLO_BINARY, {});
    return vorello;
}

void TestSingleInstance::anotherComputersLock_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("opens");
    QTest::newRow("Open Anyway") << 0 << true;
    QTest::newRow("Quit") << 1 << false;
    QTest::newRow("dialog left otherwise") << -1 << false;
}

void TestSingleInstance::anotherComputersLock()
{
    QFETCH(int, answer);
    QFETCH(bool, opens);
    TestEnvironment environment;
    const QByteArray othersLock("4242\nvorello\nkitchen-laptop\n");
    environment.writeFile("vorello.lock", othersLock);
    {
        QFile lock(environment.filePath("vorello.lock"));
        QVERIFY(lock.open(QIODevice::ReadWrite));
        QVERIFY(lock.setFileTime(
            QDateTime(QDate(2026, 12, 1), QTime(18, 45)), QFileDevice::FileModificationTime));
    }
    environment.messages().queueChoice(answer);

    SingleInstance instance(environment.dataPath());
    const SingleInstance::Outcome outcome = instance.acquire();

    QCOMPARE(environment.messages().dialogs().size(), 1);
    const MessageBoxes::Dialog dialog = environment.messages().dialogs().first();
    QVERIFY2(dialog.text.contains(QString::fromUtf8("\u201Ckitchen-laptop\u201D")), qPrintable(dialog.text));
    QVERIFY2(dialog.text.contains(
                 QLocale().toString(QDateTime(QDate(2026, 12, 1), QTime(18, 45)), QLocale::ShortFormat)),
        qPrintable(dialog.text));
    QCOMPARE(dialog.buttons, QStringList({ "Open Anyway", "Quit" }));
    QCOMPARE(dialog.defaultButton, 1);
    QCOMPARE(dialog.cancelButton, 1);
    if (opens) {
        QCOMPARE(outcome, SingleInstance::Outcome::Start);
        QVERIFY(instance.holdsLock());
        QCOMPARE(lockHolder(environment.dataPath()), QByteArray::number(QCoreApplication::applicationPid()));
    } else {
        QCOMPARE(outcome, SingleInstance::Outcome::Quit);
        QVERIFY(!instance.holdsLock());
        QCOMPARE(environment.readFile("vorello.lock"), othersLock);
    }
}

void TestSingleInstance::lockThatCannotBeMade_data()
{
    QTest::addColumn<bool>("readOnly"); // else the data folder's place is taken by a file
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("opens");
    QTest::newRow("not a folder, Open Anyway") << false << 0 << true;
    QTest::newRow("not a folder, Quit") << false << 1 << false;
    QTest::newRow("read-only, Open Anyway") << true << 0 << true;
    QTest::newRow("read-only, Quit") << true << 1 << false;
}

// A lock file that cannot be made (not held by anyone) is no reason to start silently as if
// there were no lock: the user is told which file and why, and chooses.
void TestSingleInstance::lockThatCannotBeMade()
{
    QFETCH(bool, readOnly);
    QFETCH(int, answer);
    QFETCH(bool, opens);
    TestEnvironment environment;
    QString folder = environment.filePath("data");
    QString reason;
    if (readOnly) {
        if (::geteuid() == 0)
            QSKIP("permissions do not hold for root");
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        reason = QString::fromLocal8Bit(std::strerror(EACCES));
    } else {
        environment.writeFile("data", "not a folder");
        folder += "/vorello";
        reason = QString::fromLocal8Bit(std::strerror(ENOTDIR));
    }
    const QMap<QString, QByteArray> before = snapshot(environment.dataPath());
    environment.messages().queueChoice(answer);

    SingleInstance instance(folder);
    const SingleInstance::Outcome outcome = instance.acquire();

    if (readOnly)
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(environment.messages().dialogs().size(), 1);
    const MessageBoxes::Dialog dialog = environment.messages().dialogs().first();
    const QString told = dialog.text + "\n" + dialog.explanation;
    QVERIFY2(told.contains(QDir::toNativeSeparators(folder + "/vorello.lock")), qPrintable(told));
    QVERIFY2(told.contains(reason), qPrintable(told));
    QCOMPARE(dialog.buttons, QStringList({ "Open Anyway", "Quit" }));
    QCOMPARE(dialog.defaultButton, 1);
    QCOMPARE(dialog.cancelButton, 1);
    QCOMPARE(outcome, opens ? SingleInstance::Outcome::Start : SingleInstance::Outcome::Quit);
    QVERIFY(!instance.holdsLock());
    QCOMPARE(snapshot(environment.dataPath()), before);
}

// Two holders in one process: the second finds the lock alive on this computer and reaches the
// first through its socket.
void TestSingleInstance::laterStartInOneProcessReachesTheHolder()
{
    TestEnvironment environment;
    SingleInstance first(environment.dataPath());
    QCOMPARE(first.acquire(), SingleInstance::Outcome::Start);
    QSignalSpy shown(&first, &SingleInstance::showRequested);
    {
        SingleInstance second(environment.dataPath());
        QCOMPARE(second.acquire(), SingleInstance::Outcome::AlreadyRunning);
        QVERIFY(!second.holdsLock());
    }
    QTRY_COMPARE(shown.count(), 1);
    QVERIFY(environment.messages().texts().isEmpty());
    QVERIFY(QFile::exists(first.socketPath()));
}

void TestSingleInstance::secondStartChangesNothingAndShowsTheFirst()
{
    QTemporaryDir config;
    {
        QFile catalogue(config.filePath("vorello-MealChoices.plist"));
        QVERIFY(catalogue.open(QIODevice::WriteOnly));
        catalogue.write("Meal Choices\r\n* Soups\r\nLeek Soup\r\n");
    }
    QProcess* first = launch(config.path());
    QVERIFY(first->waitForStarted());
    QVERIFY(waitForLockHolder(config.path(), first->processId()));
    QTest::qWait(1500); // let it finish starting up
    const QMap<QString, QByteArray> before = snapshot(config.path());

    QProcess* second = launch(config.path());
    QVERIFY(second->waitForStarted());
    QElapsedTimer clock;
    clock.start();
    const bool ended = second->waitForFinished(10000);
    if (!ended)
        stop(second, SIGKILL);
    QVERIFY2(ended, "the second start did not end");
    QVERIFY(clock.elapsed() < 5000);
    QCOMPARE(second->exitStatus(), QProcess::NormalExit);
    QCOMPARE(second->exitCode(), 0);
    QCOMPARE(snapshot(config.path()), before);
    QByteArray told;
    QTRY_VERIFY2(
        (told += first->readAllStandardError()).contains("brought forward for a later start: MenuChoices"),
        told.constData());

    stop(first, SIGTERM);
    QCOMPARE(first->exitCode(), 0);
    QVERIFY(!QFile::exists(config.filePath("vorello.lock")));
}

void TestSingleInstance::lockOfAKilledProgramIsTakenOver()
{
    QTemporaryDir config;
    QProcess* killed = launch(config.path());
    QVERIFY(killed->waitForStarted());
    QVERIFY(waitForLockHolder(config.path(), killed->processId()));
    stop(killed, SIGKILL);
    QVERIFY(QFile::exists(config.filePath("vorello.lock")));

    // The next start takes the lock and comes up; a start after it reaches it.
    QProcess* next = launch(config.path());
    QVERIFY(next->waitForStarted());
    QVERIFY(waitForLockHolder(config.path(), next->processId()));
    QTest::qWait(1500);
    QCOMPARE(next->state(), QProcess::Running);
    QProcess* later = launch(config.path());
    QVERIFY(later->waitForFinished(10000));
    QCOMPARE(later->exitCode(), 0);
    QByteArray told;
    QTRY_VERIFY2((told += next->readAllStandardError()).contains("brought forward for a later start"),
        told.constData());

    stop(next, SIGTERM);
    QCOMPARE(next->exitStatus(), QProcess::NormalExit);
    QCOMPARE(next->exitCode(), 0);
    QVERIFY(QFile::exists(config.filePath("vorello-MealChoices.plist")));
    QVERIFY(!QFile::exists(config.filePath("vorello.lock")));
}

QTEST_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
