// Recipes of web pages: free-text ingredient lines split into rows, and the JSON-LD recipe data
// of pages and JSON files read into recipes.
#include "IngredientLineSample.h"
#include "TestConfig.h"
#include "import/HtmlEntities.h"
#include "import/ImportPlan.h"
#include "import/IngredientLineParser.h"
#include "import/WebRecipeReader.h"

#include <QtTest>

namespace {

// Reads a fixture file whole from the directory named by VORELLO_IMPORT_FIXTURES. If the file
// cannot be opened, qFatal ends the run instead of returning empty bytes. Empty bytes would look
// like a page without a recipe and could let the "page without data" row pass for the wrong
// reason.
QByteArray fixture(const QString& name)
{
    // VORELLO_IMPORT_FIXTURES is pasted as a string literal, so the slash joins it at compile time
    // and only the file name is added at run time.
    QFile file(QStringLiteral(VORELLO_IMPORT_FIXTURES "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("fixture %s missing", qPrintable(name));
    return file.readAll();
}

// Each ingredient as "name|portion|unit|note|section@line".
QStringList rowsOf(const ImportedRecipe& recipe)
{
    // Empty fields stay visible as adjacent bars. For example, an egg line with no note reads
    // "eggs|4|ea||@4", so a value that lands in the wrong field shows up as a shifted column.
    QStringList rows;
    // The five text fields fill %1 to %5 in one arg() call, and the integer line number then fills
    // %6, the only placeholder left.
    for (const ImportedRecipe::Ingredient& i : recipe.ingredients)
        rows << QStringLiteral("%1|%2|%3|%4|%5@%6")
                    .arg(i.name, i.portion, i.unit, i.note, i.section)
                    .arg(i.line);
    return rows;
}

QStringList problemsOf(const ImportedRecipe& recipe)
{
    // Problems keep the order the reader reported them in, so comparisons against expected lists
    // are order-sensitive.
    QStringList problems;
    for (const ImportedRecipe::Problem& problem : recipe.problems)
        problems << QStringLiteral("%1: %2").arg(problem.line).arg(problem.text);
    return problems;
}

// The caller's address has a query string with '&', so the checks also show that the address is
// copied verbatim into the "Source: " line of the directions.
const QString Address = QStringLiteral("https://recipes.example.org/cake?id=7&x=1");

} // namespace

// Each slot ending in _data fills a table of rows, and Qt Test runs the slot of the same name once
// per row, reading the columns back with QFETCH.
class TestWebRecipe : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Table of free-text ingredient lines with the portion, unit, name and note expected from the
    // line parser, and whether it split the line at all.
    void splitsIngredientLines_data();
    void splitsIngredientLines();
    // Runs a large sample of real lines and fails only on misses that are not already listed as
    // known.
    void splitsMostOfARealisticSample();
    void decodesReferences_data();
    void decodesReferences();
    void readsRecipesOfPages_data();
    void readsRecipesOfPages();
    void readsOneRecipeInFull();
    void readsSectionsAndEntities();
    void saysWhenAPageHasNoRecipe_data();
    void saysWhenAPageHasNoRecipe();
    // Checks the reader's limits on ingredient count, nesting depth and unclosed script tags.
    void boundsWhatItReads();
    void readsServingsOfEveryForm();
    void readsGroupedListsAndLeavesOutEmptyRecipes();
    void plansWebRecipesWithoutLineNumbers_data();
    void plansWebRecipesWithoutLineNumbers();
};

void TestWebRecipe::splitsIngredientLines_data()
{
    // When "split" is false, the parser has kept the whole cleaned line as the name and left
    // portion, unit and note empty.
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("portion");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("note");
    QTest::addColumn<bool>("split");

    // Numbers
    QTest::newRow("integer") << "2 eggs"
                             << "2"
                             << "ea"
                             << "eggs"
                             << "" << true;
    // A point decimal keeps its text as written, and a plural unit word is normalised to its
    // singular short form, so "cups" becomes "cup".
    QTest::newRow("decimal") << "1.5 cups milk"
                             << "1.5"
                             << "cup"
                             << "milk"
                             << "" << true;
    // A comma decimal is rewritten with a point: "1,5" gives "1.5". Portions in every row use the
    // point whatever the page wrote.
    QTest::newRow("decimal comma") << "1,5 kg potatoes"
                                   << "1.5"
                                   << "kg"
                                   << "potatoes"
                                   << "" << true;
    // Mixed numbers are summed: 1 + 1/2 = 1.5. The rows below show the same sum when the parts are
    // joined by "and" or by a hyphen.
    QTest::newRow("mixed") << "1 1/2 cups sugar"
                           << "1.5"
                           << "cup"
                           << "sugar"
                           << "" << true;
    QTest::newRow("mixed with and") << "1 and 1/2 cups sugar"
                                    << "1.5"
                                    << "cup"
                                    << "sugar"
                                    << "" << true;
    QTest::newRow("hyphenated mixed") << "1-1/2 cups water"
                                      << "1.5"
                                      << "cup"
                                      << "water"
                                      << "" << true;
    QTest::newRow("fraction") << "3/4 cup water"
                              << "0.75"
                              << "cup"
                              << "water"
                              << "" << true;
    QTest::newRow("unicode spaced") << QString::fromUtf8("2 ½ cups all-purpose flour, sifted") << "2.5"
                                    << "cup"
                                    << "all-purpose flour"
                                    << "sifted" << true;
    QTest::newRow("unicode glued") << QString::fromUtf8("1½ tsp salt") << "1.5"
                                   << "tsp"
                                   << "salt"
                                   << "" << true;
    // The fraction-slash character divides like '/', and the result is written with two decimals:
    // 1/3 gives "0.33", not a longer repeating fraction.
    QTest::newRow("fraction slash") << QString::fromUtf8("1⁄3 cup oil") << "0.33"
                                    << "cup"
                                    << "oil"
                                    << "" << true;
    QTest::newRow("entity") << "&frac12; cup butter"
                            << "0.5"
                            << "cup"
                            << "butter"
                            << "" << true;
    // An entity glued to the whole number is decoded before the sum: "1&frac12;" gives 1 + 0.5 =
    // 1.5.
    QTest::newRow("entity glued") << "1&frac12; cups cream"
                                  << "1.5"
                                  << "cup"
                                  << "cream"
                                  << "" << true;
    QTest::newRow("number word") << "two carrots"
                                 << "2"
                                 << "ea"
                                 << "carrots"
                                 << "" << true;
    // Number words are read regardless of capital letters, and a comma starts the note.
    QTest::newRow("number word twelve") << "Twelve cloves garlic, peeled"
                                        << "12"
                                        << "clove"
                                        << "garlic"
                                        << "peeled" << true;
    // A leading "about" leaves the portion alone and moves to the note.
    QTest::newRow("about") << "about 2 cups flour"
                           << "2"
                           << "cup"
                           << "flour"
                           << "about" << true;

    // Ranges: the larger, and the range in the note
    QTest::newRow("range") << "2-3 carrots"
                           << "3"
                           << "ea"
                           << "carrots"
                           << "2-3" << true;
    // For a range, the portion is the larger end and the note holds both ends joined by a plain
    // hyphen. Here "2 to 3" gives portion 3 and note "2-3". The rows after show that "or", an en
    // dash and spelled-out numbers give the same note form.
    QTest::newRow("range to") << "2 to 3 tablespoons honey"
                              << "3"
                              << "Tbs"
                              << "honey"
                              << "2-3" << true;
    QTest::newRow("range or") << "2 or 3 bay leaves"
                              << "3"
                              << "ea"
                              << "bay leaves"
                              << "2-3" << true;
    QTest::newRow("range en dash") << QString::fromUtf8("2–3 cups broth") << "3"
                                   << "cup"
                                   << "broth"
                                   << "2-3" << true;
    // A space before the dash still forms a range: "1 -2" gives portion 2 and note "1-2", not a
    // negative number.
    QTest::newRow("range dash before") << "1 -2 jalapenos"
                                       << "2"
                                       << "ea"
                                       << "jalapenos"
                                       << "1-2" << true;
    QTest::newRow("range of words") << "two to three limes"
                                    << "3"
                                    << "ea"
                                    << "limes"
                                    << "2-3" << true;

    // Units in their spellings
    QTest::newRow("cup c.") << "1 c. sugar"
                            << "1"
                            << "cup"
                            << "sugar"
                            << "" << true;
    QTest::newRow("tablespoon") << "1 tablespoon vinegar"
                                << "1"
                                << "Tbs"
                                << "vinegar"
                                << "" << true;
    QTest::newRow("Tbsp.") << "2 Tbsp. olive oil"
                           << "2"
                           << "Tbs"
                           << "olive oil"
                           << "" << true;
    // Case decides between the single-letter units. Capital "T" maps to "Tbs" here, and lower-case
    // "t" maps to "tsp" a few rows below.
    QTest::newRow("T") << "1 T butter"
                       << "1"
                       << "Tbs"
                       << "butter"
                       << "" << true;
    QTest::newRow("teaspoon") << "2 teaspoons cumin"
                              << "2"
                              << "tsp"
                              << "cumin"
                              << "" << true;
    QTest::newRow("tsp") << "1/4 tsp nutmeg"
                         << "0.25"
                         << "tsp"
                         << "nutmeg"
                         << "" << true;
    QTest::newRow("t") << "1 t vanilla"
                       << "1"
                       << "tsp"
                       << "vanilla"
                       << "" << true;
    QTest::newRow("grams") << "500 grams flour"
                           << "500"
                           << "gram"
                           << "flour"
                           << "" << true;
    // A unit glued to its number is split off: "500g" gives portion 500 and unit "gram".
    QTest::newRow("g glued") << "500g flour"
                             << "500"
                             << "gram"
                             << "flour"
                             << "" << true;
    QTest::newRow("kilogram") << "1 kilogram potatoes"
                              << "1"
                              << "kg"
                              << "potatoes"
                              << "" << true;
    QTest::newRow("kg") << "2kg lamb shoulder"
                        << "2"
                        << "kg"
                        << "lamb shoulder"
                        << "" << true;
    QTest::newRow("milliliter") << "100 milliliters cream"
                                << "100"
                                << "ml"
                                << "cream"
                                << "" << true;
    QTest::newRow("mL") << "250 mL milk"
                        << "250"
                        << "ml"
                        << "milk"
                        << "" << true;
    QTest::newRow("litre") << "1 litre stock"
                           << "1"
                           << "liter"
                           << "stock"
                           << "" << true;
    QTest::newRow("l") << "2 l water"
                       << "2"
                       << "liter"
                       << "water"
                       << "" << true;
    QTest::newRow("ounce") << "8 ounces cream cheese"
                           << "8"
                           << "oz"
                           << "cream cheese"
                           << "" << true;
    QTest::newRow("oz") << "4 oz. dark chocolate"
                        << "4"
                        << "oz"
                        << "dark chocolate"
                        << "" << true;
    // The two-word unit "fl oz" is kept whole, so the word "oz" inside it is not taken as the
    // ounce unit.
    QTest::newRow("fluid ounce") << "2 fl oz rum"
                                 << "2"
                                 << "fl oz"
                                 << "rum"
                                 << "" << true;
    QTest::newRow("pound") << "1 pound ground beef"
                           << "1"
                           << "lb"
                           << "ground beef"
                           << "" << true;
    QTest::newRow("lbs") << "3 lbs potatoes"
                         << "3"
                         << "lb"
                         << "potatoes"
                         << "" << true;
    QTest::newRow("lb.") << "1 lb. bacon"
                         << "1"
                         << "lb"
                         << "bacon"
                         << "" << true;
    QTest::newRow("pint") << "1 pint cherry tomatoes"
                          << "1"
                          << "pt"
                          << "cherry tomatoes"
                          << "" << true;
    QTest::newRow("quart") << "2 quarts chicken stock"
                           << "2"
                           << "qt"
                           << "chicken stock"
                           << "" << true;
    QTest::newRow("gallon") << "1 gallon water"
                            << "1"
                            << "gal"
                            << "water"
                            << "" << true;
    QTest::newRow("pinch") << "1 pinch salt"
                           << "1"
                           << "pinch"
                           << "salt"
                           << "" << true;
    // With no number, "a pinch of" and "Pinch of" stand for one pinch, and the "of" does not reach
    // the name.
    QTest::newRow("a pinch of") << "a pinch of cayenne"
                                << "1"
                                << "pinch"
                                << "cayenne"
                                << "" << true;
    QTest::newRow("Pinch of") << "Pinch of saffron"
                              << "1"
                              << "pinch"
                              << "saffron"
                              << "" << true;
    QTest::newRow("dash") << "2 dashes hot sauce"
                          << "2"
                          << "dash"
                          << "hot sauce"
                          << "" << true;
    QTest::newRow("clove") << "3 cloves garlic, minced"
                           << "3"
                           << "clove"
                           << "garlic"
                           << "minced" << true;
    QTest::newRow("slice") << "4 slices bacon"
                           << "4"
                           << "slice"
                           << "bacon"
                           << "" << true;
    QTest::newRow("stalk") << "2 stalks celery, diced"
                           << "2"
                           << "stalk"
                           << "celery"
                           << "diced" << true;
    QTest::newRow("bunch") << "1 bunch cilantro"
                           << "1"
                           << "bunch"
                           << "cilantro"
                           << "" << true;
    QTest::newRow("can") << "1 can coconut milk"
                         << "1"
                         << "can"
                         << "coconut milk"
                         << "" << true;
    QTest::newRow("package") << "1 package cream cheese"
                             << "1"
                             << "package"
                             << "cream cheese"
                             << "" << true;
    // An "of" directly after the unit is dropped, so the name starts at "flour".
    QTest::newRow("of after unit") << "2 cups of flour"
                                   << "2"
                                   << "cup"
                                   << "flour"
                                   << "" << true;
    // A measure word between the number and the unit goes to the note, and the unit behind it is
    // still recognised.
    QTest::newRow("measure word") << "2 heaping tablespoons cocoa"
                                  << "2"
                                  << "Tbs"
                                  << "cocoa"
                                  << "heaping" << true;
    // A unit word with nothing after it becomes the name, and the unit falls back to "ea". So "4
    // cloves" names cloves rather than measuring an empty ingredient.
    QTest::newRow("measure alone") << "4 cloves"
                                   << "4"
                                   << "ea"
                                   << "cloves"
                                   << "" << true;

    // Sizes and comments
    QTest::newRow("size with the name") << "1 large onion"
                                        << "1"
                                        << "ea"
                                        << "large onion"
                                        << "" << true;
    // The first comma ends the name; everything after it becomes the note.
    QTest::newRow("comma") << "1 red onion, finely chopped"
                           << "1"
                           << "ea"
                           << "red onion"
                           << "finely chopped" << true;
    // Parentheses inside the comment are not treated as a separate size; the whole comment stays
    // in the note.
    QTest::newRow("comment with parentheses") << "1 onion, diced (about 1 cup)"
                                              << "1"
                                              << "ea"
                                              << "onion"
                                              << "diced (about 1 cup)" << true;
    // A bracketed size before a container word goes to the note without its brackets, and the
    // container becomes the unit.
    QTest::newRow("size of a can") << "1 (14 oz) can tomatoes"
                                   << "1"
                                   << "can"
                                   << "tomatoes"
                                   << "14 oz" << true;
    // The container is kept as written ("cans", not normalised to a singular). The bracketed size
    // and the trailing comment are both in the note, joined by "; " in the order they appear.
    QTest::newRow("hyphenated size") << "2 (15-ounce) cans black beans, drained and rinsed"
                                     << "2"
                                     << "cans"
                                     << "black beans"
                                     << "15-ounce; drained and rinsed" << true;
    QTest::newRow("size unbracketed") << "2 15-ounce cans chickpeas"
                                      << "2"
                                      << "cans"
                                      << "chickpeas"
                                      << "15-ounce" << true;
    // With a container word after "2 x 400g", the count stays 2, the container is the unit and the
    // per-item size goes to the note.
    QTest::newRow("times size") << "2 x 400g tins chopped tomatoes"
                                << "2"
                                << "tins"
                                << "chopped tomatoes"
                                << "400g" << true;
    // With no container word, the product is taken instead: 2 × 400 g gives portion 800 and unit
    // "gram", with an empty note.
    QTest::newRow("times amount") << "2 x 400g chopped tomatoes"
                                  << "800"
                                  << "gram"
                                  << "chopped tomatoes"
                                  << "" << true;
    QTest::newRow("length of a piece") << "1 2-inch piece ginger"
                                       << "1"
                                       << "piece"
                                       << "ginger"
                                       << "2-inch" << true;
    // A bracketed metric amount after the unit is kept in the note; the first unit ("cup") wins.
    QTest::newRow("metric in parentheses") << "1/2 cup (120 ml) milk"
                                           << "0.5"
                                           << "cup"
                                           << "milk"
                                           << "120 ml" << true;
    // With a slash, the amount before it is used and the other-unit amount goes to the note,
    // whether or not the slash has spaces around it.
    QTest::newRow("other unit after slash") << "200g/7oz caster sugar"
                                            << "200"
                                            << "gram"
                                            << "caster sugar"
                                            << "7oz" << true;
    QTest::newRow("other unit spaced slash") << "100 g / 3.5 oz butter"
                                             << "100"
                                             << "gram"
                                             << "butter"
                                             << "3.5 oz" << true;
    QTest::newRow("two comments") << "2 tablespoons butter, melted and cooled"
                                  << "2"
                                  << "Tbs"
                                  << "butter"
                                  << "melted and cooled" << true;
    // Here the comma after "boneless" does not end the name. Only the last comma does, because
    // "skinless chicken thighs" still belongs to the ingredient, so only "cubed" reaches the note.
    QTest::newRow("boneless, skinless") << "1 1/2 pounds boneless, skinless chicken thighs, cubed"
                                        << "1.5"
                                        << "lb"
                                        << "boneless, skinless chicken thighs"
                                        << "cubed" << true;
    // A spaced hyphen after the name starts the note, like a comma does.
    QTest::newRow("dash comment") << "3 carrots - peeled"
                                  << "3"
                                  << "ea"
                                  << "carrots"
                                  << "peeled" << true;
    // When a range and a comment both apply, the note lists the range first, then the comment,
    // joined by "; ".
    QTest::newRow("range and comment") << "2-3 cloves garlic, crushed"
                                       << "3"
                                       << "clove"
                                       << "garlic"
                                       << "2-3; crushed" << true;

    // No quantity: a line of its own, not a failure
    QTest::newRow("to taste") << "salt and pepper to taste"
                              << ""
                              << ""
                              << "salt and pepper"
                              << "to taste" << true;
    // Without a quantity the line is still split (split stays true). The portion and unit stay
    // empty, and "to taste" becomes the note with the comma before it dropped.
    QTest::newRow("comma to taste") << "Kosher salt, to taste"
                                    << ""
                                    << ""
                                    << "Kosher salt"
                                    << "to taste" << true;
    QTest::newRow("for garnish") << "fresh parsley for garnish"
                                 << ""
                                 << ""
                                 << "fresh parsley"
                                 << "for garnish" << true;
    // A number that does not start the line is not read as the portion, so the whole line is the
    // name and the split still counts as done.
    QTest::newRow("words only") << "Juice of 1 lemon"
                                << ""
                                << ""
                                << "Juice of 1 lemon"
                                << "" << true;
    // A trailing "(optional)" becomes the note without its parentheses.
    QTest::newRow("optional") << "1/4 tsp chili flakes (optional)"
                              << "0.25"
                              << "tsp"
                              << "chili flakes"
                              << "optional" << true;

    // Pages' oddities
    QTest::newRow("checkbox") << QString::fromUtf8("▢ 2 cups rice") << "2"
                              << "cup"
                              << "rice"
                              << "" << true;
    // Bullets and checkbox marks before the number are dropped before parsing.
    QTest::newRow("bullet") << QString::fromUtf8("• 1 lemon") << "1"
                            << "ea"
                            << "lemon"
                            << "" << true;
    QTest::newRow("dash bullet") << "- 3 eggs"
                                 << "3"
                                 << "ea"
                                 << "eggs"
                                 << "" << true;
    // Non-breaking spaces, written as characters or as "&nbsp;", separate words like plain spaces.
    QTest::newRow("non-breaking spaces") << QString::fromUtf8("1\u00a0cup\u00a0sugar") << "1"
                                         << "cup"
                                         << "sugar"
                                         << "" << true;
    QTest::newRow("nbsp entity") << "1&nbsp;cup sugar"
                                 << "1"
                                 << "cup"
                                 << "sugar"
                                 << "" << true;
    // Markup tags are removed before parsing, so the bold wrapper does not split "1 cup" from the
    // rest.
    QTest::newRow("markup") << "<strong>1 cup</strong> sugar"
                            << "1"
                            << "cup"
                            << "sugar"
                            << "" << true;
    // Entities are decoded in the name too, so the name keeps a plain "&".
    QTest::newRow("entity in the name") << "2 cups mac &amp; cheese"
                                        << "2"
                                        << "cup"
                                        << "mac & cheese"
                                        << "" << true;

    // Lines that cannot be one row keep their whole text
    QTest::newRow("added") << "1 cup + 2 tbsp flour"
                           << ""
                           << ""
                           << "1 cup + 2 tbsp flour"
                           << "" << false;
    // Two amounts added together cannot become one row, so split is false and the whole line is
    // kept as the name. The "plus" and "and" rows below follow the same rule.
    QTest::newRow("plus") << "1 cup plus 2 tablespoons sugar"
                          << ""
                          << ""
                          << "1 cup plus 2 tablespoons sugar"
                          << "" << false;
    QTest::newRow("and a measure") << "1 cup and 2 tablespoons milk"
                                   << ""
                                   << ""
                                   << "1 cup and 2 tablespoons milk"
                                   << "" << false;
    // A fraction with a zero denominator cannot be computed, so the line is kept unsplit instead
    // of giving an infinite or empty portion.
    QTest::newRow("unreadable") << "1/0 cup sugar"
                                << ""
                                << ""
                                << "1/0 cup sugar"
                                << "" << false;
    // A number this long is rejected rather than stored as a portion, and the line stays whole.
    QTest::newRow("huge") << "99999999999999 eggs"
                          << ""
                          << ""
                          << "99999999999999 eggs"
                          << "" << false;
    // A number with no name after it does not make a row.
    QTest::newRow("number alone") << "3"
                                  << ""
                                  << ""
                                  << "3"
                                  << "" << false;
    // Even unsplit lines are cleaned first: the checkbox is gone and "&nbsp;" has become a plain
    // space in the kept text.
    QTest::newRow("cleaned whole") << QString::fromUtf8("▢ 1 cup&nbsp;+ 1 tbsp flour") << ""
                                   << ""
                                   << "1 cup + 1 tbsp flour"
                                   << "" << false;
}

// For each table row, the parser's four fields and split flag must all equal the expected values.
// The first differing field stops the row and is reported.
void TestWebRecipe::splitsIngredientLines()
{
    QFETCH(QString, line);
    QFETCH(QString, portion);
    QFETCH(QString, unit);
    QFETCH(QString, name);
    QFETCH(QString, note);
    QFETCH(bool, split);
    // parse() takes the raw page text of one line, so bullets, markup and entities in the rows
    // reach it unchanged.
    const IngredientLineParser::Result result = IngredientLineParser::parse(line);
    QCOMPARE(result.ingredient.name, name);
    QCOMPARE(result.ingredient.portion, portion);
    QCOMPARE(result.ingredient.unit, unit);
    QCOMPARE(result.ingredient.note, note);
    QCOMPARE(result.split, split);
}

// Lines as recipe sites write them, each with the portion, unit and name a careful cook would
// type. The lines still read wrong are listed: any other miss fails, so no new one goes unseen;
// a listed line read right is told, to be taken off the list.
void TestWebRecipe::splitsMostOfARealisticSample()
{
    // Known misses are matched against the raw sample lines. Any miss outside this set fails the
    // check below.
    const QSet<QString> knownMisses {
        QStringLiteral("2 x 150g salmon fillets"),
        QStringLiteral("2 Msp. Muskat"),
    };
    // The sample file holds lines with the expected portion, unit and name. read() counts how many
    // the parser gets right and lists the others.
    const IngredientLineSample sample
        = IngredientLineSample::read(QStringLiteral("web-ingredient-lines.txt"));
    // A file that fails to parse is rejected first, so a broken sample cannot pass with zero
    // misses.
    QVERIFY(sample.wellFormed);
    // Requiring at least 300 lines keeps a truncated sample file from passing on a handful of easy
    // lines.
    QVERIFY(sample.total >= 300);
    // share() gives the percentage that is printed with one decimal; it is reported for
    // information, not checked.
    qInfo("web ingredient lines right: %d of %d (%.1f%%)", sample.right, sample.total, sample.share());
    QStringList newMisses;
    // missedLines and misses are read at the same index, so the check relies on read() filling
    // them in step. The raw line is used for the lookup, and the message at the same index for the
    // report.
    for (qsizetype i = 0; i < sample.missedLines.size(); ++i) {
        if (!knownMisses.contains(sample.missedLines.at(i)))
            newMisses << sample.misses.at(i);
    }
    // A listed line that now reads right only prints a notice and does not fail, so the list can
    // be shortened later.
    for (const QString& line : knownMisses) {
        if (!sample.missedLines.contains(line))
            qInfo("now read right, take it off the list: %s", qPrintable(line));
    }
    // All new misses are reported together, one per line, rather than stopping at the first.
    QVERIFY2(
        newMisses.isEmpty(), qPrintable(QStringLiteral("new misses:\n") + newMisses.join(QLatin1Char('\n'))));
}

void TestWebRecipe::decodesReferences_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("decoded");
    // Named references for markup characters are decoded, including the quotation mark.
    QTest::newRow("markup") << "Mac &amp; Cheese &lt;3 &quot;hot&quot;"
                            << "Mac & Cheese <3 \"hot\"";
    // Decimal and hexadecimal references are both read, and the hex marker works as "x" or "X".
    QTest::newRow("numeric") << "Mom&#39;s &#x2019;best&#X2019;" << QString::fromUtf8("Mom's ’best’");
    QTest::newRow("fractions and letters")
        << "&frac12; cr&egrave;me br&ucirc;l&eacute;e" << QString::fromUtf8("½ crème brûlée");
    // Text escaped twice is decoded through both layers: "&amp;frac12;" ends as "½" and
    // "&amp;amp;" ends as "&".
    QTest::newRow("twice escaped") << "1&amp;frac12; cups &amp;amp; more"
                                   << QString::fromUtf8("1½ cups & more");
    // A reference numbered 150 yields an en dash rather than a control character.
    QTest::newRow("old numbering") << "1&#150;2" << QString::fromUtf8("1–2");
    // Unknown names, zero, a surrogate code, an out-of-range number and a bare ampersand are all
    // left exactly as written; none of them raises an error.
    QTest::newRow("not references") << "AT&T &unknown; &#0; &#xD800; &#99999999; & ;"
                                    << "AT&T &unknown; &#0; &#xD800; &#99999999; & ;";
}

