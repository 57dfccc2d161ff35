#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>

// The real program, ended by a signal as a desktop session or `kill` ends it: the catalogue
// must be saved on the way out. The file starts with CRLF line ends, which a save rewrites as LF.
class TestTermination : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void signalEndsTheProgramAndSaves_data();
    void signalEndsTheProgramAndSaves();
};

void TestTermination::signalEndsTheProgramAndSaves_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
}

void TestTermination::signalEndsTheProgramAndSaves()
{
    QFETCH(int, signal);
    QTemporaryDir config;
    const QString catalogue = config.filePath("vorello-MealChoices.plist");
    {
        QFile file(catalogue);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Meal Choices\r\n* Soups\r\nLeek Soup\r\n");
    }
    QProcess vorello;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_CONFIG_HOME", config.path());
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    vorello.setProcessEnvironment(environment);
    vorello.start(VORELLO_BINARY, {});
    QVERIFY(vorello.waitForStarted());
    QTest::qWait(1500); // let it start up and show its window
    ::kill(static_cast<pid_t>(vorello.processId()), signal);
    QVERIFY(vorello.waitForFinished(10000));
    QCOMPARE(vorello.exitStatus(), QProcess::NormalExit);
    QCOMPARE(vorello.exitCode(), 0);
    QFile file(catalogue);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("Meal Choices\n* Soups\nLeek Soup\n"));
}

QTEST_GUILESS_MAIN(TestTermination)
#include "tst_termination.moc"
