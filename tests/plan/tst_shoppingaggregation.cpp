/*
 * Checks ShoppingAggregation, which merges rows of the same name and unit into one sorted list and
 * reads an item's ingredient rows from its file. Fixed cases pin the exact text of sums. Random
 * cases compare a whole run with ReferenceShoppingList on the same rows. One case writes an item
 * file into a temporary data folder.
 */
#include "ReferenceShoppingList.h"
#include "ShoppingRowOutput.h"
#include "plan/Quantity.h"
#include "plan/ShoppingAggregation.h"
#include "storage/DataFolder.h"
#include "storage/MenuItemFile.h"

#include <QRandomGenerator>
#include <QtTest>

using Rows = QVector<ShoppingRow>;

class TestShoppingAggregation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aggregate_data();
    void aggregate();
    void matchesReferenceOnRandomRows_data();
    void matchesReferenceOnRandomRows();
    void rowsOfPlannedItemsFromTheirFiles();
};

void TestShoppingAggregation::aggregate_data()
{
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<Rows>("expected");
    // Merged sums are written with fewer decimals than single rows: 2.00 + 1.00 gives "3.0", while
    // a row left alone keeps "2.00".
    QTest::newRow("same ingredient and unit merge") << Rows { { "Flour", "2.00", "cup" },
        { "Flour", "1.00", "cup" } } << Rows { { "Flour", "3.0", "cup" } };
    QTest::newRow("other unit stays apart, ordered by unit") << Rows { { "Flour", "1.00", "tsp" },
        { "Flour", "2.00", "cup" } } << Rows { { "Flour", "2.00", "cup" }, { "Flour", "1.00", "tsp" } };
    QTest::newRow("letter case of the row that stood above") << Rows { { "flour", "1.00", "Cup" },
        { "Flour", "1.50", "cup" } } << Rows { { "flour", "2.5", "Cup" } };
    // The blank makes "Flour " another name, sorted after "Flour".
    QTest::newRow("trailing blank does not merge") << Rows { { "Flour ", "1.00", "cup" },
        { "Flour", "1.00", "cup" } } << Rows { { "Flour", "1.00", "cup" }, { "Flour ", "1.00", "cup" } };
    QTest::newRow("single rows keep two decimals") << Rows { { "Sugar", "1.50", "cup" },
        { "Eggs", "2.00", "ea" } } << Rows { { "Eggs", "2.00", "ea" }, { "Sugar", "1.50", "cup" } };
    // Each partial sum is turned into text and read again, so three .33 give exactly ".99".
    QTest::newRow("partial sums go through text")
        << Rows { { "Salt", ".33", "tsp" }, { "Salt", ".33", "tsp" }, { "Salt", ".33", "tsp" } }
        << Rows { { "Salt", ".99", "tsp" } };
    QTest::newRow("2.25") << Rows { { "Milk", "1.25", "cup" }, { "Milk", "1.00", "cup" } }
                          << Rows { { "Milk", "2.25", "cup" } };
    // 60000.00 + 40000.50 is 100000.50, which is past 99999, so it is written with no point and
    // rounded to 100001.
    QTest::newRow("sum above 99999 has no point") << Rows { { "Rice", "60000.00", "lb" },
        { "Rice", "40000.50", "lb" } } << Rows { { "Rice", "100001", "lb" } };
    // 1.40 + 99999.00 is written "100000"; adding 0.40 to that text gives 100000.40, again
    // "100000", so the .40 of the first row never returns.
    QTest::newRow("decimals lost above 99999 stay lost")
        << Rows { { "Rice", "1.40", "lb" }, { "Rice", "99999.00", "lb" }, { "Rice", "0.40", "lb" } }
        << Rows { { "Rice", "100000", "lb" } };
    // The last group merges too: 1 + 3 ea gives 4.0 ea, and the lb row stands apart after it.
    QTest::newRow("last ingredient like any other")
        << Rows { { "Zucchini", "1.00", "ea" }, { "Zucchini", "2.00", "lb" }, { "Zucchini", "3.00", "ea" } }
        << Rows { { "Zucchini", "4.0", "ea" }, { "Zucchini", "2.00", "lb" } };
    QTest::newRow("single row unchanged")
        << Rows { { "Basil", "1.00", "" } } << Rows { { "Basil", "1.00", "" } };
    QTest::newRow("empty") << Rows {} << Rows {};
}

void TestShoppingAggregation::aggregate()
{
    QFETCH(Rows, rows);
    QFETCH(Rows, expected);
    ShoppingAggregation::aggregate(rows);
    QCOMPARE(rows, expected);
}

