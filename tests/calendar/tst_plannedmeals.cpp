/*
 * Tests the plans file model and its calendar export without a window. Each test writes raw bytes
 * into a fresh temporary folder, loads them through PlannedMeals, edits and saves, then compares
 * the file byte for byte. init() resets the folder, the shared list of unreadable files and the
 * GuardedSave services before every test, so the saver's clock always returns ConflictTime and
 * every text it would tell the user lands in m_told. Adjacent lines with one date and name are
 * read as one meal, and lines that are not meals are carried through untouched. The export tests
 * check line folding, text escaping and that event UIDs stay the same.
 */
#include "calendar/PlannedMeals.h"
#include "calendar/PlansCalendarExport.h"
#include "storage/GuardedSave.h"
#include "storage/UnreadableFiles.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Fixed time handed to GuardedSave by init(), so nothing the saver takes from its clock varies
// between runs.
const QDateTime ConflictTime(QDate(2026, 3, 4), QTime(5, 6, 7));

// A file that cannot be opened yields the marker text rather than empty bytes, so a missing file
// never compares equal to an expected empty content.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Writes the bytes exactly as given over any earlier content; a failed check here returns only
// from this helper, so the failure is recorded but the calling test goes on.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// One "date name" string per meal, in the list's own order, with the date formatted by PlansFile
// so it reads as in the file.
QStringList names(const QList<PlannedMeals::Meal>& meals)
{
    QStringList result;
    for (const PlannedMeals::Meal& meal : meals)
        result.append(PlansFile::dateText(meal.date) + QLatin1Char(' ') + meal.name);
    return result;
}

} // namespace

// The file of meals on the calendar and the model over it, without a window.
class TestPlannedMeals : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void oddLinesKeptByteForByte_data();
    void oddLinesKeptByteForByte();
    void mealsAreRunsOfLines();
    void editsKeepEveryOtherLine();
    void mealsOfOneNameStaySeparate();
    void foreignOrUnreadableFileIsNeverWritten_data();
    void foreignOrUnreadableFileIsNeverWritten();
    void outsideChangesAreNotLost();
    void calendarLinesFoldBetweenCharacters_data();
    void calendarLinesFoldBetweenCharacters();
    void calendarEventsKeepTheirIds();

private:
    // The model is given this same path, so the tests and the model use one file inside the
    // temporary folder.
    QString path() const { return m_dir.filePath(PlansFile::fileName()); }

    // Made once for the whole test object; init() empties it again before each test function.
    QTemporaryDir m_dir;
    // Texts the saver would have told the user, appended by the callback set in init().
    QStringList m_told;
};

void TestPlannedMeals::init()
{
    QVERIFY(m_dir.isValid());
    // Removing the file, then the whole folder, then making the folder again leaves it empty even
    // when a test left a folder at the file's path.
    QFile::remove(path());
    QDir(m_dir.path()).removeRecursively();
    QDir().mkpath(m_dir.path());
    // UnreadableFiles keeps state beyond one model, so without clearing it a file refused in one
    // test could affect the next.
    UnreadableFiles::clear();
    m_told.clear();
    GuardedSave::setSwapFiles(true);
    // The teller appends to m_told instead of showing anything, so tests can count how often the
    // user would have been told.
    GuardedSave::setServices(
        [] { return ConflictTime; }, [this](const QString& text) { m_told.append(text); });
}

