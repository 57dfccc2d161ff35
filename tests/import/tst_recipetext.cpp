// Bytes to text, quantities and units of recipe files.
#include "import/RecipeQuantity.h"
#include "import/RecipeText.h"
#include "import/RecipeUnits.h"
#include "plan/UnitKinds.h"

#include <QtTest>

// Covers decoding bytes, splitting lines, reading quantities and mapping unit names, with each
// data-driven test reading its rows from the matching _data slot.
class TestRecipeText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decodes_data();
    void decodes();
    void splitsLines();
    void readsQuantities_data();
    void readsQuantities();
    void mapsUnits_data();
    void mapsUnits();
    void editorUnitsMapOntoThemselves();
    void unitsAgreeWithTheProgramsUnits();
};

// UTF-8 is tried first, with or without a byte-order mark. Bytes that are not UTF-8 are read as
// Windows-1252 unless the case in the comment below applies, and then the whole file is read as
// code page 437.
void TestRecipeText::decodes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("utf-8") << QByteArray("Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9\x65 \xC2\xBD")
                           << QString::fromUtf8("Crème brûlée ½");
    // The byte-order mark is dropped rather than kept as a character.
    QTest::newRow("utf-8 with bom") << QByteArray("\xEF\xBB\xBFTitle") << QStringLiteral("Title");
    QTest::newRow("cp1252") << QByteArray("Cr\xE8me \x96 \x93hot\x94 \x80\x35")
                            << QString::fromUtf8("Crème – “hot” €5");
    // 0x81 has no character in Windows-1252: the whole file is DOS text.
    QTest::newRow("cp437") << QByteArray("Gem\x81se, Pur\x82\x65, \xAB tsp, 5\xF8")
                           << QString::fromUtf8("Gemüse, Purée, ½ tsp, 5°");
}

void TestRecipeText::decodes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(RecipeText::decode(bytes), text);
}

// CRLF, a lone CR and a lone LF each end a line, a terminator at the end adds no empty line, and
// empty input gives no lines at all.
void TestRecipeText::splitsLines()
{
    QCOMPARE(RecipeText::lines("a\r\nb\rc\nd\n"), QStringList({ "a", "b", "c", "d" }));
    // The blank second line is kept; only the final terminator adds nothing.
    QCOMPARE(RecipeText::lines("a\r\n\r\n"), QStringList({ "a", "" }));
    // The byte-order mark is removed before splitting, so the first line is empty, not a mark.
    QCOMPARE(RecipeText::lines("\xEF\xBB\xBF\r\nx"), QStringList({ "", "x" }));
    QCOMPARE(RecipeText::lines(""), QStringList());
}

