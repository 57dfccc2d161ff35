// The data folder's lock as real folders hold it: whatever is found at the lock file's name, the
// program that starts takes the folder or tells why not, never waits on it and never runs beside
// another; a holder that does not answer is waited for only when the user says so; a second start
// reaches the first however long the runtime folder's path; a signal ends a start-up question.
#include "FolderSnapshot.h"
#include "TestEnvironment.h"
#include "TestProgram.h"
#include "app/SingleInstance.h"
#include "storage/DataFolderLock.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QSysInfo>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <memory>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {

const char* const kPrecious = "precious\n";

// Puts `state` at the lock file's name in `folder`; `elsewhere` gets the file a link points to.
void makeLockState(const QString& state, const QString& folder, const QString& elsewhere)
{
    const QString path = folder + "/" + DataFolderLock::fileName();
    const QByteArray native = QFile::encodeName(path);
    QDir().mkpath(folder);
    const auto write = [](const QString& file, const QByteArray& bytes) {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
    };
    if (state == "empty") {
        write(path, {});
    } else if (state == "garbage") {
        write(path, QByteArray("\x00\x01garbage without a process\n", 28));
    } else if (state == "folder") {
        QVERIFY(QDir().mkpath(path));
    } else if (state == "dangling link") {
        QCOMPARE(::symlink("/nonexistent/vorello.lock", native.constData()), 0);
    } else if (state == "link to a file elsewhere") {
        write(elsewhere + "/precious", kPrecious);
        QCOMPARE(::symlink(QFile::encodeName(elsewhere + "/precious").constData(), native.constData()), 0);
    } else if (state == "unreadable") {
        write(path, "garbage\n");
        QVERIFY(QFile::setPermissions(path, {}));
    } else if (state == "stale of another user") {
        write(path, "999999999\nVorello\n" + QSysInfo::machineHostName().toUtf8() + "\n");
        // Only root can give a file away; for others it stays theirs, read-only.
        if (::chown(native.constData(), 65534, 65534) != 0)
            QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadOther));
    } else if (state == "FIFO") {
        QCOMPARE(::mkfifo(native.constData(), 0600), 0);
    } else {
        QVERIFY2(state == "none", qPrintable(state));
    }
}

void addLockStates()
{
    QTest::addColumn<QString>("state");
    for (const char* state : { "empty", "garbage", "folder", "dangling link", "link to a file elsewhere",
             "unreadable", "stale of another user", "FIFO" })
        QTest::newRow(state) << QString::fromLatin1(state);
}

bool lockFileGone(const QString& folder)
{
    const QFileInfo info(folder + "/" + DataFolderLock::fileName());
    return !info.exists() && !info.isSymLink();
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

} // namespace

class TestLockStates : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The sockets of the in-process holders, apart from any real Vorello of the user.
        QVERIFY(m_runtime.isValid());
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
    }
    void windowTakesOverALockThatHoldsNobody_data() { addLockStates(); }
    void windowTakesOverALockThatHoldsNobody();
    void commandLineTakesOverALockThatHoldsNobody_data() { addLockStates(); }
    void commandLineTakesOverALockThatHoldsNobody();
    void racingStartsLeaveOneProgram_data();
    void racingStartsLeaveOneProgram();
    void windowWaitsForACommandLineImport();
    void holderThatDoesNotAnswerIsAskedAbout_data();
    void holderThatDoesNotAnswerIsAskedAbout();
    void laterStartReachesTheFirstThroughALongRuntimePath();
    void signalEndsAStartUpQuestion_data();
    void signalEndsAStartUpQuestion();

private:
    QTemporaryDir m_elsewhere;
    QTemporaryDir m_runtime;
};

void TestLockStates::windowTakesOverALockThatHoldsNobody()
{
    QFETCH(QString, state);
    TestProgram program;
    program.setVariable("QT_LOGGING_RULES", "vorello.instance.info=true");
    const QString data = program.configPath();
    makeLockState(state, data, m_elsewhere.path());

    QProcess* first = program.start();
    QVERIFY2(TestProgram::waitForLock(first, data), first->readAllStandardError().constData());
    QTest::qWait(500); // let it finish starting up
    QCOMPARE(first->state(), QProcess::Running);

    // The one that has the folder now is reached by the next start.
    QProcess* second = program.start();
    QVERIFY(second->waitForFinished(10000));
    QCOMPARE(second->exitCode(), 0);
    QByteArray told;
    QTRY_VERIFY2((told += first->readAllStandardError()).contains("brought forward for a later start"),
        told.constData());

    QVERIFY(TestProgram::endBySignal(first, SIGTERM));
    QCOMPARE(first->exitCode(), 0);
    QVERIFY(lockFileGone(data));
    if (state == "link to a file elsewhere")
        QCOMPARE(readAll(m_elsewhere.filePath("precious")), QByteArray(kPrecious));
}

