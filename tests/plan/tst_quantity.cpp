/*
 * Tests the quantity arithmetic and the unit normalisation. Quantity::readNumber reads only the
 * leading plain number of a text: no blanks, no exponent. Its result is checked against
 * std::from_chars over random decimal strings. Three formatting patterns turn a value into text:
 * two decimals, up to two decimals and whole. The two-decimal pattern is compared with
 * QString::number over exact ties and random values. Quantity::scaled, Quantity::sum and
 * Quantity::sumValue are checked on worked cases, and sumValue must equal reading back the text
 * that sum produces.
 */
#include "plan/Quantity.h"
#include "plan/Unit.h"

#include <QtTest>
#include <charconv>

class TestQuantity : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readNumber_data();
    void readNumber();
    void readNumberRoundsAsFullConversion();
    void patterns_data();
    void patterns();
    void twoDecimalsRoundAsQtDoes();
    void sumValueIsTheSumTextRead();
    void scaled_data();
    void scaled();
    void sum_data();
    void sum();
    void normalisedUnit_data();
    void normalisedUnit();
};

void TestQuantity::readNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("whole") << "12" << 12.0;
    QTest::newRow("leading zeros") << "0012" << 12.0;
    QTest::newRow("decimals") << "2.25" << 2.25;
    QTest::newRow("no whole part") << ".5" << 0.5;
    QTest::newRow("point without decimals") << "5." << 5.0;
    QTest::newRow("sign") << "-3.5" << -3.5;
    QTest::newRow("plus sign") << "+4" << 4.0;
    // Reading stops at the first character that cannot continue the number, so "1/2" gives its
    // numerator, "3cups" gives 3 and "1.2.3" gives 1.2.
    QTest::newRow("fraction reads its numerator") << "1/2" << 1.0;
    QTest::newRow("unit after the number") << "3cups" << 3.0;
    QTest::newRow("second point ends it") << "1.2.3" << 1.2;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("no number") << "some" << 0.0;
    // A leading blank is not skipped, so the text reads as no number.
    QTest::newRow("leading blank") << " 3" << 0.0;
    QTest::newRow("sign alone") << "-" << 0.0;
    QTest::newRow("point alone") << "." << 0.0;
    QTest::newRow("no exponent") << "1e3" << 1.0;
    // Four hundred nines are beyond any double, and the result is the largest finite double rather
    // than infinity.
    QTest::newRow("more digits than a double holds")
        << QString(400, QLatin1Char('9')) << std::numeric_limits<double>::max();
}

void TestQuantity::readNumber()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(Quantity::readNumber(text), value);
}

// Short numbers take a quicker way than long ones: both give the double nearest to the text.
void TestQuantity::readNumberRoundsAsFullConversion()
{
    // A fixed seed makes every run test the same strings. Each string has 1 to 17 digits, and the
    // point is placed anywhere from before the first digit to after the last, so forms like ".123"
    // and "123." both occur.
    QRandomGenerator random(5);
    int differences = 0;
    for (int i = 0; i < 300000; ++i) {
        const int digits = random.bounded(1, 18);
        QByteArray text;
        for (int d = 0; d < digits; ++d)
            text += char('0' + random.bounded(10));
        text.insert(random.bounded(digits + 1), '.');
        double expected = 0;
        // std::from_chars gives the correctly rounded double, the reference readNumber must match
        // bit for bit.
        std::from_chars(text.constData(), text.constData() + text.size(), expected);
        const double actual = Quantity::readNumber(QString::fromLatin1(text));
        // Every difference is counted, but only the first five are printed.
        if (actual != expected && ++differences <= 5)
            qWarning("%s: %.17g, full conversion %.17g", text.constData(), actual, expected);
    }
    QCOMPARE(differences, 0);
}