void TestPlannedMeals::oddLinesKeptByteForByte_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("meals");
    // meals is how many meals the load must find; usualEnd is the ending every newly written line
    // must get.
    QTest::addColumn<QByteArray>("usualEnd"); // what a new line ends with

    const QByteArray lf("\n");
    // One meal, LF endings: a new line ends in LF.
    QTest::newRow("plain") << QByteArray("Vorello Plans\n2026-03-01\tLunch\tStew\t4\n") << 1 << lf;
    // Two adjacent lines with the same date and name form a single meal, hence a count of 1; the
    // ending used throughout is the one new lines get.
    QTest::newRow("CRLF throughout") << QByteArray(
        "Vorello Plans\r\n2026-03-01\tLunch\tStew\t4\r\n2026-03-01\tLunch\tRice\t4\r\n")
                                     << 1 << QByteArray("\r\n");
    // Mixed endings: the expected ending is the header's lone CR, not the later CRLF or LF, and
    // two different days give two meals.
    QTest::newRow("lone CR and mixed endings")
        << QByteArray("Vorello Plans\r2026-03-01\tLunch\tStew\t4\r\n2026-03-02\tTea\tCake\t2\n") << 2
        << QByteArray("\r");
    // A day past the end of its month is no meal but is kept as it was; only the valid line
    // counts.
    QTest::newRow("a day that does not exist")
        << QByteArray("Vorello Plans\n2026-02-30\tLunch\tStew\t4\n2026-03-01\tLunch\tStew\t4\n") << 1 << lf;
    // A month or day without its leading zero, a blank before or after the date, another order of
    // date parts and a month 13: none of these lines is a meal.
    QTest::newRow("dates not written in full")
        << QByteArray("Vorello Plans\n2026-3-1\tLunch\tStew\t4\n 2026-03-01\tLunch\tStew\t4\n"
                      "2026-03-01 \tLunch\tStew\t4\n01.03.2026\tLunch\tStew\t4\n2026-13-01\tLunch\tStew\t4\n")
        << 0 << lf;
    // A trailing empty field, a missing field, a fifth field and a date alone: none of these
    // counts as a meal.
    QTest::newRow("extra and missing fields")
        << QByteArray("Vorello Plans\n2026-03-01\tLunch\tStew\t4\t\n2026-03-01\tLunch\tStew\n"
                      "2026-03-01\tLunch\tStew\t4\tnote\n2026-03-01\n")
        << 0 << lf;
    // Three lines, each with one empty field, give a single meal; whatever is not read as a meal
    // stays in the file as it was.
    QTest::newRow("empty names, empty persons") << QByteArray(
        "Vorello Plans\n2026-03-01\t\tStew\t4\n2026-03-01\tLunch\t\t4\n2026-03-01\tLunch\tStew\t\n")
                                                << 1 << lf;
    // Empty lines and lines of only blanks or tabs are kept but are not meals.
    QTest::newRow("empty lines and blanks")
        << QByteArray("Vorello Plans\n\n2026-03-01\tLunch\tStew\t4\n\n \n\t\t\t\n") << 1 << lf;
    // Bytes that are not UTF-8 do not stop the read: the meal with single-byte letters still
    // counts, and the junk line is kept as raw bytes.
    QTest::newRow("not UTF-8") << QByteArray(
        "Vorello Plans\n2026-03-01\tD\xEEner\tP\xE2t\xE9\t4\n\xFF\xFE garbage \x80\n")
                               << 1 << lf;
    // A UTF-8 byte-order mark before the header and a tab with more text after it still make the
    // file this program's.
    QTest::newRow("byte-order mark, newer header")
        << QByteArray("\xEF\xBB\xBFVorello Plans\tversion 2\n2026-03-01\tLunch\tStew\t4\n") << 1 << lf;
    // With no final ending, saving must first add the usual ending after the last line, then write
    // the new meal.
    QTest::newRow("last line without an ending")
        << QByteArray("Vorello Plans\n2026-03-01\tLunch\tStew\t4") << 1 << lf;
    QTest::newRow("odd last line without an ending")
        << QByteArray("Vorello Plans\n2026-03-01\tLunch\tStew\t4\nsomething") << 1 << lf;
    // The header alone with no ending anywhere: new lines still get LF.
    QTest::newRow("header alone without an ending") << QByteArray("Vorello Plans") << 0 << lf;
    const QByteArray nul(1, '\0');
    // A NUL inside a meal name and a line of just NUL do not stop the read; one meal is found.
    QTest::newRow("NUL bytes") << "Vorello Plans\n2026-03-01\tLu" + nul + "nch\tStew\t4\n" + nul + "\n"
                               << 1 << lf;
}