void TestLockStates::commandLineTakesOverALockThatHoldsNobody()
{
    QFETCH(QString, state);
    TestProgram program;
    program.setDisplay(TestProgram::Display::None);
    const QString data = program.configPath();
    makeLockState(state, data, m_elsewhere.path());
    QFile recipe(program.home() + "/Salad.cook");
    QVERIFY(recipe.open(QIODevice::WriteOnly));
    recipe.write("Toss @lettuce{1%ea} with @olive oil{2%tbsp}.\n");
    recipe.close();

    QProcess* import = program.start({ "--import", recipe.fileName() });
    QVERIFY(import->waitForFinished(15000));
    const QByteArray out = import->readAllStandardOutput() + import->readAllStandardError();
    QCOMPARE(import->exitStatus(), QProcess::NormalExit);
    QVERIFY2(import->exitCode() == 0, out.constData());
    QVERIFY2(out.contains("1 recipe(s) imported"), out.constData());
    QVERIFY(QFile::exists(data + "/vorello-Salad.plist"));
    QVERIFY(lockFileGone(data));
    if (state == "link to a file elsewhere")
        QCOMPARE(readAll(m_elsewhere.filePath("precious")), QByteArray(kPrecious));
}

void TestLockStates::racingStartsLeaveOneProgram_data()
{
    QTest::addColumn<QString>("state");
    for (const char* state : { "none", "empty", "garbage", "FIFO", "dangling link" })
        QTest::newRow(state) << QString::fromLatin1(state);
}

// Two windows started at the same moment: one comes up with the lock, the other reaches it and
// ends. A few pairs per state.
void TestLockStates::racingStartsLeaveOneProgram()
{
    QFETCH(QString, state);
    for (int pair = 0; pair < 3; ++pair) {
        TestProgram program;
        const QString data = program.configPath();
        makeLockState(state, data, m_elsewhere.path());
        QProcess* one = program.start();
        QProcess* two = program.start();
        QElapsedTimer waited;
        waited.start();
        while (one->state() != QProcess::NotRunning && two->state() != QProcess::NotRunning
            && waited.elapsed() < 15000)
            QTest::qWait(20);
        QProcess* ended = one->state() == QProcess::NotRunning ? one : two;
        QProcess* running = ended == one ? two : one;
        QVERIFY2(ended->state() == QProcess::NotRunning, "both programs run");
        QCOMPARE(ended->exitCode(), 0);
        QVERIFY(TestProgram::waitForLock(running, data));
        QTest::qWait(300);
        QCOMPARE(running->state(), QProcess::Running);
        QVERIFY(TestProgram::endBySignal(running, SIGTERM));
    }
}

// A command-line import that waits for a web page holds the folder meanwhile: a window started
// then neither opens beside it nor ends unseen, it asks and waits; a signal ends it.
void TestLockStates::windowWaitsForACommandLineImport()
{
    QTcpServer silent; // accepts and never answers
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    TestProgram program;
    const QString data = program.configPath();
    program.setDisplay(TestProgram::Display::None);
    QProcess* import = program.start(
        { "--import", QStringLiteral("http://127.0.0.1:%1/recipe").arg(silent.serverPort()) });
    QVERIFY(TestProgram::waitForLock(import, data));
    QTest::qWait(500); // it has set up its import and waits for the page
    const QMap<QString, QByteArray> before = FolderSnapshot::take(data);

    program.setDisplay(TestProgram::Display::Offscreen);
    QProcess* window = program.start();
    QVERIFY(window->waitForStarted());
    QTest::qWait(3500); // past the time a starting holder gets to answer
    QCOMPARE(window->state(), QProcess::Running);
    QCOMPARE(FolderSnapshot::take(data), before);

    QElapsedTimer clock;
    clock.start();
    QVERIFY(TestProgram::endBySignal(window, SIGTERM));
    QVERIFY(clock.elapsed() < 5000);
    QCOMPARE(window->exitStatus(), QProcess::NormalExit);
    QCOMPARE(FolderSnapshot::take(data), before);
    QVERIFY(TestProgram::endBySignal(import, SIGKILL));
}

