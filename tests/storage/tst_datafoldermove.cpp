/*
 * Runs DataFolderMove from a data folder holding a catalogue file and a notes folder to a target,
 * with the save step and the question about differing files replaced by lambdas in Steps. init
 * builds a new temporary root for each test, with data and prefs folders. Each test then checks
 * the outcome, the message, the files in the target and the folder choice recorded under prefs,
 * read back through DataFolderChoice. movesBesideTheFolderInUse passes empty Steps, with neither
 * callback set.
 */
#include "storage/DataFolderChoice.h"
#include "storage/DataFolderMove.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// "Move To..." without its window: what is saved before the copy, what the user is asked, what
// the folders hold afterwards.
class TestDataFolderMove : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void savesFirstOrStops_data();
    void savesFirstOrStops();
    void movesBesideTheFolderInUse();
    void differingFilesGoAsAnswered_data();
    void differingFilesGoAsAnswered();

private:
    QString path(const QString& name) const { return m_root->filePath(name); }
    // Held by pointer so that init replaces it with a new temporary folder for each test, deleting
    // the previous one.
    std::unique_ptr<QTemporaryDir> m_root;
};

namespace {

void write(const QString& path, const QByteArray& content)
{
    // Parent folders are made first; a failing QVERIFY returns from this helper only.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

QByteArray read(const QString& path)
{
    QFile file(path);
    // "<missing>" differs from any content written here, so a missing file fails the comparison
    // and shows in its message.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

void TestDataFolderMove::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    write(path("data/vorello-MealChoices.plist"), "Meal Choices\nLeek Soup\n");
    write(path("data/VorelloPrep/VorelloCalData.txt"), "Guests");
    QVERIFY(QDir().mkpath(path("prefs")));
}

void TestDataFolderMove::savesFirstOrStops_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("saved");
    // The flag the save step is expected to receive.
    QTest::addColumn<bool>("restarting"); // as the save step is told
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("told"); // in the message; empty: nothing told

    using Move = DataFolderMove;
    const int usual = int(DataFolder::Source::Default);
    QTest::newRow("saved: moved, Vorello starts again")
        << usual << int(Move::Saved::All) << true << int(Move::Outcome::Moved)
        << "starts again on that folder";
    // For a folder given by the environment, the save step is told no restart is coming and the
    // move takes effect at the next start.
    QTest::newRow("given for the run: moved for the next start")
        << int(DataFolder::Source::Environment) << int(Move::Saved::All) << false
        << int(Move::Outcome::MovedForNextStart) << "from the next start";
    QTest::newRow("a save failed: nothing copied")
        << usual << int(Move::Saved::Failed) << true << int(Move::Outcome::NotMoved)
        << "could not first save what it holds";
    // The message must then be empty: contains("") always holds, so the emptiness check below
    // carries this row.
    QTest::newRow("the user kept the editor's item: nothing copied, nothing told")
        << usual << int(Move::Saved::Cancelled) << true << int(Move::Outcome::NotMoved) << "";
}

void TestDataFolderMove::savesFirstOrStops()
{
    QFETCH(int, source);
    QFETCH(int, saved);
    QFETCH(bool, restarting);
    QFETCH(int, outcome);
    QFETCH(QString, told);
    QList<bool> saveCalls;
    DataFolderMove::Steps steps;
    // Writes new content before returning, so the target showing it proves the save came before
    // the copy.
    steps.saveHeld = [&](bool restartingNow) {
        saveCalls.append(restartingNow);
        // What the windows held reaches the files before the copy.
        write(path("data/VorelloPrep/VorelloCalData.txt"), "Guests\nDinner with Ann");
        return DataFolderMove::Saved(saved);
    };

    const DataFolderMove::Result result
        = DataFolderMove(path("data"), DataFolder::Source(source), path("prefs")).run(path("synced"), steps);

    // The save step runs exactly once, with the expected flag, whatever it returns.
    QCOMPARE(saveCalls, QList<bool> { restarting });
    QCOMPARE(int(result.outcome), outcome);
    QCOMPARE(result.message.isEmpty(), told.isEmpty());
    QVERIFY2(result.message.contains(told), qPrintable(result.message));
    // When nothing is moved, neither the target nor the choice file under prefs may exist.
    if (result.outcome == DataFolderMove::Outcome::NotMoved) {
        QVERIFY(!QFileInfo::exists(path("synced")));
        QVERIFY(!QFileInfo::exists(path("prefs/vorello-DataFolder.txt")));
        return;
    }
    QCOMPARE(read(path("synced/VorelloPrep/VorelloCalData.txt")), QByteArray("Guests\nDinner with Ann"));
    QCOMPARE(read(path("synced/vorello-MealChoices.plist")), QByteArray("Meal Choices\nLeek Soup\n"));
    // The choice recorded under prefs now names the target.
    QCOMPARE(DataFolderChoice::read(path("prefs")).path, path("synced"));
}

// A folder that holds the one in use takes the files beside it: the copy takes only Vorello's
// files and its notes folder, never the folders beside them, so nothing is copied twice.
void TestDataFolderMove::movesBesideTheFolderInUse()
{
    // The target is the root, which holds the data folder itself.
    const DataFolderMove::Result result
        = DataFolderMove(path("data"), DataFolder::Source::Remembered, path("prefs")).run(m_root->path(), {});

    QCOMPARE(int(result.outcome), int(DataFolderMove::Outcome::Moved));
    QCOMPARE(read(path("vorello-MealChoices.plist")), QByteArray("Meal Choices\nLeek Soup\n"));
    QCOMPARE(read(path("VorelloPrep/VorelloCalData.txt")), QByteArray("Guests"));
    // The data folder still holds exactly its two entries, and its notes file is unchanged: the
    // files were copied, not taken away.
    QStringList inUse = QDir(path("data")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    inUse.sort();
    QCOMPARE(inUse, QStringList({ "VorelloPrep", "vorello-MealChoices.plist" }));
    QCOMPARE(read(path("data/VorelloPrep/VorelloCalData.txt")), QByteArray("Guests"));
}

void TestDataFolderMove::differingFilesGoAsAnswered_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QByteArray>("catalogue"); // in the target afterwards
    // The answer is the index of the button chosen: 0 Replace, 1 Keep Theirs, 2 Cancel.
    QTest::newRow("Replace") << 0 << QByteArray("Meal Choices\nLeek Soup\n");
    QTest::newRow("Keep Theirs") << 1 << QByteArray("Meal Choices\nPea Soup\n");
    QTest::newRow("Cancel") << 2 << QByteArray("Meal Choices\nPea Soup\n");
}

void TestDataFolderMove::differingFilesGoAsAnswered()
{
    QFETCH(int, answer);
    QFETCH(QByteArray, catalogue);
    // A catalogue already in the target that differs from the one being moved.
    write(path("synced/vorello-MealChoices.plist"), "Meal Choices\nPea Soup\n");
    QStringList asked;
    DataFolderMove::Steps steps;
    steps.askAboutDiffering = [&](const QString& text, const QString& explanation) {
        asked << text << explanation;
        return answer;
    };

    const DataFolderMove::Result result
        = DataFolderMove(path("data"), DataFolder::Source::Default, path("prefs")).run(path("synced"), steps);

    // Asked exactly once, with a text and an explanation.
    QCOMPARE(asked.size(), 2);
    QVERIFY2(asked.first().contains(path("synced")), qPrintable(asked.first()));
    // The explanation starts with the differing file's name followed by a blank line.
    QVERIFY2(asked.last().startsWith("vorello-MealChoices.plist\n\n"), qPrintable(asked.last()));
    QCOMPARE(read(path("synced/vorello-MealChoices.plist")), catalogue);
    // Cancel stops the whole move: it is not Moved and the notes folder is not copied, while
    // either other answer copies it.
    QCOMPARE(result.outcome == DataFolderMove::Outcome::Moved, answer != 2);
    QCOMPARE(QFileInfo::exists(path("synced/VorelloPrep/VorelloCalData.txt")), answer != 2);
}

QTEST_GUILESS_MAIN(TestDataFolderMove)
#include "tst_datafoldermove.moc"