void TestPlannedMeals::oddLinesKeptByteForByte()
{
    QFETCH(QByteArray, file);
    QFETCH(int, meals);
    QFETCH(QByteArray, usualEnd);
    writeFile(path(), file);

    PlannedMeals plans(path());
    // Loading keeps the exact bytes read, so bytes() equals the file and matchesFile() holds
    // before any edit.
    QCOMPARE(plans.load(), PlansFile::ReadStatus::Ok);
    QCOMPARE(plans.mealCount(), meals);
    QCOMPARE(plans.bytes(), file);
    QVERIFY(plans.matchesFile());

    // A new meal goes after every line there was, each kept as it was.
    const int id = plans.add(QDate(2026, 3, 9), QStringLiteral("Supper"),
        { { QStringLiteral("Soup"), QStringLiteral("3") } }, PlannedMeals::AddMode::KeepBoth);
    QVERIFY(id > 0);
    QVERIFY(plans.save().ok);
    // Expected: the old bytes unchanged, an ending added only when the last line had none, then
    // the new meal's line in the usual ending.
    QByteArray expected = file;
    if (!expected.endsWith('\n') && !expected.endsWith('\r'))
        expected += usualEnd;
    expected += "2026-03-09\tSupper\tSoup\t3" + usualEnd;
    QCOMPARE(fileBytes(path()), expected);

    // A second model reading the saved file finds exactly one more meal.
    PlannedMeals again(path());
    QCOMPARE(again.load(), PlansFile::ReadStatus::Ok);
    QCOMPARE(again.mealCount(), meals + 1);

    // Taking it off again gives the file back as it was read.
    QVERIFY(plans.remove(id));
    // Removing the added meal brings back the bytes first read, so even the ending added before it
    // goes away with it.
    QVERIFY(plans.save().ok);
    QCOMPARE(fileBytes(path()), file);
}

void TestPlannedMeals::mealsAreRunsOfLines()
{
    // The first two lines are one Lunch of two dishes; dates out of order in the file are
    // accepted.
    writeFile(path(),
        "Vorello Plans\n"
        "2026-03-02\tLunch\tStew\t4\n"
        "2026-03-02\tLunch\tRice\t2\n"
        "2026-03-01\tBreakfast\tEggs\t2\n"
        "2026-03-02\tSupper\tSoup\t007\n"
        "\n"
        "2026-03-02\tSupper\tSoup\t3\n" // a second Supper that day: kept apart by the empty line
        "2026-04-01\tLunch\tStew\t1\n"
        "2026-02-28\tLunch\tStew\t1\n");
    PlannedMeals plans(path());
    QCOMPARE(plans.load(), PlansFile::ReadStatus::Ok);
    // Six: the two-line Lunch, the Breakfast, two Suppers split by the empty line, and the two
    // single Lunches in other months.
    QCOMPARE(plans.mealCount(), 6);

    const QList<PlannedMeals::Meal> onSecond = plans.mealsOn(QDate(2026, 3, 2));
    // Meals of one day come back in file order.
    QCOMPARE(names(onSecond), QStringList({ "2026-03-02 Lunch", "2026-03-02 Supper", "2026-03-02 Supper" }));
    QCOMPARE(onSecond.at(0).blocks, QVector<PlannedBlock>({ { "Stew", "4" }, { "Rice", "2" } }));
    // Persons stay text, so 007 is returned as it was written, leading zeros and all.
    QCOMPARE(onSecond.at(1).blocks, QVector<PlannedBlock>({ { "Soup", "007" } }));

    // Day of month to number of meals: the 2nd has three (one Lunch, two Suppers); days without
    // meals are absent, and a month with none gives an empty map.
    const QMap<int, int> march = plans.mealCountsInMonth(2026, 3);
    QCOMPARE(march, (QMap<int, int> { { 1, 1 }, { 2, 3 } }));
    QVERIFY(plans.mealCountsInMonth(2026, 5).isEmpty());
    QCOMPARE(plans.mealCountsInMonth(2026, 2), (QMap<int, int> { { 28, 1 } }));

    // Both end days are included and meals come back in date order, though the earlier day's line
    // is last in the file.
    QCOMPARE(names(plans.mealsBetween(QDate(2026, 2, 28), QDate(2026, 3, 1))),
        QStringList({ "2026-02-28 Lunch", "2026-03-01 Breakfast" }));
    // Three meals on the first day of the range and one on its last make four.
    QCOMPARE(names(plans.mealsBetween(QDate(2026, 3, 2), QDate(2026, 4, 1))).size(), 4);
    QVERIFY(plans.mealsBetween(QDate(2026, 3, 3), QDate(2026, 3, 31)).isEmpty());
    // allMeals also starts from the earliest date, not from the first meal line.
    QCOMPARE(names(plans.allMeals()).first(), QStringLiteral("2026-02-28 Lunch"));
    QVERIFY(plans.hasMeal(QDate(2026, 3, 2), QStringLiteral("Supper")));
    // Meal names are matched with case.
    QVERIFY(!plans.hasMeal(QDate(2026, 3, 2), QStringLiteral("supper")));
}