void TestLockStates::holderThatDoesNotAnswerIsAskedAbout_data()
{
    QTest::addColumn<QList<int>>("answers");
    QTest::newRow("Quit") << QList<int> { 1 };
    QTest::newRow("dialog left otherwise") << QList<int> { -1 };
    QTest::newRow("Try Again, then Quit") << QList<int> { 0, 1 };
}

// Held by a program that does not listen (as the command line does): asked, never taken.
void TestLockStates::holderThatDoesNotAnswerIsAskedAbout()
{
    QFETCH(QList<int>, answers);
    TestEnvironment environment;
    DataFolderLock holder(environment.dataPath());
    QCOMPARE(holder.tryLock(), DataFolderLock::State::Locked);
    const QByteArray held = environment.readFile("vorello.lock");
    for (int answer : answers)
        environment.messages().queueChoice(answer);

    SingleInstance instance(environment.dataPath());
    QCOMPARE(instance.acquire(), SingleInstance::Outcome::Quit);

    QCOMPARE(environment.messages().dialogs().size(), answers.size());
    const MessageBoxes::Dialog dialog = environment.messages().dialogs().first();
    QVERIFY2(
        dialog.text.contains(QString::number(QCoreApplication::applicationPid())), qPrintable(dialog.text));
    QVERIFY2(dialog.text.contains(QDir::toNativeSeparators(environment.dataPath())), qPrintable(dialog.text));
    QCOMPARE(dialog.buttons, QStringList({ "Try Again", "Quit" }));
    QCOMPARE(dialog.cancelButton, 1);
    QVERIFY(!instance.holdsLock());
    QVERIFY(holder.isLocked());
    QCOMPARE(environment.readFile("vorello.lock"), held);
}

void TestLockStates::laterStartReachesTheFirstThroughALongRuntimePath()
{
    TestProgram program;
    // Longer than a socket's address can hold.
    QString runtime = program.home() + "/run";
    while (runtime.size() < 160)
        runtime += "/a-rather-long-folder-name";
    QVERIFY(QDir().mkpath(runtime));
    QVERIFY(QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    program.setVariable("XDG_RUNTIME_DIR", runtime);
    program.setVariable("QT_LOGGING_RULES", "vorello.instance.info=true");
    const QString data = program.configPath();

    QProcess* first = program.start();
    QVERIFY(TestProgram::waitForLock(first, data));
    QTest::qWait(500);
    QProcess* second = program.start();
    QVERIFY(second->waitForFinished(10000));
    QCOMPARE(second->exitCode(), 0);
    QByteArray told;
    QTRY_VERIFY2((told += first->readAllStandardError()).contains("brought forward for a later start"),
        told.constData());
    QVERIFY(TestProgram::endBySignal(first, SIGTERM));
}

void TestLockStates::signalEndsAStartUpQuestion_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<int>("signal");
    for (const auto& [name, signal] : { std::pair { "SIGTERM", SIGTERM }, std::pair { "SIGINT", SIGINT } }) {
        QTest::addRow("%s, data folder that is a file", name) << "data folder is a file" << signal;
        QTest::addRow("%s, lock of another computer", name) << "lock of another computer" << signal;
    }
}

// A question at start waits for an answer; the first signal answers it as cancelled and ends the
// program there, touching nothing.
void TestLockStates::signalEndsAStartUpQuestion()
{
    QFETCH(QString, situation);
    QFETCH(int, signal);
    TestProgram program;
    const QString data = program.configPath();
    const QByteArray othersLock("4242\nVorello\nkitchen-laptop\n");
    if (situation == "data folder is a file") {
        QFile file(program.home() + "/plain");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a folder\n");
        program.setVariable("VORELLO_DATA_FOLDER", file.fileName());
    } else {
        QFile file(data + "/vorello.lock");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(othersLock);
    }
    QProcess* vorello = program.start();
    QVERIFY(vorello->waitForStarted());
    QTest::qWait(2000); // the question is up
    QCOMPARE(vorello->state(), QProcess::Running);

    QElapsedTimer clock;
    clock.start();
    ::kill(static_cast<pid_t>(vorello->processId()), signal);
    const bool ended = vorello->waitForFinished(5000);
    if (!ended)
        TestProgram::endBySignal(vorello, SIGKILL);
    QVERIFY2(ended, "the signal did not end the program");
    QCOMPARE(vorello->exitStatus(), QProcess::NormalExit);
    if (situation == "lock of another computer") {
        QCOMPARE(readAll(data + "/vorello.lock"), othersLock);
        QCOMPARE(QDir(data).entryList(QDir::Files), QStringList { "vorello.lock" });
    }
}

QTEST_MAIN(TestLockStates)
#include "tst_lockstates.moc"