void TestWebRecipe::decodesReferences()
{
    QFETCH(QString, text);
    QFETCH(QString, decoded);
    QCOMPARE(HtmlEntities::decode(text), decoded);
}

// Where pages keep their recipes: the titles found, in order.
void TestWebRecipe::readsRecipesOfPages_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QStringList>("servings");
    // A page with one recipe block is read into exactly one recipe.
    QTest::newRow("one recipe") << "web-one-recipe.html" << QStringList { "Lemon Drizzle Cake" }
                                << QStringList { "8" };
    // Recipes nested in a "@graph" list are found.
    QTest::newRow("graph") << "web-graph.html" << QStringList { "Weeknight Chili" } << QStringList { "4" };
    // A yield given as text, like "12 pancakes", is kept as written, while a bare count is kept as
    // the number alone.
    QTest::newRow("array of two") << "web-two-recipes.html" << QStringList { "Pancakes", "Waffles" }
                                  << QStringList { "12 pancakes", "6" };
    QTest::newRow("item list") << "web-item-list.html" << QStringList { "Tomato Soup", "Grilled Cheese" }
                               << QStringList { "4", "2" };
    // A block that is not valid JSON is skipped, and a valid recipe block on the same page is
    // still read.
    QTest::newRow("malformed block beside a good one")
        << "web-malformed.html" << QStringList { "Banana Bread" } << QStringList { "1 loaf" };
    // The reader also takes a bare JSON file with no HTML around it. The second recipe there has
    // no yield, so its servings are empty.
    QTest::newRow("json file") << "web-recipe.json" << QStringList { "Green Salad", "Green Salad Dressing" }
                               << QStringList { "2", "" };
}

