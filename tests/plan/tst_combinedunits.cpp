/*
 * Tests CombinedUnits::combine, which adds up an ingredient's rows whose units are of one kind
 * (volume, mass or count) into one row and returns, beside the rows, one note per row naming the
 * parts that were summed. combine_data gives input rows with the rows and notes expected from
 * them. combine puts two other ingredients around each case and checks that they pass through
 * untouched. factorsAreTheDefinitions checks the unit table of UnitKinds, and the last slot checks
 * lists with nothing to add up. The column names given to addColumn must match the names fetched
 * in combine.
 */
#include "ShoppingRowOutput.h"
#include "plan/CombinedUnits.h"
#include "plan/UnitKinds.h"

#include <QtTest>

using Rows = QVector<ShoppingRow>;

// Adding up an ingredient's rows across units of one kind, exactly, as "Combine Units" shows them.
class TestCombinedUnits : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void combine_data();
    void combine();
    void factorsAreTheDefinitions();
    void unknownUnitsAndSingleRowsUnchanged();
};

// Going by the cases, the sum is shown in the largest unit present among the rows in which it
// comes to at least one, or else in the smallest unit present.
void TestCombinedUnits::combine_data()
{
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<Rows>("expected");
    QTest::addColumn<QStringList>("notes");
    // First case: .50 cup is 8 Tbs and 2 tsp is .67 Tbs, so the sum is 15.67 Tbs, a third of a Tbs
    // short of a cup.
    const auto milk = [](const QString& quantity, const QString& unit) {
        return ShoppingRow { "Milk", quantity, unit };
    };

    // tsp + Tbs + cup around the points where the shown unit changes.
    QTest::newRow("one tsp short of a cup: Tbs")
        << Rows { milk(".50", "cup"), milk("7.00", "Tbs"), milk("2.00", "tsp") }
        << Rows { milk("15.67", "Tbs") } << QStringList { ".50 cup + 7.00 Tbs + 2.00 tsp" };
    // With 3 tsp the parts make 8 + 7 + 1 = 16 Tbs, a cup exactly. A whole result is expected with
    // a single digit after the point, as 1.0.
    QTest::newRow("exactly a cup") << Rows { milk(".50", "cup"), milk("7.00", "Tbs"), milk("3.00", "tsp") }
                                   << Rows { milk("1.0", "cup") }
                                   << QStringList { ".50 cup + 7.00 Tbs + 3.00 tsp" };
    // 16 Tbs is a cup, but no row is in cups, so cup is not a candidate.
    QTest::newRow("a cup's worth without a cup row stays in Tbs") << Rows { milk("15.00", "Tbs"),
        milk("3.00", "tsp") } << Rows { milk("16.0", "Tbs") } << QStringList { "15.00 Tbs + 3.00 tsp" };
    // .33 Tbs is .99 tsp, so the sum is 2.99 tsp, short of the 3 tsp in one Tbs.
    QTest::newRow("just below one Tbs: tsp")
        << Rows { milk(".33", "Tbs"), milk("2.00", "tsp") } << Rows { milk("2.99", "tsp") }
        << QStringList { ".33 Tbs + 2.00 tsp" };
    // .34 Tbs + 2 tsp is 3.02 tsp, which is 1.0067 Tbs and rounds to 1.01.
    QTest::newRow("just above one Tbs")
        << Rows { milk(".34", "Tbs"), milk("2.00", "tsp") } << Rows { milk("1.01", "Tbs") }
        << QStringList { ".34 Tbs + 2.00 tsp" };
    // .30 tsp + .50 tsp = .80 tsp, expected without its trailing zero.
    QTest::newRow("less than one of every unit: the smallest") << Rows { milk(".10", "Tbs"),
        milk(".50", "tsp") } << Rows { milk(".8", "tsp") } << QStringList { ".10 Tbs + .50 tsp" };
    // 250 ml is about 1.057 cup, so the sum is 2.06 cup.
    QTest::newRow("cup and ml") << Rows { milk("1.00", "cup"), milk("250.00", "ml") }
                                << Rows { milk("2.06", "cup") } << QStringList { "1.00 cup + 250.00 ml" };
    // A qt is about .946 liter, so the sum is 1.95 liter. The liter wins because it is the larger
    // unit, whatever its letters.
    QTest::newRow("liter is larger than qt")
        << Rows { milk("1.00", "liter"), milk("1.00", "qt") } << Rows { milk("1.95", "liter") }
        << QStringList { "1.00 liter + 1.00 qt" };
    // A liter is about .264 gal, so the sum is 1.26 gal.
    QTest::newRow("gal") << Rows { milk("1.00", "gal"), milk("1.00", "liter") }
                         << Rows { milk("1.26", "gal") } << QStringList { "1.00 gal + 1.00 liter" };
    // 10 + 100 + about 29.57 ml is about 139.6 ml, or 1.4 dl. fl oz is larger than dl but the sum
    // is under one fl oz... no wait: dl is the largest present unit with a sum of at least one,
    // since 139.6 ml is over 4 fl oz only if fl oz were larger.
    QTest::newRow("fluid units") << Rows { milk("1.00", "cl"), milk("1.00", "dl"), milk("1.00", "fl oz") }
                                 << Rows { milk("1.4", "dl") }
                                 << QStringList { "1.00 cl + 1.00 dl + 1.00 fl oz" };

    const auto flour = [](const QString& quantity, const QString& unit) {
        return ShoppingRow { "Flour", quantity, unit };
    };
    // 500 gram + 500 gram is one kg exactly.
    QTest::newRow("gram and kg: a kilogram")
        << Rows { flour("500.00", "gram"), flour(".50", "kg") } << Rows { flour("1.0", "kg") }
        << QStringList { "500.00 gram + .50 kg" };
    // 999.99 gram is under a kg, so it stays in grams.
    QTest::newRow("gram and kg: a hundredth short")
        << Rows { flour("499.99", "gram"), flour(".50", "kg") } << Rows { flour("999.99", "gram") }
        << QStringList { "499.99 gram + .50 kg" };
    // 8 oz is .50 lb. With .50 lb and one gram the sum is about 1.002 lb, shown as 1.0.
    QTest::newRow("oz, lb and gram") << Rows { flour("1.00", "gram"), flour(".50", "lb"),
        flour("8.00", "oz") } << Rows { flour("1.0", "lb") }
                                     << QStringList { "1.00 gram + .50 lb + 8.00 oz" };
    // 20 gram is about .705 oz, so the sum is 15.71 oz.
    QTest::newRow("oz and gram") << Rows { flour("20.00", "gram"), flour("15.00", "oz") }
                                 << Rows { flour("15.71", "oz") } << QStringList { "20.00 gram + 15.00 oz" };
    // Rounded each to kg first, the parts would give 1.00 + .00 + .00.
    QTest::newRow("rounded once, not per row")
        << Rows { flour("3.00", "gram"), flour("1.00", "kg"), flour(".10", "oz") }
        << Rows { flour("1.01", "kg") } << QStringList { "3.00 gram + 1.00 kg + .10 oz" };
    // Above 99999 the sum is shown with no point: 1 kg + 99999 kg = 100000.
    QTest::newRow("above 99999: no point")
        << Rows { flour("1000.00", "gram"), flour("99999.00", "kg") } << Rows { flour("100000", "kg") }
        << QStringList { "1000.00 gram + 99999.00 kg" };
    // 99999.001 kg is above 99999, so it has no point even though it rounds to 99999.
    QTest::newRow("a gram above 99999 kg")
        << Rows { flour("1.00", "gram"), flour("99999.00", "kg") } << Rows { flour("99999", "kg") }
        << QStringList { "1.00 gram + 99999.00 kg" };
    // A sum of 99999 exactly still keeps its ".0".
    QTest::newRow("99999 kg exactly")
        << Rows { flour("1000.00", "gram"), flour("99998.00", "kg") } << Rows { flour("99999.0", "kg") }
        << QStringList { "1000.00 gram + 99998.00 kg" };

    const auto butter = [](const QString& quantity, const QString& unit) {
        return ShoppingRow { "Butter", quantity, unit };
    };
    // Mass and volume are summed apart. .25 lb is about 113.40 gram, so the mass is 226.80 gram,
    // about .5 lb, which is under one lb, so it stays in grams. The volume is 2 Tbs + 1 tsp = 2.33
    // Tbs. Each result row carries its own note.
    QTest::newRow("volume and mass apart") << Rows { butter("113.40", "gram"), butter(".25", "lb"),
        butter("2.00", "Tbs"), butter("1.00", "tsp") }
                                           << Rows { butter("226.8", "gram"), butter("2.33", "Tbs") }
                                           << QStringList { "113.40 gram + .25 lb", "2.00 Tbs + 1.00 tsp" };
    // A single row of each kind has nothing to add up, so both notes are empty.
    QTest::newRow("one volume, one mass: unchanged")
        << Rows { butter("113.40", "gram"), butter("2.00", "Tbs") }
        << Rows { butter("113.40", "gram"), butter("2.00", "Tbs") } << QStringList { "", "" };

    const auto eggs = [](const QString& quantity, const QString& unit) {
        return ShoppingRow { "Eggs", quantity, unit };
    };
    // 6 ea + 6 ea = 12 ea, one doz.
    QTest::newRow("ea and doz: a dozen")
        << Rows { eggs("6.00", "ea"), eggs(".50", "doz") } << Rows { eggs("1.0", "doz") }
        << QStringList { "6.00 ea + .50 doz" };
    // 5 + 6 = 11 ea, short of a dozen.
    QTest::newRow("ea and doz: eleven") << Rows { eggs("5.00", "ea"), eggs(".50", "doz") }
                                        << Rows { eggs("11.0", "ea") } << QStringList { "5.00 ea + .50 doz" };

    // Units as the list compares them: letter case ignored, a trailing blank not.
    QTest::newRow("odd letter case; exactly 1.125 rounds up (in doubles 1.1249...)")
        << Rows { milk("1.00", "Cup"), milk("2.00", "TBS") } << Rows { milk("1.13", "Cup") }
        << QStringList { "1.00 Cup + 2.00 TBS" };
    // "cup " is no known unit, so its row stays as it is. 1 cup + 1 Tbs = 1.0625, rounded to 1.06.
    // The result keeps the unit text of the row, as "Cup" in the case above.
    QTest::newRow("a unit with a trailing blank stays apart")
        << Rows { milk("1.00", "cup"), milk("1.00", "cup "), milk("1.00", "Tbs") }
        << Rows { milk("1.06", "cup"), milk("1.00", "cup ") } << QStringList { "1.00 cup + 1.00 Tbs", "" };
    // "milk" and "Milk" count as one name and "Milk " does not. The sum keeps the first row's
    // name.
    QTest::newRow("names compare as the merge compares them")
        << Rows { { "milk", "1.00", "cup" }, { "Milk", "1.00", "Tbs" }, { "Milk ", "1.00", "tsp" } }
        << Rows { { "milk", "1.06", "cup" }, { "Milk ", "1.00", "tsp" } }
        << QStringList { "1.00 cup + 1.00 Tbs", "" };
    // .10 cup is 4.8 tsp, and with 1 tsp that makes 5.8 tsp. That is over one Tbs, but Tbs is not
    // present. The sum row then sorts after "splash" by its unit.
    QTest::newRow("other units stay; the sum takes its place by its unit")
        << Rows { milk(".10", "cup"), milk("2.00", "ea"), milk("1.00", "splash"), milk("1.00", "tsp") }
        << Rows { milk("2.00", "ea"), milk("1.00", "splash"), milk("5.8", "tsp") }
        << QStringList { "", "", ".10 cup + 1.00 tsp" };
    // 100001 ml is about 422.68 cup, plus 2.5 cup gives 425.18.
    QTest::newRow("merged texts are parts like any other")
        << Rows { milk("2.5", "cup"), milk("100001", "ml"), milk(".01", "tsp") }
        << Rows { milk("425.18", "cup") } << QStringList { "2.5 cup + 100001 ml + .01 tsp" };
    // 1.0000001 has more decimals than the exact sum allows, so its kind is left apart, while gram
    // and kg still merge into 1.0 kg.
    QTest::newRow("too many digits to add exactly: apart")
        << Rows { milk("1.0000001", "cup"), milk("2.00", "gram"), milk("1.00", "kg"), milk("1.00", "Tbs") }
        << Rows { milk("1.0000001", "cup"), milk("1.0", "kg"), milk("1.00", "Tbs") }
        << QStringList { "", "2.00 gram + 1.00 kg", "" };
}

