// Ingredient lines of recipe pages split into portion, unit and name: lines in other languages
// than English, and the English lines that went wrong.
#include "TestConfig.h"
#include "import/IngredientLineParser.h"

#include <QtTest>

namespace {

QByteArray fixture(const QString& name)
{
    QFile file(QStringLiteral(VORELLO_IMPORT_FIXTURES "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("fixture %s missing", qPrintable(name));
    return file.readAll();
}

bool portionMatches(const QString& portion, const QString& expected)
{
    if (expected.isEmpty())
        return portion.isEmpty();
    return !portion.isEmpty() && qAbs(portion.toDouble() - expected.toDouble()) < 0.006;
}

} // namespace

class TestIngredientLines : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void splitsLinesOfOtherLanguages();
    void splitsOddEnglishLines_data();
    void splitsOddEnglishLines();
};

// Lines as recipe sites of other languages write them (written before the parser was taught
// them). Lines it still gets wrong are listed: any other miss fails.
void TestIngredientLines::splitsLinesOfOtherLanguages()
{
    const QStringList knownMisses {};
    const QStringList lines = QString::fromUtf8(fixture(QStringLiteral("web-ingredient-lines-languages.txt")))
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    int total = 0;
    int right = 0;
    QStringList misses;
    for (const QString& line : lines) {
        if (line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        QCOMPARE(fields.size(), 4);
        ++total;
        const ImportedRecipe::Ingredient ingredient = IngredientLineParser::parse(fields.at(0)).ingredient;
        if (portionMatches(ingredient.portion, fields.at(1)) && ingredient.unit == fields.at(2)
            && ingredient.name == fields.at(3))
            ++right;
        else
            misses << fields.at(0);
        if (!knownMisses.contains(fields.at(0)) && misses.contains(fields.at(0)))
            qWarning("missed: %s -> %s|%s|%s", qPrintable(fields.at(0)), qPrintable(ingredient.portion),
                qPrintable(ingredient.unit), qPrintable(ingredient.name));
    }
    QVERIFY(total >= 300);
    qInfo(
        "ingredient lines of other languages right: %d of %d (%.1f%%)", right, total, 100.0 * right / total);
    for (const QString& miss : misses)
        QVERIFY2(knownMisses.contains(miss), qPrintable(QStringLiteral("new miss: ") + miss));
    for (const QString& known : knownMisses)
        QVERIFY2(
            misses.contains(known), qPrintable(QStringLiteral("now right, take off the list: ") + known));
}

void TestIngredientLines::splitsOddEnglishLines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("expected"); // portion|unit|name|note

    QTest::newRow("other units in parentheses, then a dash") << "2 Tbsp (40ml) - Olive Oil (Divided)"
                                                             << "2|Tbs|Olive Oil|40ml; Divided";
    QTest::newRow("gms") << "140 gms plain flour"
                         << "140|gram|plain flour|";
    QTest::newRow("ozs") << "22 ozs chicken stock"
                         << "22|oz|chicken stock|";
    QTest::newRow("a footnote mark on the unit") << "3 cups* cooked rice"
                                                 << "3|cup|cooked rice|";
    QTest::newRow("mis-encoded no-break space")
        << QString::fromUtf8("2/3 cup\u00C2\u00A0orange juice") << "0.67|cup|orange juice|";
    QTest::newRow("mis-encoded, plain space")
        << QString::fromUtf8("1 tspÂ vanilla extract") << "1|tsp|vanilla extract|";
    QTest::newRow("a size with a loose dash") << "1 8- ounce package cream cheese, softened"
                                              << "1|package|cream cheese|8- ounce; softened";
    QTest::newRow("scant before the quantity") << "Scant 1/2 teaspoon salt"
                                               << "0.5|tsp|salt|Scant";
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
    QVERIFY(result.split);
    QCOMPARE(QStringList({ i.portion, i.unit, i.name, i.note }).join(QLatin1Char('|')), expected);
}

QTEST_APPLESS_MAIN(TestIngredientLines)
#include "tst_ingredientlines.moc"