// On success the message is empty. Every recipe ends its directions with a "Source: " line naming
// the caller's address, and every recipe has at least one ingredient.
void TestWebRecipe::readsRecipesOfPages()
{
    QFETCH(QString, file);
    QFETCH(QStringList, titles);
    QFETCH(QStringList, servings);
    // The fixture bytes and the caller's address are passed in, and the address is what the Source
    // line must carry.
    const WebRecipeReader::Result result = WebRecipeReader::read(fixture(file), Address);
    QCOMPARE(result.message, QString());
    QStringList readTitles;
    QStringList readServings;
    for (const ImportedRecipe& recipe : result.recipes) {
        readTitles << recipe.title;
        readServings << recipe.servings;
        // A recipe without directions of its own has the Source line as its whole text, with no
        // leading line break.
        QVERIFY(recipe.directions.endsWith(QStringLiteral("\nSource: ") + Address)
            || recipe.directions == QStringLiteral("Source: ") + Address);
        QVERIFY(!recipe.ingredients.isEmpty());
    }
    QCOMPARE(readTitles, titles);
    QCOMPARE(readServings, servings);
}

void TestWebRecipe::readsOneRecipeInFull()
{
    // Reads the single-recipe page and checks every field the import keeps.
    const WebRecipeReader::Result result = WebRecipeReader::read(fixture("web-one-recipe.html"), Address);
    QCOMPARE(result.recipes.size(), 1);
    const ImportedRecipe& recipe = result.recipes.at(0);
    // Categories are kept in the page's order.
    QCOMPARE(recipe.categories, QStringList({ "Dessert", "Cake", "Baking" }));
    // Rows are numbered from 1 in list order. The line that could not be split keeps its whole
    // text as the name and leaves every other field empty.
    QCOMPARE(rowsOf(recipe),
        QStringList({ "self-raising flour|225|gram||@1", "butter|225|gram|softened|@2",
            "caster sugar|225|gram||@3", "eggs|4|ea||@4", "lemon|1|ea|zested|@5",
            "1 cup + 2 tbsp icing sugar||||@6", "lemon juice|2|Tbs||@7" }));
    QCOMPARE(problemsOf(recipe),
        QStringList(
            { "0: The ingredient \"1 cup + 2 tbsp icing sugar\" could not be split into portion, unit "
              "and name." }));
    // The instruction steps are joined with line breaks, and the Source line comes after the last
    // step.
    QCOMPARE(recipe.directions,
        QStringLiteral("Heat the oven to 180C.\nBeat the butter & sugar, then add the eggs.\nBake for 45 "
                       "minutes.\nSource: ")
            + Address);

    // Without an address from the caller, the recipe's own address is kept.
    const WebRecipeReader::Result own = WebRecipeReader::read(fixture("web-one-recipe.html"), QString());
    // With an empty address from the caller, the Source line takes the recipe's own address from
    // the page data instead.
    QVERIFY(own.recipes.at(0).directions.endsWith(
        QStringLiteral("\nSource: https://bakes.example.com/lemon-drizzle")));
}

