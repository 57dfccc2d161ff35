/*
 * Drives a ChunkedRows and a plain QVector of string lists through the same random operations and
 * checks after each step that both hold the same rows. Each data row seeds the generator, so a
 * failing run can be repeated exactly. Four hundred steps mix block inserts, block removals,
 * in-place edits and whole reassignments, and compare checks size, conversion to a vector,
 * iteration and random access. The test ends by clearing the rows and checking that they are
 * empty.
 */
#include "platform/ChunkedRows.h"

#include <QRandomGenerator>
#include <QtTest>

// Chunks hold 512 rows: the lists here run to several thousand, so that every operation meets
// chunk edges, whole chunks and chunks grown past their length.
class TestChunkedRows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keepsTheOrderOfAPlainList_data();
    void keepsTheOrderOfAPlainList();
};

namespace {
using Rows = QVector<QStringList>;

// The first column is a running number that never repeats across the test, so a row out of place
// or duplicated shows up in the comparison.
Rows numbered(int first, int count)
{
    Rows rows;
    for (int number = first; number < first + count; ++number)
        rows.append({ QString::number(number), QStringLiteral("x") });
    return rows;
}

// Order is checked three ways: toVector, range-for iteration, and up to 20 random at() probes; the
// probe loop does not run on an empty list.
void compare(const ChunkedRows& rows, const Rows& expected, QRandomGenerator& random)
{
    QCOMPARE(rows.size(), expected.size());
    QCOMPARE(rows.toVector(), expected);
    Rows walked;
    for (const QStringList& row : rows)
        walked.append(row);
    QCOMPARE(walked, expected);
    for (int probe = 0; probe < 20 && !expected.isEmpty(); ++probe) {
        const qsizetype row = random.bounded(expected.size());
        QCOMPARE(rows.at(row), expected.at(row));
    }
}
} // namespace

void TestChunkedRows::keepsTheOrderOfAPlainList_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("startRows");
    QTest::newRow("from empty") << 1u << 0;
    QTest::newRow("from one row") << 2u << 1;
    QTest::newRow("from three chunks") << 3u << 1500;
    QTest::newRow("from a long list") << 4u << 6000;
}

void TestChunkedRows::keepsTheOrderOfAPlainList()
{
    QFETCH(quint32, seed);
    QFETCH(int, startRows);
    QRandomGenerator random(seed);
    Rows expected = numbered(0, startRows);
    ChunkedRows rows;
    rows.assign(expected);
    compare(rows, expected, random);
    int next = startRows;
    for (int step = 0; step < 400; ++step) {
        // Kinds 0 to 3 insert and 4 to 7 remove. Kind 8 edits, and 9 reassigns. When the list is
        // empty, kinds 4 to 8 also fall through to reassignment.
        const int kind = random.bounded(10);
        // Half the inserts add 1 to 7 rows; the other half add 1 to 1299, more than two chunks of
        // 512.
        if (kind < 4) {
            // Put in a few rows or more than a chunk's worth, anywhere up to the end.
            const int count = random.bounded(2) ? random.bounded(1, 8) : random.bounded(1, 1300);
            // The position runs from 0 to size inclusive, so appending at the very end is covered.
            const qsizetype at = random.bounded(expected.size() + 1);
            const Rows added = numbered(next, count);
            next += count;
            rows.insert(at, added);
            // A QVector has no insert of a block of values, so empty lists are inserted first and
            // then overwritten with the added rows.
            expected.insert(at, count, QStringList());
            std::copy(added.begin(), added.end(), expected.begin() + at);
        } else if (kind < 8 && !expected.isEmpty()) {
            // Take out a block, at times across several chunks, at times reaching the end.
            const qsizetype first = random.bounded(expected.size());
            // The count never passes the end: it is either at most 119 capped by the rows left, or
            // anything from 1 to all rows from first onward.
            const qsizetype most = expected.size() - first;
            const qsizetype count = random.bounded(2) ? std::min<qsizetype>(most, random.bounded(1, 120))
                                                      : random.bounded(most) + 1;
            rows.remove(first, count);
            expected.remove(first, count);
        } else if (kind == 8 && !expected.isEmpty()) {
            const qsizetype at = random.bounded(expected.size());
            // operator[] must return a writable row; column 1 is changed in both lists to prove
            // the edit reaches the stored row.
            rows[at][1] = QString::number(step);
            expected[at][1] = QString::number(step);
        } else {
            // The new list may hold anywhere from 0 to 2999 rows.
            expected = numbered(next, random.bounded(3000));
            next += expected.size();
            rows.assign(expected);
        }
        compare(rows, expected, random);
    }
    rows.clear();
    compare(rows, {}, random);
}

QTEST_APPLESS_MAIN(TestChunkedRows)
#include "tst_chunkedrows.moc"
