/*
 * Tests PlanRows and PlannedShoppingList against item files written into a temporary data folder.
 * The first line of an item file holds its name and the number it feeds, and each later line holds
 * ingredient, quantity and unit separated by tabs. The tests check how block turns such a file
 * into a header row, scaled ingredient rows and a separator, all five columns wide. They also
 * check how blockLength measures a block and how planned meals become per-meal rows or one merged
 * list. The data folder is pointed at the temporary directory before any test writes a file and is
 * reset after the last.
 */
#include "plan/PlanRows.h"
#include "plan/PlannedShoppingList.h"
#include "storage/DataFolder.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using Rows = QVector<QStringList>;

class TestPlanRows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void blockOfAnItem();
    void itemFileLimits();
    void namesThatCannotNameAFileHaveNone_data();
    void namesThatCannotNameAFileHaveNone();
    void blockLength_data();
    void blockLength();
    void mealsOfSeveralDays();

private:
    void writeFile(const QString& name, const QStringList& lines);
    // Lives as long as the test object, so files written by one test are still there for the next.
    QTemporaryDir m_dir;
};

void TestPlanRows::initTestCase()
{
    DataFolder::setPath(m_dir.path());
}

void TestPlanRows::cleanupTestCase()
{
    DataFolder::resetToDefault();
}

void TestPlanRows::writeFile(const QString& name, const QStringList& lines)
{
    QFile file(DataFolder::filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Every line, including the last, ends with a newline.
    file.write(lines.join('\n').toUtf8() + '\n');
}

void TestPlanRows::blockOfAnItem()
{
    // Lasagne feeds 4 and is scaled for 6: Pasta 2 × 6 / 4 = 3.00 and Cheese .5 × 6 / 4 = .75.
    // Tomato has no quantity and is raised to .01. "Cup" becomes "cup", while the leading blank of
    // " Cheese" and the trailing blank of "lb " are kept.
    writeFile("vorello-Lasagne.plist", { "Lasagne\t4", "Pasta\t2\tCup", " Cheese\t.5\tlb ", "Tomato" });
    QCOMPARE(PlanRows::block("Lasagne", "6"),
        (Rows { { "*      Lasagne for 6 people", "", "", "Lasagne", "6" }, { "Pasta", "3.00", "cup", "", "" },
            { " Cheese", ".75", "lb ", "", "" }, { "Tomato", ".01", "", "", "" }, { " ", "", "", "", "" } }));
    // For an item without a file, block gives only the header, and the persons text "007" is used
    // as written.
    QCOMPARE(PlanRows::block("Nowhere", "007"),
        (Rows { { "*      Nowhere for 007 people", "", "", "Nowhere", "007" } }));
}

void TestPlanRows::itemFileLimits()
{
    // A blank line ends the ingredient list, so D is not read: one header, three ingredients and a
    // separator.
    writeFile("vorello-Gap.plist", { "Gap\t1", "A\t1", "B\t1", "C\t1", "", "D\t1" });
    QCOMPARE(PlanRows::block("Gap", "1").size(), 1 + 3 + 1);
    QStringList many { "Many\t1" };
    // Of 1005 ingredient lines, only the first 1000 become rows, so row 1000 (after the header) is
    // Item 999.
    for (int i = 0; i < 1005; ++i)
        many << QString("Item %1\t1\tea").arg(i);
    writeFile("vorello-Many.plist", many);
    const Rows rows = PlanRows::block("Many", "1");
    QCOMPARE(rows.size(), 1 + 1000 + 1);
    QCOMPARE(rows.at(1000).at(0), QString("Item 999"));
}

// As in the editor: such a row is an item without a file, whatever lies in the data folder.
void TestPlanRows::namesThatCannotNameAFileHaveNone_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("empty") << "";
    QTest::newRow("dot") << ".";
    QTest::newRow("two dots") << "..";
    QTest::newRow("the catalogue's name") << "MealChoices";
}

void TestPlanRows::namesThatCannotNameAFileHaveNone()
{
    QFETCH(QString, name);
    // A file is written under each such name, for example "vorello-.plist", yet readItemFile still
    // fails and block gives the header alone.
    writeFile("vorello-" + name + ".plist", { "Odd\t1", "Salt\t1\ttsp" });
    QByteArray content;
    QVERIFY(!PlanRows::readItemFile(name, content));
    QCOMPARE(PlanRows::block(name, "2").size(), 1);
}

