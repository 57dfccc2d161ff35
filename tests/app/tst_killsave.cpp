#include "TestConfig.h"
#include "TestProgram.h"

#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QtTest>
#include <csignal>
#include <sys/stat.h>

// The real program is killed (SIGKILL) at random moments: while it starts up, while it saves
// its 1000-row catalogue on the way out after a SIGTERM, and (in a third of the rounds, run as
// the editing driver) while it saves its 1001-name ingredients file and its quarter of planned
// meals again and again. Every data file must always be the whole old or the whole new version,
// and a restart must leave no temporary file behind. VORELLO_KILLS sets the number of kills.
class TestKillSave : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void filesSurviveRandomKills();
};

namespace {

// Numbers of four digits, so that the names are in the order the program sorts them into.
QByteArray numberedLine(const char* name, int i)
{
    return QByteArray(name) + " " + QByteArray::number(i).rightJustified(4, '0')
        + (i % 7 == 0 ? " Caf\xe9" : "") + "\n";
}

QByteArray numberedLines(const char* header, const char* name, int count)
{
    QByteArray content = QByteArray(header) + "\n";
    for (int i = 1; i <= count; ++i)
        content += numberedLine(name, i);
    return content;
}

// A quarter of meals, three a day, and last the meal that the driver takes off and puts back: a
// file about as large as the ingredients file, so that the driver's time goes to both saves alike.
QByteArray plannedQuarter(bool withToggled)
{
    QByteArray content = "Vorello Plans\n";
    const QDate first(2039, 1, 1);
    for (QDate day = first; day < first.addMonths(3); day = day.addDays(1)) {
        const QByteArray date = day.toString(Qt::ISODate).toLatin1();
        for (const char* meal : { "Breakfast", "Lunch", "Supper" })
            content += date + "\t" + meal + "\tStew\t4\n" + date + "\t" + meal + "\tRice\t2\n";
    }
    if (withToggled)
        content += "2039-12-31\tToggled Supper\tStew\t4\n2039-12-31\tToggled Supper\tRice\t2\n";
    return content;
}

QStringList leftovers(const QString& folder, const QString& file = {})
{
    return QDir(folder).entryList({ file + "*.vorello-save-*" }, QDir::Files | QDir::Hidden);
}

ino_t inode(const QString& path)
{
    struct stat status = {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

void TestKillSave::filesSurviveRandomKills()
{
    const int kills
        = qEnvironmentVariableIsSet("VORELLO_KILLS") ? qEnvironmentVariableIntValue("VORELLO_KILLS") : 100;
    TestProgram program;
    const QString config = program.configPath();
    const QString catalogue = config + "/vorello-MealChoices.plist";
    const QString ingredients = config + "/vorello-MyIngredients.plist";
    const QByteArray catalogueContent = numberedLines("Meal Choices", "Menu Item", 1000);
    const QByteArray ingredientsContent = numberedLines("My Ingredients", "Ingredient", 1001);
    // The driver deletes this name and adds it back: the file is either version.
    const QByteArray toggledLine = numberedLine("Ingredient", 500);
    const QByteArray ingredientsWithoutOne = QByteArray(ingredientsContent).replace(toggledLine, "");
    const QList<QByteArray> ingredientVersions { ingredientsContent, ingredientsWithoutOne };
    const QString plans = config + "/vorello-Plans.txt";
    const QList<QByteArray> planVersions { plannedQuarter(true), plannedQuarter(false) };
    for (const auto& [path, content] : { std::pair { catalogue, catalogueContent },
             std::pair { ingredients, ingredientsContent }, std::pair { plans, planVersions.first() } }) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QRandomGenerator random(QRandomGenerator::global()->generate());
    int killsInsideASave = 0;
    int killsInsideAnIngredientsSave = 0;
    int killsInsideAPlansSave = 0;
    int filesLost = 0;
    int temporariesSeen = 0;
    QElapsedTimer clock;
    clock.start();
    // Where a run of `kills` rounds happened to catch no save of one of the two files in its
    // middle, more rounds follow (a few hundred at most) rather than a run that proves less.
    const auto caughtBoth = [&] {
        return kills < 100 || (killsInsideAnIngredientsSave > 0 && killsInsideAPlansSave > 0);
    };
    int rounds = 0;
    for (int round = 0; round < kills || (!caughtBoth() && round < kills + 300); ++round) {
        ++rounds;
        const bool editing = round % 3 == 2;
        const ino_t ingredientsBefore = inode(ingredients);
        QProcess* vorello = editing ? program.start(KILLSAVE_DRIVER,
                                { QString::fromUtf8(toggledLine.trimmed()), "2039-12-31", "Toggled Supper" })
                                    : program.start();
        QVERIFY(vorello->waitForStarted());
        const pid_t pid = static_cast<pid_t>(vorello->processId());
        // Of the other rounds, most ask it to quit (it saves on the way out) and kill it a moment
        // later; the rest kill it somewhere in its start-up.
        const bool quitFirst = !editing && random.bounded(4) != 0;
        if (editing) {
            // Once the driver has saved (a new file took the old one's place), it is in its
            // editing loop, however long its start took: the kill lands somewhere in there.
            QElapsedTimer waited;
            waited.start();
            while (inode(ingredients) == ingredientsBefore && waited.elapsed() < 20000)
                QTest::qSleep(5);
            QTest::qSleep(random.bounded(1000));
        } else {
            QTest::qSleep(random.bounded(quitFirst ? 900 : 600));
        }
        if (quitFirst) {
            ::kill(pid, SIGTERM);
            QTest::qSleep(random.bounded(25));
        }
        ::kill(pid, SIGKILL);
        QVERIFY(vorello->waitForFinished(10000));

        const QStringList left = leftovers(config);
        if (!left.isEmpty())
            ++killsInsideASave;
        if (!leftovers(config, "vorello-MyIngredients.plist").isEmpty())
            ++killsInsideAnIngredientsSave;
        if (!leftovers(config, "vorello-Plans.txt").isEmpty())
            ++killsInsideAPlansSave;
        temporariesSeen += int(left.size());
        if (readAll(catalogue) != catalogueContent)
            ++filesLost;
        if (!ingredientVersions.contains(readAll(ingredients)))
            ++filesLost;
        if (!planVersions.contains(readAll(plans)))
            ++filesLost;
    }

    // A last start, ended normally: no temporary file is left, and both files are whole.
    QProcess* vorello = program.start();
    QVERIFY(vorello->waitForStarted());
    QTest::qWait(1500);
    QVERIFY(TestProgram::endBySignal(vorello, SIGTERM));
    qInfo("kills: %d in %lld ms; kills inside a save: %d (of the ingredients file: %d, of the planned "
          "meals: %d); temporaries left by them: %d; files lost or changed: %d; temporaries left after a "
          "restart: %d",
        rounds, static_cast<long long>(clock.elapsed()), killsInsideASave, killsInsideAnIngredientsSave,
        killsInsideAPlansSave, temporariesSeen, filesLost, int(leftovers(config).size()));
    QCOMPARE(filesLost, 0);
    QCOMPARE(leftovers(config), QStringList());
    QCOMPARE(readAll(catalogue), catalogueContent);
    QVERIFY(ingredientVersions.contains(readAll(ingredients)));
    QVERIFY(planVersions.contains(readAll(plans)));
    // The driver's saves were caught in the middle often enough to mean something.
    if (kills >= 100) {
        QVERIFY(killsInsideAnIngredientsSave > 0);
        QVERIFY(killsInsideAPlansSave > 0);
    }
}

QTEST_GUILESS_MAIN(TestKillSave)
#include "tst_killsave.moc"
