/*
 * Checks RowTableModel under QAbstractItemModelTester, which fails the test on any broken model
 * signal or index rule. The tests cover moving a set of rows to a drop position, padding and
 * cutting appended rows to the column count, and per-column editability. They also check that
 * removing a row range sends at most one rowsRemoved signal.
 */
#include "platform/RowTableModel.h"

#include <QAbstractItemModelTester>
#include <QtTest>

class TestRowTableModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void movesRowsLikeADrop_data();
    void movesRowsLikeADrop();
    void cellsAndFlags();
    void removesARangeAsOneChange_data();
    void removesARangeAsOneChange();
};

namespace {
// Reads column 0 from top to bottom, so a row order compares as a list of letters.
QStringList letters(const RowTableModel& model)
{
    return model.columnTexts(0);
}
} // namespace

void TestRowTableModel::movesRowsLikeADrop_data()
{
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<int>("destination");
    QTest::addColumn<QStringList>("expected");
    // The destination is an insertion point in the list before the move, as a drop gives it: row 0
    // to 3 puts "a" just before "d", giving b c a d e f.
    QTest::newRow("one row down") << QList<int> { 0 } << 3 << QStringList { "b", "c", "a", "d", "e", "f" };
    QTest::newRow("one row up") << QList<int> { 4 } << 1 << QStringList { "a", "e", "b", "c", "d", "f" };
    QTest::newRow("to the end") << QList<int> { 1 } << 6 << QStringList { "a", "c", "d", "e", "f", "b" };
    QTest::newRow("to the top") << QList<int> { 5 } << 0 << QStringList { "f", "a", "b", "c", "d", "e" };
    // Destinations 2 and 3 both lie next to row 2 itself, so the next row and this one leave the
    // order as it was.
    QTest::newRow("onto itself") << QList<int> { 2 } << 2 << QStringList { "a", "b", "c", "d", "e", "f" };
    QTest::newRow("just below itself")
        << QList<int> { 2 } << 3 << QStringList { "a", "b", "c", "d", "e", "f" };
    // Rows 0 and 4 dropped at 2 keep their own order and land before the old row 2, "c": b a e c d
    // f.
    QTest::newRow("several, both sides")
        << QList<int> { 0, 4 } << 2 << QStringList { "b", "a", "e", "c", "d", "f" };
    QTest::newRow("several down") << QList<int> { 1, 2 } << 5 << QStringList { "a", "d", "e", "b", "c", "f" };
}

void TestRowTableModel::movesRowsLikeADrop()
{
    QFETCH(QList<int>, rows);
    QFETCH(int, destination);
    QFETCH(QStringList, expected);
    RowTableModel model(1);
    // The tester is attached before the appends, so the signals of appendRow are checked too.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    for (const char* letter : { "a", "b", "c", "d", "e", "f" })
        model.appendRow({ QString::fromLatin1(letter) });
    model.moveRowsTo(rows, destination);
    QCOMPARE(letters(model), expected);
}

void TestRowTableModel::cellsAndFlags()
{
    RowTableModel model(3);
    model.appendRow({ "a" });
    // Cells beyond the three columns are dropped, and the short row above is padded with empty
    // strings.
    model.appendRow({ "b", "1", "cup", "surplus" });
    QCOMPARE(model.rowCells(0), (QStringList { "a", "", "" }));
    QCOMPARE(model.rowCells(1), (QStringList { "b", "1", "cup" }));
    model.setColumnEditable(1, true);
    QVERIFY(model.flags(model.index(0, 1)).testFlag(Qt::ItemIsEditable));
    QVERIFY(!model.flags(model.index(0, 0)).testFlag(Qt::ItemIsEditable));
    QVERIFY(model.setData(model.index(0, 1), "2.5"));
    QCOMPARE(model.cell(0, 1), QString("2.5"));
    // A row outside the model gives an empty string rather than failing.
    QCOMPARE(model.cell(7, 0), QString());
}

void TestRowTableModel::removesARangeAsOneChange_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("changes");
    QTest::newRow("middle") << 1 << 3 << QStringList { "a", "e", "f" } << 1;
    QTest::newRow("one row") << 5 << 1 << QStringList { "a", "b", "c", "d", "e" } << 1;
    // A count running past the end is clipped: from row 4, ten rows removes only rows 4 and 5.
    QTest::newRow("beyond the end stops there") << 4 << 10 << QStringList { "a", "b", "c", "d" } << 1;
    QTest::newRow("all") << 0 << 6 << QStringList {} << 1;
    // A zero count, or a first row equal to the row count, removes nothing and sends no signal.
    QTest::newRow("nothing to remove") << 2 << 0 << QStringList { "a", "b", "c", "d", "e", "f" } << 0;
    QTest::newRow("outside the list") << 6 << 1 << QStringList { "a", "b", "c", "d", "e", "f" } << 0;
}

void TestRowTableModel::removesARangeAsOneChange()
{
    QFETCH(int, first);
    QFETCH(int, count);
    QFETCH(QStringList, expected);
    QFETCH(int, changes);
    RowTableModel model(1);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    for (const char* letter : { "a", "b", "c", "d", "e", "f" })
        model.appendRow({ QString::fromLatin1(letter) });
    // The spy starts after the appends, so it counts only what removeRowRange sends.
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    model.removeRowRange(first, count);
    QCOMPARE(letters(model), expected);
    QCOMPARE(removed.size(), changes);
}

QTEST_APPLESS_MAIN(TestRowTableModel)
#include "tst_rowtablemodel.moc"
