/*
 * Table-driven tests, run without a GUI, of how RecipeNoteName turns the editor field into a note
 * name and which names it accepts. fromEditorField drops at most one registered sign from each
 * end, and isAcceptable decides whether a name may become a note file. For refused, non-empty
 * names, refusalMessage must give some text.
 */
#include "notes/RecipeNoteName.h"

#include <QtTest>

// Which name a note gets and which names are refused.
class TestRecipeNoteName : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void registeredSignAtEitherEnd_data();
    void registeredSignAtEitherEnd();
    void acceptableNames_data();
    void acceptableNames();
};

void TestRecipeNoteName::registeredSignAtEitherEnd_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("name");
    // U+00AE is the registered sign.
    const QString r = QString(QChar(0x00AE));
    QTest::newRow("none") << "Leek Soup"
                          << "Leek Soup";
    QTest::newRow("at the end") << "Leek Soup" + r << "Leek Soup";
    QTest::newRow("at the start") << r + "Leek Soup"
                                  << "Leek Soup";
    QTest::newRow("inside stays") << "Leek" + r + " Soup"
                                  << "Leek" + r + " Soup";
    // With a sign at both ends, only the leading one goes: "®Soup®" gives "Soup®".
    QTest::newRow("only one is removed, the first") << r + "Soup" + r << "Soup" + r;
    // Only one sign is taken from the end: "Soup®®" gives "Soup®".
    QTest::newRow("two at the end") << "Soup" + r + r << "Soup" + r;
}

void TestRecipeNoteName::registeredSignAtEitherEnd()
{
    QFETCH(QString, field);
    QFETCH(QString, name);
    QCOMPARE(RecipeNoteName::fromEditorField(field), name);
}

void TestRecipeNoteName::acceptableNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("acceptable");
    QTest::newRow("plain") << "Leek Soup" << true;
    // Leading and trailing blanks are accepted as they stand.
    QTest::newRow("blanks around") << "  Leek Soup " << true;
    QTest::newRow("accents and sign") << QStringLiteral("Cr\u00E8me\u00AE br\u00FBl\u00E9e") << true;
    // A single dot is allowed; two dots in a row are refused anywhere in the name, as in "a..b".
    QTest::newRow("one dot") << "St. Honore" << true;
    // Only the whole calendar file name is reserved, so an added character makes it acceptable.
    QTest::newRow("calendar notes, other name") << "VorelloCalData2" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("slash") << "a/b" << false;
    QTest::newRow("backslash") << "a\\b" << false;
    QTest::newRow("dot dot") << ".." << false;
    QTest::newRow("dot dot inside") << "a..b" << false;
    QTest::newRow("leading dot dot slash") << "../VorelloCalData" << false;
    QTest::newRow("tab") << "a\tb" << false;
    QTest::newRow("line break") << "a\nb" << false;
    QTest::newRow("NUL") << QString("a") + QChar(0) + "b" << false;
    QTest::newRow("calendar notes") << "VorelloCalData" << false;
    // The reserved name is matched without regard to letter case.
    QTest::newRow("calendar notes, other case") << "vorellocaldata" << false;
}

void TestRecipeNoteName::acceptableNames()
{
    QFETCH(QString, name);
    QFETCH(bool, acceptable);
    QCOMPARE(RecipeNoteName::isAcceptable(name), acceptable);
    // The empty name is left out of the message check; only non-empty refused names need a refusal
    // text.
    if (!acceptable && !name.isEmpty())
        QVERIFY(!RecipeNoteName::refusalMessage(name).isEmpty());
}

QTEST_GUILESS_MAIN(TestRecipeNoteName)
#include "tst_recipenotename.moc"