void TestPlannedMeals::editsKeepEveryOtherLine()
{
    const QByteArray odd("# a note of my own\n");
    const QByteArray latin1Meal("2026-03-02\tD\xEEner\tStew\t4\n");
    // A note line on both sides of the meals and a meal whose name is not UTF-8, to show that
    // edits leave them as they were.
    writeFile(path(), "Vorello Plans\n" + odd + latin1Meal + "2026-03-03\tLunch\tRice\t2\n" + odd);
    PlannedMeals plans(path());
    QCOMPARE(plans.load(), PlansFile::ReadStatus::Ok);
    // value(0) gives a default-made Meal rather than failing when the day has none; the id check
    // below catches that.
    const int diner = plans.mealsOn(QDate(2026, 3, 2)).value(0).id;
    const int lunch = plans.mealsOn(QDate(2026, 3, 3)).value(0).id;
    QVERIFY(diner > 0 && lunch > 0);
    // Reading alone does not mark the model modified.
    QVERIFY(!plans.modified());

    // Moving changes the date and nothing else of the meal's bytes.
    QVERIFY(plans.move(diner, QDate(2026, 3, 10)));
    QVERIFY(plans.modified());
    // The moved meal keeps its id; only its date changed.
    QCOMPARE(plans.meal(diner)->date, QDate(2026, 3, 10));
    QVERIFY(plans.mealsOn(QDate(2026, 3, 2)).isEmpty());
    // Replace puts the new meal at the old one's place.
    const int replaced = plans.add(QDate(2026, 3, 3), QStringLiteral("Lunch"),
        { { QStringLiteral("Pasta"), QStringLiteral("4") },
            { QStringLiteral("Salad"), QStringLiteral("2") } },
        PlannedMeals::AddMode::Replace);
    // The replacement gets a new id, and the old one no longer finds a meal.
    QVERIFY(replaced > 0 && replaced != lunch);
    QVERIFY(!plans.meal(lunch));
    QVERIFY(plans.save().ok);
    // The moved meal keeps its non-UTF-8 name bytes and its place; the Replace lines stand where
    // the old Lunch stood.
    QCOMPARE(fileBytes(path()),
        "Vorello Plans\n" + odd + "2026-03-10\tD\xEEner\tStew\t4\n"
            + "2026-03-03\tLunch\tPasta\t4\n2026-03-03\tLunch\tSalad\t2\n" + odd);
    // After saving, the model is unmodified and agrees with the disk.
    QVERIFY(!plans.modified());
    QVERIFY(plans.matchesFile());

    QVERIFY(plans.remove(diner));
    // A removed id is gone for good: removing or moving it again returns false.
    QVERIFY(!plans.remove(diner));
    QVERIFY(!plans.move(diner, QDate(2026, 3, 1)));
    QVERIFY(plans.save().ok);
    QCOMPARE(fileBytes(path()),
        "Vorello Plans\n" + odd + "2026-03-03\tLunch\tPasta\t4\n2026-03-03\tLunch\tSalad\t2\n" + odd);

    // Texts never carry a TAB or a line break into the file; empty names are refused.
    QVERIFY(plans.add(QDate(2026, 3, 4), QStringLiteral("Tea\tparty"),
                { { QStringLiteral("Cake\n"), QStringLiteral("2") } }, PlannedMeals::AddMode::KeepBoth)
        > 0);
    // Refused with 0: an empty meal name, an empty dish name, an invalid date, and no dishes at
    // all.
    QCOMPARE(
        plans.add(QDate(2026, 3, 4), QString(), { { "Cake", "2" } }, PlannedMeals::AddMode::KeepBoth), 0);
    QCOMPARE(plans.add(QDate(2026, 3, 4), "Tea", { { "", "2" } }, PlannedMeals::AddMode::KeepBoth), 0);
    QCOMPARE(plans.add(QDate(), "Tea", { { "Cake", "2" } }, PlannedMeals::AddMode::KeepBoth), 0);
    QCOMPARE(plans.add(QDate(2026, 3, 4), "Tea", {}, PlannedMeals::AddMode::KeepBoth), 0);
    QVERIFY(plans.save().ok);
    // The TAB and the line feed each became a space, so the new meal is a single four-field line,
    // written after the last note.
    QVERIFY(fileBytes(path()).endsWith(odd + "2026-03-04\tTea party\tCake \t2\n"));
}