void TestQuantity::patterns_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("twoDecimals");
    QTest::addColumn<QString>("upToTwoDecimals");
    QTest::addColumn<QString>("whole");
    // The two-decimal pattern drops the leading zero, so 0.45 gives ".45". The up-to-two pattern
    // keeps one decimal for a whole value ("3.0") and drops a trailing zero ("2.50" gives "2.5").
    // The whole pattern rounds half up, so 2.5 gives "3", and gives an empty string when the value
    // rounds to zero.
    QTest::newRow("3") << 3.0 << "3.00"
                       << "3.0"
                       << "3";
    QTest::newRow("2.5") << 2.5 << "2.50"
                         << "2.5"
                         << "3";
    QTest::newRow("2.25") << 2.25 << "2.25"
                          << "2.25"
                          << "2";
    QTest::newRow("rounded") << 2.346 << "2.35"
                             << "2.35"
                             << "2";
    QTest::newRow("no leading zero") << 0.45 << ".45"
                                     << ".45"
                                     << "";
    QTest::newRow("0.01") << 0.01 << ".01"
                          << ".01"
                          << "";
    QTest::newRow("rounds up to a whole") << 2.999 << "3.00"
                                          << "3.0"
                                          << "3";
    QTest::newRow("99999") << 99999.0 << "99999.00"
                           << "99999.0"
                           << "99999";
    QTest::newRow("six digits in full") << 1234567.4 << "1234567.40"
                                        << "1234567.4"
                                        << "1234567";
    // A value exactly halfway between two cents rounds up, as it always has.
    QTest::newRow("tie 1/8") << 0.125 << ".13"
                             << ".13"
                             << "";
    QTest::newRow("tie 5/8") << 2.625 << "2.63"
                             << "2.63"
                             << "3";
    // 2.675 is stored slightly below its decimal value, so it rounds down to 2.67 and not up.
    QTest::newRow("not a tie in binary") << 2.675 << "2.67"
                                         << "2.67"
                                         << "3";
}

// The two-decimal patterns give exactly Qt's own formatting, which the stored lists were made
// with: every eighth up to 100000 (the exact ties), and a spread of other values.
void TestQuantity::twoDecimalsRoundAsQtDoes()
{
    // Qt's text with the leading zero removed, for negatives too: "-0.13" becomes "-.13".
    const auto reference = [](double value) {
        QString text = QString::number(value, 'f', 2);
        if (text.startsWith(QLatin1String("0.")))
            text.remove(0, 1);
        else if (text.startsWith(QLatin1String("-0.")))
            text.remove(1, 1);
        return text;
    };
    QList<double> values;
    // Every eighth from -100 to 100000 is exact in binary, and the odd ones such as 0.125 or 2.625
    // lie exactly halfway between two cents.
    for (int eighths = -800; eighths <= 800000; ++eighths)
        values << eighths / 8.0;
    QRandomGenerator random(7);
    for (int i = 0; i < 200000; ++i) {
        values << random.bounded(100000.0) << random.bounded(1000) / 1000.0 << random.bounded(1.0) * 1e-3
               << random.bounded(10000000) / 1000.0 * (random.bounded(9) + 1) / 3.0;
    }
    // Edge values: both signed zeros, large values with an exact eighth, the smallest denormals,
    // and values just below, at or above a half cent.
    values << 0.0 << -0.0 << 1e14 + 0.125 << 1e11 + 0.125 << 999999999999.875 << 99999.995 << 99999.994999
           << 0.005 << 0.015 << -0.004 << 1.005 << 2.675 << -2.675 << 1234.565 << 0.045 << -0.125 << 5e-324
           << -5e-324 << 0.0049999999999999999;
    int differences = 0;
    for (const double value : std::as_const(values)) {
        if (Quantity::formatTwoDecimals(value) != reference(value) && ++differences <= 5)
            qWarning("%.17g: %s, Qt %s", value, qPrintable(Quantity::formatTwoDecimals(value)),
                qPrintable(reference(value)));
    }
    QCOMPARE(differences, 0);
}