// When understood is false, the text is kept as a note with no value. portion is the value as
// RecipeQuantity::portion formats it: leading and trailing zeros go and at most two decimals
// remain, so "012.500" gives 12.5 and "2/3" gives 0.67.
void TestRecipeText::readsQuantities_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("understood");
    QTest::addColumn<QString>("portion"); // empty: no value
    QTest::addColumn<QString>("note");
    QTest::newRow("none") << "" << true << ""
                          << "";
    QTest::newRow("blanks") << "   " << true << ""
                            << "";
    QTest::newRow("whole") << "2" << true << "2"
                           << "";
    QTest::newRow("decimal") << "1.5" << true << "1.5"
                             << "";
    QTest::newRow("point first") << ".5" << true << "0.5"
                                 << "";
    QTest::newRow("zeros") << "012.500" << true << "12.5"
                           << "";
    QTest::newRow("mixed") << "1 1/2" << true << "1.5"
                           << "";
    QTest::newRow("fraction") << "2/3" << true << "0.67"
                              << "";
    QTest::newRow("third") << "1/3" << true << "0.33"
                           << "";
    // 1/1000 would round to 0 at two decimals; it gives 0.01 instead, so a stated amount never
    // turns into nothing.
    QTest::newRow("tiny stays positive") << "1/1000" << true << "0.01"
                                         << "";
    QTest::newRow("unicode half") << QString::fromUtf8("½") << true << "0.5"
                                  << "";
    QTest::newRow("unicode mixed") << QString::fromUtf8("1¼") << true << "1.25"
                                   << "";
    QTest::newRow("unicode mixed spaced") << QString::fromUtf8("1 ½") << true << "1.5"
                                          << "";
    QTest::newRow("fraction slash") << QString::fromUtf8("3⁄4") << true << "0.75"
                                    << "";
    // A range takes its upper end as the value and keeps the range as the note in the form "a-b":
    // "2 to 3" gives 3 with note "2-3", and "1½" in a note is spelled "1 1/2".
    QTest::newRow("range") << "2-3" << true << "3"
                           << "2-3";
    QTest::newRow("range spaced") << "2 - 3" << true << "3"
                                  << "2-3";
    QTest::newRow("range words") << "2 to 3" << true << "3"
                                 << "2-3";
    QTest::newRow("range en dash") << QString::fromUtf8("1½–2") << true << "2"
                                   << "1 1/2-2";
    QTest::newRow("range of fractions") << "1/2-1" << true << "1"
                                        << "1/2-1";
    // "1-1/2" reads as one mixed number, 1.5 with no note, not as a range from 1 down to 1/2.
    QTest::newRow("hyphenated mixed") << "1-1/2" << true << "1.5"
                                      << "";
    // Each failure keeps the whole text as the note and gives no value: a zero denominator, words,
    // a minus sign, two points, or a number too large to hold.
    QTest::newRow("zero denominator") << "1/0" << false << ""
                                      << "1/0";
    QTest::newRow("words") << "a few" << false << ""
                           << "a few";
    QTest::newRow("negative") << "-2" << false << ""
                              << "-2";
    QTest::newRow("two points") << "1.2.3" << false << ""
                                << "1.2.3";
    QTest::newRow("huge") << "99999999999999999999" << false << ""
                          << "99999999999999999999";
}

void TestRecipeText::readsQuantities()
{
    QFETCH(QString, text);
    QFETCH(bool, understood);
    QFETCH(QString, portion);
    QFETCH(QString, note);
    const RecipeQuantity::Reading reading = RecipeQuantity::read(text);
    QCOMPARE(reading.understood, understood);
    // An empty portion in the data means no value at all, so the formatted portion is compared
    // only when a value exists.
    QCOMPARE(reading.hasValue, !portion.isEmpty());
    if (reading.hasValue)
        QCOMPARE(RecipeQuantity::portion(reading.value), portion);
    QCOMPARE(reading.note, note);
}