void TestPlannedMeals::mealsOfOneNameStaySeparate()
{
    PlannedMeals plans(path());
    QCOMPARE(plans.load(), PlansFile::ReadStatus::Ok); // no file yet
    const QDate day(2026, 5, 1);
    // KeepBoth on the same day and name makes a second meal with its own id, not more dishes for
    // the first.
    const int first = plans.add(day, "Lunch", { { "Stew", "4" } }, PlannedMeals::AddMode::KeepBoth);
    const int second = plans.add(day, "Lunch", { { "Stew", "2" } }, PlannedMeals::AddMode::KeepBoth);
    const int other
        = plans.add(day.addDays(1), "Lunch", { { "Rice", "1" } }, PlannedMeals::AddMode::KeepBoth);
    QCOMPARE(plans.mealsOn(day).size(), 2);
    // Moving the third meal onto the same day and name makes it meet the second.
    QVERIFY(plans.move(other, day));
    QVERIFY(plans.save().ok);

    // The three meals end up on lines with the same date and name, yet a fresh read still finds
    // three, in the order they were made: the save keeps them from running together into one.
    PlannedMeals read(path());
    QCOMPARE(read.load(), PlansFile::ReadStatus::Ok);
    const QList<PlannedMeals::Meal> meals = read.mealsOn(day);
    QCOMPARE(meals.size(), 3);
    QCOMPARE(meals.at(0).blocks, QVector<PlannedBlock>({ { "Stew", "4" } }));
    QCOMPARE(meals.at(1).blocks, QVector<PlannedBlock>({ { "Stew", "2" } }));
    QCOMPARE(meals.at(2).blocks, QVector<PlannedBlock>({ { "Rice", "1" } }));

    // Replace takes every meal of that day and name.
    QVERIFY(plans.add(day, "Lunch", { { "Soup", "6" } }, PlannedMeals::AddMode::Replace) > 0);
    // Replace removed all three meals, whatever day they were first added on.
    QVERIFY(!plans.meal(first) && !plans.meal(second) && !plans.meal(other));
    QCOMPARE(plans.mealsOn(day).size(), 1);
    QVERIFY(plans.save().ok);
    // The second model reloads from disk to see the one meal left.
    QVERIFY(read.load() == PlansFile::ReadStatus::Ok);
    QCOMPARE(read.mealsOn(day).value(0).blocks, QVector<PlannedBlock>({ { "Soup", "6" } }));
}

void TestPlannedMeals::foreignOrUnreadableFileIsNeverWritten_data()
{
    QTest::addColumn<QByteArray>("file"); // "<folder>": a folder where the file should be
    QTest::addColumn<int>("status");
    // Any first line other than the exact header makes the file foreign.
    QTest::newRow("another program's file")
        << QByteArray("Shopping\n2026-03-01\tLunch\tStew\t4\n") << int(PlansFile::ReadStatus::Foreign);
    // The header is matched with case.
    QTest::newRow("header in another letter case")
        << QByteArray("vorello plans\n2026-03-01\tLunch\tStew\t4\n") << int(PlansFile::ReadStatus::Foreign);
    // A byte-order mark with nothing after it holds no header, so it is foreign too.
    QTest::newRow("byte-order mark alone")
        << QByteArray("\xEF\xBB\xBF") << int(PlansFile::ReadStatus::Foreign);
    // A folder at the file's path cannot be read at all.
    QTest::newRow("a folder") << QByteArray("<folder>") << int(PlansFile::ReadStatus::Unreadable);
}

void TestPlannedMeals::foreignOrUnreadableFileIsNeverWritten()
{
    QFETCH(QByteArray, file);
    QFETCH(int, status);
    if (file == "<folder>")
        QVERIFY(QDir().mkpath(path()));
    else
        writeFile(path(), file);

    PlannedMeals plans(path());
    // Neither kind is readable: no meals are shown, and the message names the file with the
    // platform's separators.
    QCOMPARE(int(plans.load()), status);
    QVERIFY(!plans.readable());
    QCOMPARE(plans.mealCount(), 0);
    QVERIFY(plans.unreadableMessage().contains(QDir::toNativeSeparators(path())));
    // Adding is refused outright with 0, and saving fails.
    QCOMPARE(plans.add(QDate(2026, 3, 1), "Lunch", { { "Stew", "4" } }, PlannedMeals::AddMode::KeepBoth), 0);
    QVERIFY(!plans.save().ok);
    // Not even another model that never read it writes over it.
    PlannedMeals fresh(path());
    // Its load result is not checked; what matters is that its save still fails.
    fresh.load();
    QVERIFY(!fresh.save().ok);
    // A folder cannot be read back as bytes, so only files are compared.
    if (file != "<folder>")
        QCOMPARE(fileBytes(path()), file);
    // A single entry in the folder: a refused save leaves no swap file or copy beside it.
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 1);
}

