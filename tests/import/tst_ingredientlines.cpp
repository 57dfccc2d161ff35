// Ingredient lines of recipe pages split into portion, unit and name: lines in other languages
// than English, and the English lines that went wrong.
#include "IngredientLineSample.h"
#include "import/IngredientLineParser.h"

#include <QtTest>

// Each slot is a QtTest test function; the _data slot fills the rows that the slot of the same
// name without the suffix runs once each.
class TestIngredientLines : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void splitsLinesOfOtherLanguages();
    void splitsOddEnglishLines_data();
    void splitsOddEnglishLines();
};

// Lines as recipe sites of other languages write them: 320 written before the parser was taught
// them, 60 more after. Lines it still gets wrong are listed: any other miss fails.
void TestIngredientLines::splitsLinesOfOtherLanguages()
{
    // Measures not known yet ("Stangen", "Handvoll", "Würfel") and "snufje" without a number
    const QStringList knownMisses { QStringLiteral("2 Stangen Lauch"), QStringLiteral("1 Handvoll Basilikum"),
        QString::fromUtf8("1 Würfel Hefe"), QStringLiteral("snufje peper") };
    // The sample reads every line of the fixture file through the parser and counts the lines
    // split right, the total and the lines that missed.
    const IngredientLineSample sample
        = IngredientLineSample::read(QStringLiteral("web-ingredient-lines-languages.txt"));
    // A fixture that reads badly would make the counts below meaningless, so its form is checked
    // first.
    QVERIFY(sample.wellFormed);
    // With about 380 lines written, a floor of 300 fails a fixture cut short.
    QVERIFY(sample.total >= 300);
    qInfo("ingredient lines of other languages right: %d of %d (%.1f%%)", sample.right, sample.total,
        sample.share());
    // Each line that still misses must be a known miss, and a new one fails with the line named.
    for (int i = 0; i < sample.misses.size(); ++i)
        QVERIFY2(knownMisses.contains(sample.missedLines.at(i)),
            qPrintable(QStringLiteral("new miss: ") + sample.misses.at(i)));
    // In the other direction, each known miss must still miss, so a line the parser learns must
    // come off the list and the list stays exact.
    for (const QString& known : knownMisses)
        QVERIFY2(sample.missedLines.contains(known),
            qPrintable(QStringLiteral("now right, take off the list: ") + known));
}

void TestIngredientLines::splitsOddEnglishLines_data()
{
    QTest::addColumn<QString>("line");
    // The four fields are joined by '|' and empty fields keep their place, so "140|gram|plain
    // flour|" has an empty note.
    QTest::addColumn<QString>("expected"); // portion|unit|name|note

    // The unit in parentheses and the trailing parenthesised word both go to the note, joined by
    // "; ".
    QTest::newRow("other units in parentheses, then a dash") << "2 Tbsp (40ml) - Olive Oil (Divided)"
                                                             << "2|Tbs|Olive Oil|40ml; Divided";
    QTest::newRow("gms") << "140 gms plain flour"
                         << "140|gram|plain flour|";
    QTest::newRow("ozs") << "22 ozs chicken stock"
                         << "22|oz|chicken stock|";
    QTest::newRow("a footnote mark on the unit") << "3 cups* cooked rice"
                                                 << "3|cup|cooked rice|";
    // The portion comes back as a decimal with two places: 2/3 gives 0.67.
    QTest::newRow("mis-encoded no-break space")
        << QString::fromUtf8("2/3 cup\u00C2\u00A0orange juice") << "0.67|cup|orange juice|";
    QTest::newRow("mis-encoded, plain space")
        << QString::fromUtf8("1 tspÂ vanilla extract") << "1|tsp|vanilla extract|";
    QTest::newRow("a size with a loose dash") << "1 8- ounce package cream cheese, softened"
                                              << "1|package|cream cheese|8- ounce; softened";
    // A word before the quantity lands in the note, not in the name.
    QTest::newRow("scant before the quantity") << "Scant 1/2 teaspoon salt"
                                               << "0.5|tsp|salt|Scant";
    // A count with no unit gets the unit "ea".
    QTest::newRow("a dash after the count") << "2 - Brown Onions"
                                            << "2|ea|Brown Onions|";
    QTest::newRow("of after the measure") << "1 Clove of garlic"
                                          << "1|clove|garlic|";
    QTest::newRow("a word with Â inside stays") << QString::fromUtf8("1 cup crÂme") << "1|cup|crÂme|";
}

void TestIngredientLines::splitsOddEnglishLines()
{
    QFETCH(QString, line);
    QFETCH(QString, expected);
    const IngredientLineParser::Result result = IngredientLineParser::parse(line);
    const ImportedRecipe::Ingredient& i = result.ingredient;
    // The fields are compared only once the parser has reported the line as split.
    QVERIFY(result.split);
    QCOMPARE(QStringList({ i.portion, i.unit, i.name, i.note }).join(QLatin1Char('|')), expected);
}

// The test object runs without an application object, since parsing needs no event loop.
QTEST_APPLESS_MAIN(TestIngredientLines)
#include "tst_ingredientlines.moc"