void TestShoppingAggregation::matchesReferenceOnRandomRows_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("suffixes"); // how many variants of each name
    QTest::newRow("few names, many merges") << 1u << 3000 << 1;
    QTest::newRow("more names") << 2u << 4000 << 4;
    QTest::newRow("another draw") << 3u << 2500 << 1;
}

void TestShoppingAggregation::matchesReferenceOnRandomRows()
{
    QFETCH(quint32, seed);
    QFETCH(int, count);
    QFETCH(int, suffixes);
    QRandomGenerator random(seed);
    // One name has a single letter and one is empty, and one unit is empty, so sorting and
    // matching meet these edge cases.
    const QStringList names { "flour", "sugar", "egg", "zucchini", "milk", "salt", "basil", "rice", "a", "" };
    const QStringList units { "cup", "tsp", "tbs", "lb", "ea", "", "oz" };

    // Upper-cases about one letter in three, so rows of one name differ in case and must still
    // merge.
    auto mixedCase = [&random](QString text) {
        for (QChar& c : text) {
            if (random.bounded(3) == 0)
                c = c.toUpper();
        }
        return text;
    };
    Rows rows;
    for (int i = 0; i < count; ++i) {
        QString name = mixedCase(names.at(random.bounded(names.size())));
        // With more than one variant, a digit from 0 to suffixes - 1 makes more distinct names.
        if (suffixes > 1)
            name += QString::number(random.bounded(suffixes));
        // About one name in eight and one unit in ten gets a trailing blank, which must keep that
        // row apart.
        if (random.bounded(8) == 0)
            name += QLatin1Char(' ');
        QString unit = mixedCase(units.at(random.bounded(units.size())));
        if (random.bounded(10) == 0)
            unit += QLatin1Char(' ');
        // About one portion in ten is a whole number from 20000 to 89999, so sums pass 99999; the
        // rest run from 0.01 to 4.99.
        const QString portion = random.bounded(10) == 0 ? QString::number(random.bounded(20000, 90000))
                                                        : QString::number(random.bounded(1, 500) / 100.0);
        rows.append({ name,
            Quantity::scaled(
                portion, QString::number(random.bounded(1, 30)), QString::number(random.bounded(0, 12))),
            unit });
    }

    QVector<QStringList> reference;
    for (const ShoppingRow& row : std::as_const(rows))
        reference.append({ row.name, row.quantity, row.unit });
    // The reference merges copies of the same rows, held as string lists.
    ReferenceShoppingList::sortMergeAndOrder(reference);

    ShoppingAggregation::aggregate(rows);
    QCOMPARE(rows.size(), reference.size());
    // Fewer than half as many rows as were drawn shows that many merges took place.
    QVERIFY(rows.size() < count / 2);
    bool wholeSum = false;
    for (int i = 0; i < rows.size(); ++i) {
        QCOMPARE(rows.at(i),
            (ShoppingRow { reference.at(i).at(0), reference.at(i).at(1), reference.at(i).at(2) }));
        wholeSum = wholeSum || !rows.at(i).quantity.contains(QLatin1Char('.'));
    }
    // At least one quantity with no point shows that the run reached sums past 99999, where the
    // cases above drop the point.
    QVERIFY(wholeSum);
}

void TestShoppingAggregation::rowsOfPlannedItemsFromTheirFiles()
{
    QTemporaryDir dir;
    DataFolder::setPath(dir.path());
    // The unit " CUP" has a leading blank, "some" is not a number, and one row stands after the
    // empty line.
    const QStringList soup { "Soup\t4", "Leek\t2\t CUP", "Salt\t1/2\ttbs", "Pepper\tsome\t", "",
        "Ignored\t1\tcup" };
    QFile file(MenuItemFile::filePath("Soup"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(soup.join('\n').toUtf8() + '\n');
    file.close();

    Rows rows { { "Kept", "1.00", "ea" } };
    ShoppingAggregation::appendItemRows(rows, "Soup", "6");
    ShoppingAggregation::appendItemRows(rows, "Missing", "6");
    // Rows are appended after the existing one. The units come back as "cup" and "Tbs" and "some"
    // becomes ".01". The row after the empty line is not read, and the missing item adds nothing.
    QCOMPARE(rows,
        (Rows { { "Kept", "1.00", "ea" }, { "Leek", "3.00", "cup" }, { "Salt", "1.50", "Tbs" },
            { "Pepper", ".01", "" } }));
    DataFolder::resetToDefault();
}

// No application object is created, since none of these calls needs one.
QTEST_APPLESS_MAIN(TestShoppingAggregation)
#include "tst_shoppingaggregation.moc"