// HowToSection instructions, ingredient headings, entities everywhere, @type as an array, yields
// as an array and a number.
void TestWebRecipe::readsSectionsAndEntities()
{
    // The sections page holds two recipes, read in page order.
    const WebRecipeReader::Result result = WebRecipeReader::read(fixture("web-sections.html"), Address);
    QCOMPARE(result.recipes.size(), 2);
    const ImportedRecipe& pie = result.recipes.at(0);
    // Entities in the title are decoded.
    QCOMPARE(pie.title, QString::fromUtf8("Grandma’s Apple & Pear Pie"));
    QCOMPARE(pie.servings, QStringLiteral("8"));
    QCOMPARE(pie.categories, QStringList({ "Dessert", "Pie" }));
    // In this page the first group's heading is "Crust" and the second's is "For the filling", and
    // each ingredient carries its group in the section field. Row numbers skip 1 and 5, where the
    // headings stand. "crème fraîche" has no quantity and is kept as a name only, with its
    // entities decoded.
    QCOMPARE(rowsOf(pie),
        QStringList({ "all-purpose flour|2.5|cup||Crust@2", "cold butter|1|cup|cubed|Crust@3",
            "ice water|6|Tbs|4-6|Crust@4", "apples|4|ea|peeled & sliced|For the filling@6",
            "pears|2|ea||For the filling@7", "sugar|0.75|cup||For the filling@8",
            QString::fromUtf8("crème fraîche||||For the filling@9") }));
    // HowToSection names become their own lines in the directions, ahead of their steps.
    QCOMPARE(pie.directions,
        QStringLiteral("Crust\nMix the flour and butter.\nAdd the water; chill 1 hour.\nFilling\nToss the "
                       "fruit with sugar.\nBake at 375°F for 50 minutes.\nSource: ")
            + Address);
    // Every ingredient here split, and headings do not count as unsplit lines, so no problems are
    // recorded.
    QVERIFY(pie.problems.isEmpty());

    // The second recipe on the page.
    const ImportedRecipe& tea = result.recipes.at(1);
    QCOMPARE(tea.title, QStringLiteral("Iced Tea"));
    // The yield here is given as a number; it still comes back as the text "6".
    QCOMPARE(tea.servings, QStringLiteral("6"));
    QCOMPARE(tea.directions, QStringLiteral("Steep the tea.\nPour over ice & serve.\nSource: ") + Address);
}

