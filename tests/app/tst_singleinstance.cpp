#include "FolderSnapshot.h"
#include "TestEnvironment.h"
#include "TestProgram.h"
#include "app/SingleInstance.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <csignal>
#include <cstring>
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
    QTemporaryDir m_runtime;
};

namespace {

// Shows what the started programs log about the single instance.
void logInstance(TestProgram& program)
{
    program.setVariable("QT_LOGGING_RULES", "vorello.instance.info=true");
}

} // namespace

void TestSingleInstance::initTestCase()
{
    QVERIFY(m_runtime.isValid());
    // The sockets of the holders made in this process, apart from any real Vorello of the user.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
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
        QCOMPARE(TestProgram::lockHolder(environment.dataPath()),
            QByteArray::number(QCoreApplication::applicationPid()));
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
    const QMap<QString, QByteArray> before = FolderSnapshot::take(environment.dataPath());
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
    QCOMPARE(FolderSnapshot::take(environment.dataPath()), before);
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
    TestProgram program;
    logInstance(program);
    const QString config = program.configPath();
    {
        QFile catalogue(config + "/vorello-MealChoices.plist");
        QVERIFY(catalogue.open(QIODevice::WriteOnly));
        catalogue.write("Meal Choices\r\n* Soups\r\nLeek Soup\r\n");
    }
    QProcess* first = program.start();
    QVERIFY(first->waitForStarted());
    QVERIFY(TestProgram::waitForLock(first, config));
    QTest::qWait(1500); // let it finish starting up
    const QMap<QString, QByteArray> before = FolderSnapshot::take(config);

    QProcess* second = program.start();
    QVERIFY(second->waitForStarted());
    QElapsedTimer clock;
    clock.start();
    const bool ended = second->waitForFinished(10000);
    if (!ended)
        TestProgram::endBySignal(second, SIGKILL);
    QVERIFY2(ended, "the second start did not end");
    QVERIFY(clock.elapsed() < 5000);
    QCOMPARE(second->exitStatus(), QProcess::NormalExit);
    QCOMPARE(second->exitCode(), 0);
    QCOMPARE(FolderSnapshot::take(config), before);
    QByteArray told;
    QTRY_VERIFY2(
        (told += first->readAllStandardError()).contains("brought forward for a later start: MenuChoices"),
        told.constData());

    QVERIFY(TestProgram::endBySignal(first, SIGTERM));
    QCOMPARE(first->exitCode(), 0);
    QVERIFY(!QFile::exists(config + "/vorello.lock"));
}

void TestSingleInstance::lockOfAKilledProgramIsTakenOver()
{
    TestProgram program;
    logInstance(program);
    const QString config = program.configPath();
    QProcess* killed = program.start();
    QVERIFY(killed->waitForStarted());
    QVERIFY(TestProgram::waitForLock(killed, config));
    TestProgram::endBySignal(killed, SIGKILL);
    QVERIFY(QFile::exists(config + "/vorello.lock"));

    // The next start takes the lock and comes up; a start after it reaches it.
    QProcess* next = program.start();
    QVERIFY(next->waitForStarted());
    QVERIFY(TestProgram::waitForLock(next, config));
    QTest::qWait(1500);
    QCOMPARE(next->state(), QProcess::Running);
    QProcess* later = program.start();
    QVERIFY(later->waitForFinished(10000));
    QCOMPARE(later->exitCode(), 0);
    QByteArray told;
    QTRY_VERIFY2((told += next->readAllStandardError()).contains("brought forward for a later start"),
        told.constData());

    QVERIFY(TestProgram::endBySignal(next, SIGTERM));
    QCOMPARE(next->exitStatus(), QProcess::NormalExit);
    QCOMPARE(next->exitCode(), 0);
    QVERIFY(QFile::exists(config + "/vorello-MealChoices.plist"));
    QVERIFY(!QFile::exists(config + "/vorello.lock"));
}

QTEST_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
