#include "TestProgram.h"

#include <QDir>
#include <QElapsedTimer>
#include <QtTest>
#include <csignal>
#include <sys/stat.h>

// The real program, ended by a signal as a desktop session or `kill` ends it: the catalogue
// must be saved on the way out, whether or not a message box is open at that moment.
class TestTermination : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void signalEndsTheProgramAndSaves_data();
    void signalEndsTheProgramAndSaves();
};

namespace {

ino_t inode(const QString& path)
{
    struct stat info = {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

} // namespace

void TestTermination::signalEndsTheProgramAndSaves_data()
{
    QTest::addColumn<int>("signal");
    QTest::addColumn<QString>("situation");
    for (const auto& [name, signal] : { std::pair { "SIGTERM", SIGTERM }, std::pair { "SIGINT", SIGINT } }) {
        QTest::addRow("%s, nothing open", name) << signal << "plain";
        // The user ingredients file is a folder: its message is shown while the windows are built.
        QTest::addRow("%s, start-up message open", name) << signal << "start-up message";
        // Rows after an empty line: told in a message once the main window is up.
        QTest::addRow("%s, message open after start-up", name) << signal << "later message";
    }
}

void TestTermination::signalEndsTheProgramAndSaves()
{
    QFETCH(int, signal);
    QFETCH(QString, situation);
    TestProgram program;
    const QString config = program.configPath();
    const QString catalogue = config + "/vorello-MealChoices.plist";
    QByteArray content("Meal Choices\r\n* Soups\r\nLeek Soup\r\n");
    if (situation == "later message")
        content += "\r\nKept\r\n";
    {
        QFile file(catalogue);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    if (situation == "start-up message")
        QVERIFY(QDir().mkpath(config + "/vorello-MyIngredients.plist"));
    const ino_t before = inode(catalogue);

    QProcess* vorello = program.start();
    QVERIFY(vorello->waitForStarted());
    QTest::qWait(1500); // let it start up and show its window
    QElapsedTimer clock;
    clock.start();
    QVERIFY2(TestProgram::endBySignal(vorello, signal), "the signal did not end the program");
    QVERIFY(clock.elapsed() < 5000);
    QCOMPARE(vorello->exitStatus(), QProcess::NormalExit);
    QCOMPARE(vorello->exitCode(), 0);
    // Nothing changed, so the save at the signal left the file as it was, every byte.
    QCOMPARE(inode(catalogue), before);
    QFile file(catalogue);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), content);
    QVERIFY(QDir(config).entryList({ "*vorello-save*" }, QDir::Files | QDir::Hidden).isEmpty());
}

QTEST_GUILESS_MAIN(TestTermination)
#include "tst_termination.moc"