void TestWebRecipe::saysWhenAPageHasNoRecipe_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    // Every case that finds no recipe data gets the same message.
    const QString none = QStringLiteral("No recipe found on this page");
    QTest::newRow("page without data") << fixture("web-no-recipe.html") << none;
    // Empty input gives the no-recipe message rather than an error or a crash.
    QTest::newRow("empty") << QByteArray() << none;
    // JSON whose type is not Recipe is not taken as a recipe.
    QTest::newRow("json of something else") << QByteArray(R"({"@type": "Article", "name": "News"})") << none;
    // JSON cut off mid-object is treated like a page without data.
    QTest::newRow("broken json") << QByteArray(R"({"@type": "Recipe", "name": )") << none;
    // Only scripts of the JSON-LD type are read. A JavaScript object literal that looks like a
    // recipe is ignored.
    QTest::newRow("script not json-ld")
        << QByteArray(R"(<script type="text/javascript">var r = {"@type": "Recipe"};</script>)") << none;
    // When recipes are found but none lists ingredients, a different message says so, and no
    // recipe is returned.
    QTest::newRow("recipes without ingredients") << fixture(
        "web-no-ingredients.html") << QStringLiteral("The recipe on this page lists no ingredients");
}

// Each no-recipe case must return no recipes together with exactly the expected message.
void TestWebRecipe::saysWhenAPageHasNoRecipe()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    const WebRecipeReader::Result result = WebRecipeReader::read(bytes, Address);
    QVERIFY(result.recipes.isEmpty());
    QCOMPARE(result.message, message);
}