// "mm" rows go through fromMealMaster codes, "word" rows through whole unit words, and the rest
// through fromLeadingWord. A factor multiplies the portion when the unit becomes another: cl and
// dl become ml, times 10 and 100.
void TestRecipeText::mapsUnits_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("unit"); // empty with known false: not a unit at all
    QTest::addColumn<double>("factor");
    QTest::addColumn<bool>("known");
    QTest::newRow("mm c") << "mm"
                          << "c"
                          << "cup" << 1.0 << true;
    // Among codes, case tells T (Tbs) from t (tsp), while "LB" still reads as lb.
    QTest::newRow("mm T") << "mm"
                          << "T"
                          << "Tbs" << 1.0 << true;
    QTest::newRow("mm t") << "mm"
                          << "t"
                          << "tsp" << 1.0 << true;
    QTest::newRow("mm tb") << "mm"
                           << "tb"
                           << "Tbs" << 1.0 << true;
    QTest::newRow("mm ts") << "mm"
                           << "ts"
                           << "tsp" << 1.0 << true;
    QTest::newRow("mm g") << "mm"
                          << "g"
                          << "gram" << 1.0 << true;
    QTest::newRow("mm l") << "mm"
                          << "l"
                          << "liter" << 1.0 << true;
    QTest::newRow("mm cl") << "mm"
                           << "cl"
                           << "ml" << 10.0 << true;
    QTest::newRow("mm dl") << "mm"
                           << "dl"
                           << "ml" << 100.0 << true;
    QTest::newRow("mm ga") << "mm"
                           << "ga"
                           << "gal" << 1.0 << true;
    QTest::newRow("mm pn") << "mm"
                           << "pn"
                           << "pinch" << 1.0 << true;
    QTest::newRow("mm ds") << "mm"
                           << "ds"
                           << "dash" << 1.0 << true;
    QTest::newRow("mm bn") << "mm"
                           << "bn"
                           << "bunch" << 1.0 << true;
    QTest::newRow("mm sl") << "mm"
                           << "sl"
                           << "slice" << 1.0 << true;
    QTest::newRow("mm upper case") << "mm"
                                   << "LB"
                                   << "lb" << 1.0 << true;
    QTest::newRow("mm cn") << "mm"
                           << "cn"
                           << "can" << 1.0 << true;
    QTest::newRow("mm x stays") << "mm"
                                << "x"
                                << "x" << 1.0 << true;
    // An unknown code or word comes back as typed but trimmed (" handful " gives "handful"), with
    // known false.
    QTest::newRow("mm unknown as typed") << "mm"
                                         << "zq"
                                         << "zq" << 1.0 << false;
    QTest::newRow("word cups") << "word"
                               << "Cups"
                               << "cup" << 1.0 << true;
    QTest::newRow("word tbsp.") << "word"
                                << "tbsp."
                                << "Tbs" << 1.0 << true;
    QTest::newRow("word T") << "word"
                            << "T"
                            << "Tbs" << 1.0 << true;
    QTest::newRow("word t") << "word"
                            << "t"
                            << "tsp" << 1.0 << true;
    QTest::newRow("word teaspoons") << "word"
                                    << "teaspoons"
                                    << "tsp" << 1.0 << true;
    QTest::newRow("word grams") << "word"
                                << "grams"
                                << "gram" << 1.0 << true;
    QTest::newRow("word litres") << "word"
                                 << "litres"
                                 << "liter" << 1.0 << true;
    QTest::newRow("word decilitre") << "word"
                                    << "decilitre"
                                    << "ml" << 100.0 << true;
    QTest::newRow("word cloves") << "word"
                                 << "Cloves"
                                 << "clove" << 1.0 << true;
    QTest::newRow("word stalks") << "word"
                                 << "stalks"
                                 << "stalk" << 1.0 << true;
    QTest::newRow("word leaves") << "word"
                                 << "leaves"
                                 << "leaf/leaves" << 1.0 << true;
    QTest::newRow("word dozen") << "word"
                                << "dozen"
                                << "doz" << 1.0 << true;
    QTest::newRow("word fluid ounces as typed") << "word"
                                                << "fl oz"
                                                << "fl oz" << 1.0 << false;
    QTest::newRow("word handful as typed") << "word"
                                           << " handful "
                                           << "handful" << 1.0 << false;
    QTest::newRow("leading cloves") << "leading"
                                    << "cloves"
                                    << "clove" << 1.0 << true;
    // "Cans" comes back unchanged yet known, unlike "cloves", which is mapped to "clove".
    QTest::newRow("leading cans as typed") << "leading"
                                           << "Cans"
                                           << "Cans" << 1.0 << true;
    // As a leading word, a single letter is not taken as a unit, unlike "t" in the word and code
    // rows.
    QTest::newRow("leading single letter") << "leading"
                                           << "t"
                                           << "" << 1.0 << false;
    QTest::newRow("leading no unit") << "leading"
                                     << "garlic"
                                     << "" << 1.0 << false;
}