void TestCombinedUnits::combine()
{
    // Each case sits between an Apples row and a Zucchini row that sort before and after it by
    // name.
    QFETCH(Rows, rows);
    QFETCH(Rows, expected);
    QFETCH(QStringList, notes);
    // Other ingredients around it are not touched.
    const ShoppingRow before { "Apples", "2.00", "lb" };
    const ShoppingRow after { "Zucchini", "1.00", "ea" };
    const CombinedUnits::Result result = CombinedUnits::combine(Rows { before } + rows + Rows { after });
    QCOMPARE(result.rows, Rows { before } + expected + Rows { after });
    // notes is aligned with result.rows: one entry per row, empty for rows that were not sums.
    QCOMPARE(QStringList(result.notes.cbegin(), result.notes.cend()),
        QStringList { "" } + notes + QStringList { "" });
}

void TestCombinedUnits::factorsAreTheDefinitions()
{
    using UnitKinds::Kind;
    // steps is an integer count of a kind's smallest common step, so the cross products below
    // compare exact definitions in quint64 without rounding.
    const auto steps = [](const char* unit) { return UnitKinds::of(QString::fromLatin1(unit)).steps; };
    // 1 tsp = 4.92892159375 ml, 1 oz = 28.349523125 gram, exactly.
    QCOMPARE(steps("tsp") * quint64(100'000'000'000), steps("ml") * quint64(492'892'159'375));
    // 1 oz = 28.349523125 gram: oz steps times 10^9 equals gram steps times 28349523125.
    QCOMPARE(steps("oz") * quint64(1'000'000'000), steps("gram") * quint64(28'349'523'125));
    QCOMPARE(steps("Tbs"), 3 * steps("tsp"));
    QCOMPARE(steps("fl oz"), 2 * steps("Tbs"));
    QCOMPARE(steps("cup"), 16 * steps("Tbs"));
    QCOMPARE(steps("pt"), 2 * steps("cup"));
    QCOMPARE(steps("qt"), 2 * steps("pt"));
    QCOMPARE(steps("gal"), 4 * steps("qt"));
    QCOMPARE(steps("cl"), 10 * steps("ml"));
    QCOMPARE(steps("dl"), 100 * steps("ml"));
    QCOMPARE(steps("liter"), 1000 * steps("ml"));
    QCOMPARE(steps("lb"), 16 * steps("oz"));
    QCOMPARE(steps("kg"), 1000 * steps("gram"));
    // A doz is twelve ea, the only count factor.
    QCOMPARE(steps("doz"), 12 * steps("ea"));
    // The pound comes out at its definition, 0.45359237 kg.
    QCOMPARE(steps("lb") * quint64(100'000'000), steps("kg") * quint64(45'359'237));

    // Kinds, and the table from the smallest to the largest of each kind.
    QStringList volumes, masses, counts;
    // Within a run of entries of one kind, steps must rise. A change of kind starts a new run, and
    // the lists below show that each kind appears as one run.
    quint64 previous = 0;
    Kind previousKind = Kind::None;
    for (const UnitKinds::Entry& entry : UnitKinds::table()) {
        QCOMPARE(UnitKinds::of(entry.unit).kind, entry.size.kind);
        if (entry.size.kind == previousKind)
            QVERIFY2(entry.size.steps > previous, qPrintable(entry.unit));
        previous = entry.size.steps;
        previousKind = entry.size.kind;
        (entry.size.kind == Kind::Volume        ? volumes
                : entry.size.kind == Kind::Mass ? masses
                                                : counts)
            << entry.unit;
    }
    // Volumes in table order, each larger than the one before.
    QCOMPARE(volumes,
        (QStringList { "ml", "tsp", "cl", "Tbs", "fl oz", "dl", "cup", "pt", "qt", "liter", "gal" }));
    QCOMPARE(masses, (QStringList { "gram", "oz", "lb", "kg" }));
    // After the kinds, empty text, a blank, other words, a unit with a trailing blank and
    // one-letter abbreviations all have Kind::None.
    QCOMPARE(counts, (QStringList { "ea", "doz" }));
    for (const char* other : { "", " ", "bunch", "pinch", "cup ", "c", "l", "g" })
        QCOMPARE(UnitKinds::of(QString::fromLatin1(other)).kind, Kind::None);
}

// Each row lacks a partner of the same name and kind: "" and "bunch" are unknown, cup and lb
// differ in kind, "pinch" is unknown, and "Flour " is another name.
void TestCombinedUnits::unknownUnitsAndSingleRowsUnchanged()
{
    // A list with nothing to add up comes back as it went in, row for row.
    const Rows rows { { "Basil", "1.00", "" }, { "Basil", "2.0", "bunch" }, { "Flour", "3.0", "cup" },
        { "Flour", "1.00", "lb" }, { "flour", "1.00", "pinch" }, { "Flour ", "2.00", "tsp" },
        { "Salt", ".01", "" } };
    const CombinedUnits::Result result = CombinedUnits::combine(rows);
    QCOMPARE(result.rows, rows);
    // With nothing merged, there is one empty note per row.
    QCOMPARE(result.notes, QVector<QString>(rows.size()));
    // An empty list gives an empty result.
    QVERIFY(CombinedUnits::combine({}).rows.isEmpty());
}

QTEST_APPLESS_MAIN(TestCombinedUnits)
#include "tst_combinedunits.moc"