// Hostile pages: more ingredients than an item holds, deep nesting, an unclosed script tag.
void TestWebRecipe::boundsWhatItReads()
{
    QJsonArray lines;
    // Builds IngredientLimit + 5 distinct lines, "1 g flour" to "1005 g flour" if the limit is
    // 1000, so the overflow is exactly five.
    for (int i = 0; i < ImportedRecipe::IngredientLimit + 5; ++i)
        lines.append(QStringLiteral("%1 g flour").arg(i + 1));
    QJsonObject recipe { { "@type", "Recipe" }, { "name", "Huge" }, { "recipeIngredient", lines } };
    // The type attribute here has no quotes and is still read as a JSON-LD script.
    const QByteArray page = "<script type=application/ld+json>"
        + QJsonDocument(recipe).toJson(QJsonDocument::Compact) + "</script>";
    const WebRecipeReader::Result huge = WebRecipeReader::read(page, Address);
    QCOMPARE(huge.recipes.size(), 1);
    QCOMPARE(huge.recipes.at(0).ingredients.size(), ImportedRecipe::IngredientLimit);
    QCOMPARE(problemsOf(huge.recipes.at(0)),
        QStringList({ "0: 5 more ingredients were left out: a menu item holds at most 1000." }));

    // The recipe is wrapped in 200 nested "@graph" arrays. The expected empty result shows that
    // the reader stops at some nesting depth below that.
    QByteArray deep = R"({"@type": "Recipe", "name": "Deep", "recipeIngredient": ["1 egg"]})";
    for (int i = 0; i < 200; ++i)
        deep = R"({"@graph": [)" + deep + "]}";
    // Only the absence of recipes is checked here; the message is not compared.
    QVERIFY(WebRecipeReader::read(deep, Address).recipes.isEmpty());

    // A script with no closing tag is read to the end of the input, and the recipe inside is still
    // found.
    const WebRecipeReader::Result unclosed = WebRecipeReader::read(
        R"(<script type="application/ld+json">{"@type": "Recipe", "name": "Open", "recipeIngredient": "1 egg"})",
        Address);
    QCOMPARE(unclosed.recipes.size(), 1);
    QCOMPARE(unclosed.recipes.at(0).title, QStringLiteral("Open"));
}