void TestPlannedMeals::outsideChangesAreNotLost()
{
    const QByteArray ours("Vorello Plans\n2026-03-01\tLunch\tStew\t4\n");
    writeFile(path(), ours);
    PlannedMeals plans(path());
    QCOMPARE(plans.load(), PlansFile::ReadStatus::Ok);

    // Another program's change with nothing changed here: seen, and left as it is.
    const QByteArray theirs = ours + "2026-03-02\tTea\tCake\t2\n";
    writeFile(path(), theirs);
    // matchesFile notices that the disk no longer holds what was read.
    QVERIFY(!plans.matchesFile());
    // With nothing changed here, save reports success without writing and leaves the other
    // program's bytes in place.
    const GuardedSave::Result unchanged = plans.save();
    QVERIFY(unchanged.ok);
    QVERIFY(!unchanged.written);
    QCOMPARE(fileBytes(path()), theirs);
    // Reloading picks up their meal and the model agrees with the disk again.
    QCOMPARE(plans.load(), PlansFile::ReadStatus::Ok);
    QCOMPARE(plans.mealCount(), 2);
    QVERIFY(plans.matchesFile());

    // Both changed it: ours is saved, theirs kept beside it, and the user told.
    QVERIFY(plans.remove(plans.mealsOn(QDate(2026, 3, 1)).value(0).id));
    const QByteArray again = theirs + "2026-03-03\tSupper\tSoup\t3\n";
    writeFile(path(), again);
    const GuardedSave::Result both = plans.save();
    QVERIFY(both.ok);
    QVERIFY(both.written);
    // The file now holds our version: their Tea line, loaded earlier, kept; our removal applied;
    // their later Supper line not in it.
    QCOMPARE(fileBytes(path()), QByteArray("Vorello Plans\n2026-03-02\tTea\tCake\t2\n"));
    // Their whole version goes into the conflict copy, and the user is told once.
    QVERIFY(!both.conflictCopy.isEmpty());
    QCOMPARE(fileBytes(both.conflictCopy), again);
    QCOMPARE(m_told.size(), 1);

    // A file made by another program after we found none is not lost either.
    QFile::remove(both.conflictCopy);
    QFile::remove(path());
    PlannedMeals fresh(path());
    // With no file on disk, a fresh load is Ok and counts as matching.
    QCOMPARE(fresh.load(), PlansFile::ReadStatus::Ok);
    QVERIFY(fresh.matchesFile());
    writeFile(path(), theirs);
    QVERIFY(!fresh.matchesFile());
    QVERIFY(fresh.add(QDate(2026, 3, 5), "Lunch", { { "Stew", "1" } }, PlannedMeals::AddMode::KeepBoth) > 0);
    const GuardedSave::Result made = fresh.save();
    QVERIFY(made.ok);
    // A file that appeared after the empty read is kept whole in a conflict copy.
    QCOMPARE(fileBytes(made.conflictCopy), theirs);
}

void TestPlannedMeals::calendarLinesFoldBetweenCharacters_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("lines"); // after folding
    // 75 bytes fit on one line; one more starts a second.
    QTest::newRow("75 bytes") << QString(75, 'a') << 1;
    QTest::newRow("76 bytes") << QString(76, 'a') << 2;
    // A continuation line holds 74 bytes after its leading space, so 149 bytes fit on two lines
    // and 150 need three.
    QTest::newRow("75 + 74 bytes") << QString(149, 'a') << 2;
    QTest::newRow("75 + 75 bytes") << QString(150, 'a') << 3;
    // One byte then 80 two-byte letters is 161 bytes: 1 + 37×2 = 75 on the first line, 74 on the
    // second, 12 on a third.
    QTest::newRow("two-byte letters across the edge") << "D" + QString(80, QChar(0xe9)) << 3;
    // 12 bytes of name, then 40 three-byte signs: 12 + 21×3 = 75 on the first line, and the other
    // 19 signs, 57 bytes, fit on the second.
    QTest::newRow("three-byte signs across the edge") << "DESCRIPTION:" + QString(40, QChar(0x20ac)) << 2;
    // Eight ASCII bytes and one four-byte character, twenty times, make 240 bytes, more than the
    // 223 three lines hold, so four lines.
    QTest::newRow("four-byte signs") << QString::fromUtf8("SUMMARY:\xf0\x9f\x8d\x9d").repeated(20) << 4;
}

