/*
 * Starts the real program on an X display and drives it with xdotool: it opens the calendar with
 * Alt+C, types a note, then ends the program by SIGTERM, SIGINT or the Quit key. Each way must end
 * in a normal exit with code 0, leave the typed note in the notes file and leave the meal choices
 * file in place. xdotool runs each command as a child process, and waitForWindow polls it until a
 * visible window with the exact title appears.
 */
#include "TestProgram.h"

#include <QElapsedTimer>
#include <QtTest>
#include <csignal>

// The real program under an X server: the calendar is opened with Alt+C and notes are typed
// into it, then the program ends with the calendar still open. Its notes must be saved on
// every way out.
class TestCalendarExit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void notesAreSavedOnTheWayOut_data();
    void notesAreSavedOnTheWayOut();

private:
    static QString xdotool(const QStringList& arguments);
    static QString waitForWindow(const QString& title);
};

QString TestCalendarExit::xdotool(const QStringList& arguments)
{
    QProcess process;
    process.start("xdotool", arguments);
    // After ten seconds the command is abandoned. A failed or timed-out command gives an empty
    // string, which callers treat as nothing found.
    if (!process.waitForFinished(10000))
        return {};
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

QString TestCalendarExit::waitForWindow(const QString& title)
{
    QElapsedTimer waited;
    waited.start();
    // Polls every 100 ms for up to 30 seconds and returns an empty id if no window appears in that
    // time.
    while (waited.elapsed() < 30000) {
        // The ^ and $ anchors make only a window whose whole name equals the title match, not one
        // whose name merely contains it.
        const QString found = xdotool({ "search", "--onlyvisible", "--name", "^" + title + "$" });
        if (!found.isEmpty())
            return found.section('\n', 0, 0);
        QTest::qWait(100);
    }
    return {};
}

void TestCalendarExit::notesAreSavedOnTheWayOut_data()
{
    QTest::addColumn<int>("signal"); // 0: the Quit command's key
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
    QTest::newRow("Quit") << 0;
}

void TestCalendarExit::notesAreSavedOnTheWayOut()
{
    QFETCH(int, signal);
    TestProgram program;
    program.setDisplay(TestProgram::Display::X11);
    QProcess& vorello = *program.start();
    QVERIFY(vorello.waitForStarted());

    const QString main = waitForWindow("Menu Choices");
    QVERIFY2(!main.isEmpty(), "the main window did not appear");
    xdotool({ "windowfocus", "--sync", main });
    xdotool({ "key", "--clearmodifiers", "alt+c" });
    const QString calendar = waitForWindow("Calendar Planning");
    QVERIFY2(!calendar.isEmpty(), "Alt+C did not open the calendar");
    xdotool({ "windowfocus", "--sync", calendar });
    xdotool({ "type", "--delay", "20", "Dinner with Ann" });
    // Gives the typed keys time to reach the calendar before the program is ended.
    QTest::qWait(300);

    // Zero chooses the Ctrl+Q path. Any other value is the signal number that is sent.
    if (signal) {
        QVERIFY(TestProgram::endBySignal(&vorello, signal));
    } else {
        xdotool({ "key", "--clearmodifiers", "ctrl+q" });
        QVERIFY(vorello.waitForFinished(10000));
    }
    // A signal must be caught and turned into an ordinary exit, because a process killed by the
    // signal would not report NormalExit.
    QCOMPARE(vorello.exitStatus(), QProcess::NormalExit);
    QCOMPARE(vorello.exitCode(), 0);
    QFile notes(program.configPath() + "/VorelloPrep/VorelloCalData.txt");
    QVERIFY(notes.open(QIODevice::ReadOnly));
    QCOMPARE(notes.readAll(), QByteArray("Dinner with Ann"));
    QVERIFY(QFile::exists(program.configPath() + "/vorello-MealChoices.plist"));
}

QTEST_GUILESS_MAIN(TestCalendarExit)
#include "tst_calendar_exit.moc"