// A merge rounds each partial sum as its text would be without writing the text.
void TestQuantity::sumValueIsTheSumTextRead()
{
    // Quantity::sum is called here with two values, and its text, read back with readNumber, is
    // the expected value for sumValue.
    QList<std::pair<double, double>> pairs;
    for (int eighths = 0; eighths <= 80000; ++eighths)
        pairs.append({ eighths / 8.0, 0.01 });
    QRandomGenerator random(11);
    for (int i = 0; i < 300000; ++i) {
        pairs.append({ random.bounded(1, 500000) / 100.0, random.bounded(1, 500000) / 100.0 });
        pairs.append({ random.bounded(60000.0), random.bounded(60000.0) });
        pairs.append({ random.bounded(1.0), random.bounded(0.01) });
    }
    // Edge pairs: sums just below, at and above 99999, where the text turns whole, plus huge, zero
    // and negative values.
    pairs << std::pair { 99998.995, 0.0 } << std::pair { 99999.0, 0.004 } << std::pair { 99999.0, 0.006 }
          << std::pair { 1e300, 1e300 } << std::pair { 0.0, 0.0 } << std::pair { -0.004, 0.0 }
          << std::pair { 1.0, -2.675 };
    int differences = 0;
    for (const auto& [upper, lower] : std::as_const(pairs)) {
        const double expected = Quantity::readNumber(Quantity::sum(upper, lower));
        const double actual = Quantity::sumValue(upper, lower);
        if (actual != expected && ++differences <= 5)
            qWarning("%.17g + %.17g: %.17g, text %.17g", upper, lower, actual, expected);
    }
    QCOMPARE(differences, 0);
}

void TestQuantity::patterns()
{
    QFETCH(double, value);
    QFETCH(QString, twoDecimals);
    QFETCH(QString, upToTwoDecimals);
    QFETCH(QString, whole);
    QCOMPARE(Quantity::formatTwoDecimals(value), twoDecimals);
    QCOMPARE(Quantity::formatUpToTwoDecimals(value), upToTwoDecimals);
    QCOMPARE(Quantity::formatWhole(value), whole);
}

void TestQuantity::scaled_data()
{
    QTest::addColumn<QString>("portion");
    QTest::addColumn<QString>("persons");
    QTest::addColumn<QString>("feeds");
    QTest::addColumn<QString>("quantity");
    // The result is portion × persons / feeds in the two-decimal pattern: 2 × 6 / 4 = 3.00 and 1 ×
    // 1 / 3 = .33.
    QTest::newRow("2 x 6 / 4") << "2"
                               << "6"
                               << "4"
                               << "3.00";
    QTest::newRow("1 x 1 / 3") << "1"
                               << "1"
                               << "3"
                               << ".33";
    // Persons "0012" reads as 12, so 1 × 12 / 4 = 3.00.
    QTest::newRow("persons typed with zeros") << "1"
                                              << "0012"
                                              << "4"
                                              << "3.00";
    // Any result below .01, including a negative portion or one that reads as zero, is raised to
    // .01.
    QTest::newRow("below 0.01 is raised") << "0.004"
                                          << "1"
                                          << "1"
                                          << ".01";
    QTest::newRow("portion without a number") << "some"
                                              << "4"
                                              << "2"
                                              << ".01";
    QTest::newRow("empty portion") << ""
                                   << "4"
                                   << "2"
                                   << ".01";
    QTest::newRow("negative portion") << "-2"
                                      << "4"
                                      << "2"
                                      << ".01";
    QTest::newRow("exactly 99999") << "99999"
                                   << "1"
                                   << "1"
                                   << "99999.00";
    // 99999.5 × 2 / 2 = 99999.5, which is above 99999 and so is printed whole as "100000"; 5000 ×
    // 100 / 3 = 166666.67 likewise becomes "166667".
    QTest::newRow("above 99999 has no point") << "99999.5"
                                              << "2"
                                              << "2"
                                              << "100000";
    QTest::newRow("far above") << "5000"
                               << "100"
                               << "3"
                               << "166667";
    // The product is formed before the division: 0.1 × 3 / 3 comes out as .10.
    QTest::newRow("product formed first") << "0.1"
                                          << "3"
                                          << "3"
                                          << ".10";
    // A feeds value that reads as 0 or as no number counts as 1, so 2 × 6 gives 12.00 and 1.5 × 2
    // gives 3.00.
    QTest::newRow("feeds reading 0 count as one") << "2"
                                                  << "6"
                                                  << "0"
                                                  << "12.00";
    QTest::newRow("feeds without a number count as one") << "1.5"
                                                         << "2"
                                                         << ""
                                                         << "3.00";
}