// The length counts the rows from the header through its separator. A header with no separator
// before the next header, the next meal heading or the end of the rows counts as one row.
void TestPlanRows::blockLength_data()
{
    const QStringList lasagne = PlanRows::header("Lasagne", "6");
    const QStringList missing = PlanRows::header("Missing", "6");
    const QStringList ingredient { "Pasta", "3.00", "cup", "", "" };
    const QStringList blankNamed { " Cheese", ".75", "lb", "", "" };
    const QStringList starNamed { "*Star anise", "1.00", "ea", "", "" };
    const QStringList separator = PlanRows::separator();
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<int>("header");
    QTest::addColumn<int>("length");
    QTest::newRow("block with separator")
        << Rows { lasagne, ingredient, separator, lasagne, ingredient, separator } << 0 << 3;
    QTest::newRow("header without separator stops at the next header")
        << Rows { missing, lasagne, ingredient, separator } << 0 << 1;
    QTest::newRow("header without separator stops at the next meal") << Rows { missing,
        PlanRows::mealHeading(QDate(2026, 3, 14), "Lunch"), lasagne, ingredient, separator }
                                                                     << 0 << 1;
    QTest::newRow("header without separator at the end") << Rows { lasagne, ingredient, missing } << 2 << 1;
    // An ingredient whose name begins with a blank is not mistaken for the separator, whose first
    // cell is a single blank.
    QTest::newRow("ingredient named with a blank is no separator")
        << Rows { lasagne, blankNamed, ingredient, separator, missing } << 0 << 4;
    QTest::newRow("ingredient named with a star is no header")
        << Rows { lasagne, starNamed, separator } << 0 << 3;
}

void TestPlanRows::blockLength()
{
    QFETCH(Rows, rows);
    QFETCH(int, header);
    QFETCH(int, length);
    QVERIFY(PlanRows::isHeader(rows.at(header)));
    QCOMPARE(PlanRows::blockLength(rows, header), length);
}

// Stew feeds 4: for 6 it gives Beef 3.00 and Onion 1.50, and for 2 it gives 1.00 and .50. Bread
// feeds 2 and is planned for 2, so it gives Flour 1.00 and onion .50, with "EA" lowered to "ea".
// "Gone" has no file.
void TestPlanRows::mealsOfSeveralDays()
{
    writeFile("vorello-Stew.plist", { "Stew\t4", "Beef\t2\tlb", "Onion\t1\tea" });
    writeFile("vorello-Bread.plist", { "Bread\t2", "Flour\t1\tcup", "onion\t.5\tEA" });
    const QDate saturday(2026, 3, 14);
    const QList<PlannedMeal> meals { { saturday, "Lunch",
                                         { { "Stew", "6" }, { "Gone", "2" }, { "Bread", "2" } } },
        { saturday.addDays(1), "Supper", { { "Stew", "2" } } } };

    QList<PlannedShoppingList::MissingItem> missing;
    // Each meal starts with its dated heading, followed by one block per item. Gone contributes
    // only its header and is reported through missing.
    const Rows rows = PlannedShoppingList::planRows(meals, &missing);
    const QStringList heading = PlanRows::mealHeading(saturday, "Lunch");
    QCOMPARE(heading, QStringList({ "Sat 2026-03-14: Lunch", "", "", "", "" }));
    QVERIFY(PlanRows::isMealHeading(heading));
    QVERIFY(!PlanRows::isHeader(heading) && !PlanRows::isSeparator(heading));
    QCOMPARE(rows,
        (Rows { heading, PlanRows::header("Stew", "6"), { "Beef", "3.00", "lb", "", "" },
            { "Onion", "1.50", "ea", "", "" }, PlanRows::separator(), PlanRows::header("Gone", "2"),
            PlanRows::header("Bread", "2"), { "Flour", "1.00", "cup", "", "" },
            { "onion", ".50", "ea", "", "" }, PlanRows::separator(),
            PlanRows::mealHeading(saturday.addDays(1), "Supper"), PlanRows::header("Stew", "2"),
            { "Beef", "1.00", "lb", "", "" }, { "Onion", ".50", "ea", "", "" }, PlanRows::separator() }));
    // Only the two dated meal headings are recognised as meal headings.
    for (const QStringList& row : rows)
        QCOMPARE(PlanRows::isMealHeading(row), row.at(0).startsWith("Sat ") || row.at(0).startsWith("Sun "));
    const QList<PlannedShoppingList::MissingItem> gone { { saturday, "Lunch", "Gone" } };
    QCOMPARE(missing, gone);

    // The same item in two meals adds up, each scaled for its own persons.
    missing.clear();
    // Beef adds to 3.00 + 1.00 = 4.0, and Onion and onion merge into 1.50 + .50 + .50 = 2.5 under
    // the first spelling. Merged sums print as "4.0" and "2.5" while the unmerged Flour keeps
    // "1.00". The rows come out in alphabetical order, and Gone is again only reported.
    QCOMPARE(PlannedShoppingList::mergedRows(meals, &missing),
        (QVector<ShoppingRow> {
            { "Beef", "4.0", "lb" }, { "Flour", "1.00", "cup" }, { "Onion", "2.5", "ea" } }));
    QCOMPARE(missing, gone);
    QCOMPARE(PlannedShoppingList::missingMessage(missing),
        QString("These planned menu items no longer exist and were left out of the list:\n"
                "Sat 2026-03-14: Lunch, Gone"));
    // An empty list of missing items gives an empty message.
    QVERIFY(PlannedShoppingList::missingMessage({}).isEmpty());
}

QTEST_APPLESS_MAIN(TestPlanRows)
#include "tst_planrows.moc"