void TestRecipeText::mapsUnits()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(QString, unit);
    QFETCH(double, factor);
    QFETCH(bool, known);
    // Any kind other than "mm" or "word" uses fromLeadingWord.
    const RecipeUnits::Mapping mapping = kind == QLatin1String("mm") ? RecipeUnits::fromMealMaster(text)
        : kind == QLatin1String("word")                              ? RecipeUnits::fromWord(text)
                                                                     : RecipeUnits::fromLeadingWord(text);
    QCOMPARE(mapping.unit, unit);
    QCOMPARE(mapping.factor, factor);
    QCOMPARE(mapping.known, known);
}

void TestRecipeText::editorUnitsMapOntoThemselves()
{
    // The editor lists 28 units. The first is not checked, and every other one must read back to
    // itself as a word, through its code when it has one, and otherwise as a leading word.
    const QStringList units = UnitKinds::editorUnits();
    QCOMPARE(units.size(), 28);
    for (const QString& unit : units.mid(1)) {
        QCOMPARE(RecipeUnits::fromWord(unit).unit, unit);
        QVERIFY2(RecipeUnits::fromWord(unit).known, qPrintable(unit));
        // An empty code means the unit has no code, so the leading-word reader is checked instead.
        const QString code = RecipeUnits::mealMasterCode(unit);
        if (!code.isEmpty())
            QCOMPARE(RecipeUnits::fromMealMaster(code).unit, unit);
        else
            QCOMPARE(RecipeUnits::fromLeadingWord(unit).unit, unit);
    }
}

// Every unit the readers give is one the editor lists, "fl oz" (which Combine Units adds up) or
// a measure word that adds up with nothing; a factor they apply is the one Combine Units uses.
void TestRecipeText::unitsAgreeWithTheProgramsUnits()
{
    const QStringList listed = UnitKinds::editorUnits();
    // "cl" is not an editor unit, which is why it maps to ml with a factor instead of to itself.
    QVERIFY(!listed.contains(QStringLiteral("cl")));
    int factors = 0;
    // Every mapping must be known and give a listed unit, "fl oz", or a unit whose Kind is None.
    // When a factor is applied and the typed text is a unit UnitKinds knows, its steps must equal
    // factor × the target's steps; for example, cl must be 10 × ml.
    const auto check = [&](const QString& text, const RecipeUnits::Mapping& mapping) {
        QVERIFY2(mapping.known, qPrintable(text));
        const UnitKinds::Size size = UnitKinds::of(mapping.unit);
        QVERIFY2(listed.contains(mapping.unit) || mapping.unit == QLatin1String("fl oz")
                || size.kind == UnitKinds::Kind::None,
            qPrintable(text + QLatin1String(" -> ") + mapping.unit));
        if (mapping.factor != 1 && UnitKinds::of(text).kind != UnitKinds::Kind::None) {
            ++factors;
            QCOMPARE(double(UnitKinds::of(text).steps), mapping.factor * double(size.steps));
        }
    };
    for (const QString& code : RecipeUnits::mealMasterCodes())
        check(code, RecipeUnits::fromMealMaster(code));
    // The length out-parameter says how much of the word fromLeadingPhrase used. Only when it used
    // the whole word is that mapping checked; otherwise fromWord's is.
    for (const QString& word : RecipeUnits::words()) {
        qsizetype length = 0;
        const RecipeUnits::Mapping phrase = RecipeUnits::fromLeadingPhrase(word, length);
        if (length == word.size())
            check(word, phrase);
        else
            check(word, RecipeUnits::fromWord(word));
    }
    QCOMPARE(factors, 4); // "cl" and "dl", as codes and as words
    // A spelled-out word must carry the same factor, worked out here from the steps of cl and ml.
    QCOMPARE(RecipeUnits::fromWord(QStringLiteral("centilitres")).factor,
        double(UnitKinds::of(QStringLiteral("cl")).steps) / UnitKinds::of(QStringLiteral("ml")).steps);
}

// No application object is created; nothing here needs one, unlike the import tests, which use the
// GUI-less main.
QTEST_APPLESS_MAIN(TestRecipeText)
#include "tst_recipetext.moc"