void TestQuantity::scaled()
{
    QFETCH(QString, portion);
    QFETCH(QString, persons);
    QFETCH(QString, feeds);
    QFETCH(QString, quantity);
    QCOMPARE(Quantity::scaled(portion, persons, feeds), quantity);
}

void TestQuantity::sum_data()
{
    QTest::addColumn<QString>("upper");
    QTest::addColumn<QString>("lower");
    QTest::addColumn<QString>("total");
    // Totals use the up-to-two-decimals pattern: 2.00 + 1.00 gives "3.0" and .25 + .25 gives ".5".
    QTest::newRow("3.0") << "2.00"
                         << "1.00"
                         << "3.0";
    QTest::newRow("2.5") << "1.50"
                         << "1.00"
                         << "2.5";
    QTest::newRow("2.25") << "1.25"
                          << "1.00"
                          << "2.25";
    QTest::newRow(".5") << ".25"
                        << ".25"
                        << ".5";
    // 99999.40 is above 99999 and so is printed whole; 60000 + 60000.25 likewise gives "120000",
    // while a total of exactly 99999 keeps "99999.0".
    QTest::newRow("above 99999 loses its decimals") << "99999.00"
                                                    << ".40"
                                                    << "99999";
    QTest::newRow("whole texts") << "60000"
                                 << "60000.25"
                                 << "120000";
    QTest::newRow("exactly 99999 keeps its point") << "99998.00"
                                                   << "1.00"
                                                   << "99999.0";
}

void TestQuantity::sum()
{
    QFETCH(QString, upper);
    QFETCH(QString, lower);
    QFETCH(QString, total);
    QCOMPARE(Quantity::sum(upper, lower), total);
}

void TestQuantity::normalisedUnit_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("shown");
    // Leading blanks and tabs are removed and the unit is lowered, except that tbs in any case
    // becomes "Tbs".
    QTest::newRow("Cup") << "Cup"
                         << "cup";
    QTest::newRow("leading blank") << " cup"
                                   << "cup";
    QTest::newRow("CUP") << "CUP"
                         << "cup";
    QTest::newRow("TBS") << "TBS"
                         << "Tbs";
    QTest::newRow("Tbs") << "Tbs"
                         << "Tbs";
    QTest::newRow("tbs") << "tbs"
                         << "Tbs";
    QTest::newRow("leading tab before tbs") << "\ttbs"
                                            << "Tbs";
    // Trailing blanks are kept, and "TBS " with its blank does not match tbs, so it is only
    // lowered. A unit of blanks alone becomes empty.
    QTest::newRow("trailing blank stays") << "cup "
                                          << "cup ";
    QTest::newRow("tbs with trailing blank is not Tbs") << "TBS "
                                                        << "tbs ";
    QTest::newRow("blank unit") << " "
                                << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TestQuantity::normalisedUnit()
{
    QFETCH(QString, unit);
    QFETCH(QString, shown);
    QCOMPARE(Unit::normalised(unit), shown);
}

QTEST_APPLESS_MAIN(TestQuantity)
#include "tst_quantity.moc"