// Yields as pages publish them, through the reader and the import plan into Feeds.
void TestWebRecipe::readsServingsOfEveryForm()
{
    int total = 0;
    int right = 0;
    QStringList misses;
    // Each fixture line holds a raw JSON yield value, a tab, and the Feeds text the import plan
    // should produce from it.
    for (const QString& line :
        QString::fromUtf8(fixture(QStringLiteral("web-yields.txt"))).split(QLatin1Char('\n'))) {
        // Blank lines and lines starting with '#' are skipped and not counted.
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        // A line without exactly one tab fails at once, so a malformed fixture line cannot be
        // counted as a miss.
        QCOMPARE(fields.size(), 2);
        // The yield is spliced in as raw JSON, so one fixture can try strings, numbers, arrays and
        // other forms in the same recipe.
        const QByteArray page
            = QByteArray(R"(<script type="application/ld+json">{"@type": "Recipe", "name": "Stew", )")
            + R"("recipeIngredient": ["1 cup beans"], "recipeYield": )" + fields.at(0).toUtf8()
            + "}</script>";
        const WebRecipeReader::Result result = WebRecipeReader::read(page, Address);
        QCOMPARE(result.recipes.size(), 1);
        // The recipe is paired with the address and planned with an empty second argument. The
        // Feeds text comes out of the plan, not out of the reader.
        const ImportPlan plan = ImportPlan::make({ { result.recipes.at(0), Address } }, {});
        ++total;
        // Misses are collected instead of failing at once, so one run lists every yield form read
        // wrong.
        if (plan.recipes.at(0).feeds == fields.at(1))
            ++right;
        else
            misses << QStringLiteral("%1 -> \"%2\"").arg(fields.at(0), plan.recipes.at(0).feeds);
    }
    qInfo("servings read right: %d of %d", right, total);
    QVERIFY2(misses.isEmpty(), qPrintable(misses.join(QLatin1Char('\n'))));
}