void TestPlannedMeals::calendarLinesFoldBetweenCharacters()
{
    QFETCH(QString, line);
    QFETCH(int, lines);
    const QByteArray folded = PlansCalendarExport::folded(line.toUtf8());
    QVERIFY(folded.endsWith("\r\n"));
    // Dropping the final CRLF and splitting on LF leaves the physical lines; every one but the
    // last must then end in CR.
    QList<QByteArray> physical = folded.chopped(2).split('\n');
    QCOMPARE(physical.size(), lines);
    QByteArray unfolded;
    for (int i = 0; i < physical.size(); ++i) {
        QByteArray part = physical.at(i);
        if (i + 1 < physical.size()) {
            QVERIFY(part.endsWith('\r'));
            part.chop(1);
        }
        // Each physical line, its CR removed, is at most 75 bytes, the space of a continuation
        // included.
        QVERIFY2(part.size() <= 75, part.constData());
        // Continuation lines begin with one space, removed again to unfold them.
        if (i > 0) {
            QVERIFY(part.startsWith(' '));
            part.remove(0, 1);
        }
        // A fresh decoder for each piece, so a multi-byte character cut across a break shows up as
        // a decode error on that piece.
        QStringDecoder decoder(QStringDecoder::Utf8);
        const QString text = decoder(part);
        QVERIFY2(!decoder.hasError(), "a character split between lines");
        unfolded += part;
    }
    // The pieces joined again must give back the original text exactly.
    QCOMPARE(QString::fromUtf8(unfolded), line);
}

void TestPlannedMeals::calendarEventsKeepTheirIds()
{
    // Backslash, semicolon and comma gain a backslash, LF and CRLF both become backslash-n, and a
    // TAB stays as it is.
    QCOMPARE(PlansCalendarExport::escaped("a\\b;c,d\ne\r\nf\tg"), QString("a\\\\b\\;c\\,d\\ne\\nf\tg"));
    const QDate day(2026, 3, 14);
    // Two Lunches on one day and one on the next.
    const QList<PlannedMeal> meals { { day, "Lunch", { { "Stew", "6" }, { "Rice", "2" } } },
        { day, "Lunch", { { "Soup", "3" } } }, { day.addDays(1), "Lunch", { { "Stew", "2" } } } };
    const QByteArray ics = PlansCalendarExport::bytes(meals, QDateTime(day, QTime(12, 0), Qt::UTC));
    QCOMPARE(ics.count("BEGIN:VEVENT\r\n"), 3);
    // An all-day event: it starts on the meal's day and ends on the next.
    QVERIFY(ics.contains("DTSTART;VALUE=DATE:20260314\r\nDTEND;VALUE=DATE:20260315\r\n"));
    // Dishes go into the description as "dish for N people", joined by escaped line breaks.
    QVERIFY(ics.contains("DESCRIPTION:Stew for 6 people\\nRice for 2 people\r\n"));
    // DTSTAMP is the given time, written in UTC.
    QVERIFY(ics.contains("DTSTAMP:20260314T120000Z\r\n"));
    // The same meal, the same UID: the second lunch of a day is told from the first by its place.
    const QString first = PlansCalendarExport::uid(day, "Lunch", 0);
    QVERIFY(ics.contains(("UID:" + first + "\r\n").toUtf8()));
    QVERIFY(ics.contains(("UID:" + PlansCalendarExport::uid(day, "Lunch", 1) + "\r\n").toUtf8()));
    // Date, name and place among that day's meals of that name make the UID; the same three always
    // give the same text, and changing any one changes it.
    QCOMPARE(PlansCalendarExport::uid(day, "Lunch", 0), first);
    QVERIFY(PlansCalendarExport::uid(day, "Lunch", 1) != first);
    QVERIFY(PlansCalendarExport::uid(day.addDays(1), "Lunch", 0) != first);
    QVERIFY(PlansCalendarExport::uid(day, "Supper", 0) != first);
    QVERIFY(first.endsWith("@vorello"));
}

QTEST_GUILESS_MAIN(TestPlannedMeals)
#include "tst_plannedmeals.moc"