// Ingredients in arrays of groups and in named sections, in a @graph beside a second Recipe
// block of the same name that has none (a rating), and a block of another kind named Recipe.
void TestWebRecipe::readsGroupedListsAndLeavesOutEmptyRecipes()
{
    // Of the Recipe blocks on this page, only the one with ingredients is returned.
    const WebRecipeReader::Result result = WebRecipeReader::read(fixture("web-grouped.html"), Address);
    QCOMPARE(result.recipes.size(), 1);
    const ImportedRecipe& buns = result.recipes.at(0);
    QCOMPARE(buns.title, QStringLiteral("Cinnamon Buns with Glaze"));
    // The yield keeps its words, "12 buns", as servings.
    QCOMPARE(buns.servings, QStringLiteral("12 buns"));
    QStringList rows;
    // These rows put portion, unit, name and section in that order, without line numbers, unlike
    // rowsOf.
    for (const ImportedRecipe::Ingredient& i : buns.ingredients)
        rows << QStringLiteral("%1|%2|%3|%4").arg(i.portion, i.unit, i.name, i.section);
    // Ingredients before the first named group have an empty section, and later groups give their
    // names as sections.
    QCOMPARE(rows,
        QStringList({ "500|gram|strong white flour|", "7|gram|instant yeast|", "250|ml|warm milk|",
            "75|gram|soft butter|For the filling", "2|Tbs|ground cinnamon|For the filling",
            "100|gram|icing sugar|For the glaze", "1|Tbs|milk|For the glaze" }));
    QVERIFY(buns.problems.isEmpty());
    QCOMPARE(
        buns.directions, QStringLiteral("Make the dough.\nRoll, fill, bake and glaze.\nSource: ") + Address);
}

// What the import makes of web recipes: remarks without line numbers, a name in plain letters
// for a title in any script with the title kept as the note's first line, and the address as
// the note's last line, after the ingredient notes.
void TestWebRecipe::plansWebRecipesWithoutLineNumbers_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("feeds");
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("remarks");
    // The fixture is read once and shared by the two rows that use it.
    const QByteArray scripts = fixture("web-other-scripts.html");
    // The plan turns this title into a name in plain letters, as expected. The original title
    // becomes the note's first line, followed by the directions. After a blank line come the
    // ingredient notes, where the garlic range "2-3" is carried as "- garlic: 2-3", and the Source
    // line comes last.
    QTest::newRow("chinese title, ingredient note")
        << scripts << "Fan Jia Ji Rou Nong Qing Ju Fan Liang Ren Fen"
        << "2"
        << QString::fromUtf8(
               "番茄鸡肉浓情焗饭【两人份】\n番茄切块。\n\nIngredient notes:\n- garlic: 2-3\nSource: ")
            + Address
        << "";
    // Letters with diacritics are reduced to plain letters in the name, while the note keeps the
    // title as written.
    QTest::newRow("turkish title") << scripts << "Firinda Kofte Toplari"
                                   << "4" << QString::fromUtf8("Fırında Köfte Topları\nSource: ") + Address
                                   << "";
    // Without a title the name falls back to the file name given as the source path, "Page". The
    // remarks name that fallback, the empty Feeds and the unsplit ingredient, with no "0: " line
    // prefix.
    QTest::newRow("no title")
        << QByteArray(R"(<script type="application/ld+json">{"@type": "Recipe", "recipeIngredient": )"
                      R"(["1 cup + 2 tbsp sugar"]}</script>)")
        << "Page"
        << "" << QStringLiteral("Source: ") + Address
        << "No title; named after the file. No servings given: Feeds is left empty. The ingredient "
           "\"1 cup + 2 tbsp sugar\" could not be split into portion, unit and name.";
}

// The name, Feeds, note text and remarks of a planned web recipe must equal the expected row.
void TestWebRecipe::plansWebRecipesWithoutLineNumbers()
{
    QFETCH(QByteArray, page);
    QFETCH(QString, name);
    QFETCH(QString, feeds);
    QFETCH(QString, note);
    QFETCH(QString, remarks);
    // Each recipe is paired with a saved file path rather than the web address. Names that fall
    // back to the file come from this path, while the Source line still carries the address the
    // reader put into the directions.
    QList<ImportPlan::SourceRecipe> sources;
    for (const ImportedRecipe& recipe : WebRecipeReader::read(page, Address).recipes)
        sources.append({ recipe, QStringLiteral("/saved/Page.html") });
    const ImportPlan plan = ImportPlan::make(sources, {});
    // The recipe is found by name rather than by position, so the check does not depend on the
    // order in which the plan lists recipes.
    const auto found = std::find_if(plan.recipes.cbegin(), plan.recipes.cend(),
        [&name](const ImportPlan::Recipe& recipe) { return recipe.name == name; });
    // On failure, the first planned name is printed so the name actually produced can be seen.
    QVERIFY2(found != plan.recipes.cend(), qPrintable(plan.recipes.constFirst().name));
    QCOMPARE(found->feeds, feeds);
    // noteText ends with a line break, so one is added to the expected note.
    QCOMPARE(plan.noteText(*found), note + QLatin1Char('\n'));
    // The remarks are joined with single spaces, so each remark must carry its own closing full
    // stop.
    QCOMPARE(found->remarks.join(QLatin1Char(' ')), remarks);
}

// Runs the tests with a core application and no GUI, since nothing here needs windows.
QTEST_GUILESS_MAIN(TestWebRecipe)
#include "tst_webrecipe.moc"
