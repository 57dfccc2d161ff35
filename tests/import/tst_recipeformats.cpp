// MealMaster and Cooklang files read, and written back.
#include "TestConfig.h"
#include "import/CooklangReader.h"
#include "import/CooklangWriter.h"
#include "import/MealMasterReader.h"
#include "import/MealMasterWriter.h"
#include "import/RecipeUnits.h"
#include "plan/UnitKinds.h"

#include <QtTest>

namespace {

// A recipe as lines to compare: the fields, each ingredient as name|portion|unit|note|section@line,
// the directions with " / " between lines, and each problem with its line.
QStringList describe(const ImportedRecipe& recipe)
{
    // The header row packs title, servings, categories joined by ';' and the recipe's line, as in
    // "Oatmeal Cookies (36) [Cookies;Desserts] @4". The three strings fill %1 to %3 in one arg
    // call, and the integer line number fills the remaining %4 in a second call.
    QStringList lines;
    lines << QStringLiteral("%1 (%2) [%3] @%4")
                 .arg(recipe.title, recipe.servings, recipe.categories.join(QLatin1Char(';')))
                 .arg(recipe.line);
    for (const ImportedRecipe::Ingredient& i : recipe.ingredients)
        lines << QStringLiteral("%1|%2|%3|%4|%5@%6")
                     .arg(i.name, i.portion, i.unit, i.note, i.section)
                     .arg(i.line);
    // A recipe with empty directions gets no "> " row at all. Each newline becomes " / ", so an
    // empty direction line shows up as " /  / ", as in the oatmeal cookie row.
    if (!recipe.directions.isEmpty())
        lines << QStringLiteral("> ")
                + QString(recipe.directions).replace(QLatin1Char('\n'), QLatin1String(" / "));
    // Problems come after all ingredients and directions, whatever their line. For example, "! 3:
    // The quantity \"1/0\" could not be read." follows the "> Mix." row.
    for (const ImportedRecipe::Problem& problem : recipe.problems)
        lines << QStringLiteral("! %1: %2").arg(problem.line).arg(problem.text);
    return lines;
}

// Rows of all recipes are flattened in reading order, so the header rows in the expected list mark
// where one recipe ends and the next begins.
QStringList describe(const QList<ImportedRecipe>& recipes)
{
    QStringList lines;
    for (const ImportedRecipe& recipe : recipes)
        lines << describe(recipe);
    return lines;
}

// Only name, portion and unit are kept, as in "Salt|1.5|tsp", so these comparisons ignore notes,
// sections and line numbers.
QStringList ingredientsOf(const ImportedRecipe& recipe)
{
    QStringList rows;
    for (const ImportedRecipe::Ingredient& i : recipe.ingredients)
        rows << i.name + QLatin1Char('|') + i.portion + QLatin1Char('|') + i.unit;
    return rows;
}

// Every unit of the editor, units the reader spells out, typed measures, portions of every form
// and no portion at all.
QList<ImportedRecipe> recipesToWrite()
{
    ImportedRecipe first;
    first.title = QStringLiteral("Garden Vegetable Soup");
    first.servings = QStringLiteral("6");
    first.categories = QStringList { QStringLiteral("Soups"), QStringLiteral("Vegetables") };
    // mid(1) skips the first entry of the editor's unit list, and the loop adds one ingredient for
    // each remaining unit.
    const QStringList units = UnitKinds::editorUnits().mid(1);
    for (int i = 0; i < units.size(); ++i) {
        ImportedRecipe::Ingredient ingredient;
        ingredient.name = QStringLiteral("Produce - Item %1").arg(i);
        // Portions cycle through six forms by i % 6, so units 0 and 6 get "1" and unit 7 gets
        // "1.5". This mixes whole numbers, decimals, small fractions and larger amounts.
        ingredient.portion = QStringList { "1", "1.5", "0.33", "12", "250", "0.01" }.at(i % 6);
        ingredient.unit = units.at(i);
        first.ingredients << ingredient;
    }
    // These include an empty unit, units spelled out in words, a two-word unit, and unknown ones
    // such as "x" and "zq". The round trips require each to come back exactly as given.
    const QStringList others { "", "can", "package", "small", "fl oz", "x", "sprigs", "handful", "zq", "ml" };
    for (int i = 0; i < others.size(); ++i) {
        ImportedRecipe::Ingredient ingredient;
        // The non-ASCII name checks that each writer and its reader agree on the text encoding.
        ingredient.name = QString::fromUtf8("Crème fraîche %1").arg(i);
        // Only i == 0 gets a null portion with an empty unit, the ingredient with no portion at
        // all.
        ingredient.portion = i == 0 ? QString() : QStringLiteral("2");
        ingredient.unit = others.at(i);
        // The MealMaster round trip later checks that the last of these still carries this section
        // after reading.
        ingredient.section = QStringLiteral("TOPPING");
        first.ingredients << ingredient;
    }
    // The three lines are joined by '\n'. The MealMaster round trip compares directions exactly,
    // so line breaks must survive writing and reading.
    first.directions = QStringLiteral("Chop the vegetables.\nSimmer for 20 minutes at 90% heat.\nServe hot.");

    ImportedRecipe second;
    second.title = QStringLiteral("Toast");
    // Servings here are not a bare number, so they must pass through as text.
    second.servings = QStringLiteral("1 slice");
    ImportedRecipe::Ingredient bread;
    bread.name = QStringLiteral("Bakery - Bread");
    bread.portion = QStringLiteral("1");
    bread.unit = QStringLiteral("slice");
    second.ingredients << bread;
    // Lines that look like MealMaster's own markers stay text of the directions.
    second.directions = QStringLiteral("Toast it.\n------\n-----SERVING-----\nMMMMM-----LATER-----\nEat it.");
    // The order matters: mealMasterRoundTrip pairs written and read recipes by index, and it looks
    // for the TOPPING section in recipe 0.
    return { first, second };
}

} // namespace

// QtTest runs each private slot as a test. Each *_data slot supplies rows that QFETCH reads in the
// slot of the same name without the suffix.
class TestRecipeFormats : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsMealMaster_data();
    void readsMealMaster();
    void readsTwoColumnArchive();
    void mealMasterKeepsAtMostAThousandIngredients();
    void readsCooklang_data();
    void readsCooklang();
    void cooklangKeepsAtMostAThousandIngredients();
    void mealMasterRoundTrip();
    void cooklangRoundTrip();
};

void TestRecipeFormats::readsMealMaster_data()
{
    // Input is raw bytes, not text, so the reader itself must pick the encoding and handle LF or
    // CRLF line ends.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("expected");

    // Junk before the header is skipped, and the recipe's line is the header line, 4. "1 1/2"
    // becomes 1.5, and "c" and "ts" become cup and tsp. The "-fashioned" line joins the ingredient
    // above without its dash and keeps that ingredient's line. "Raisins" has no quantity, so it
    // has an empty portion and unit.
    QTest::newRow("one column, MMMMM header, junk before")
        << QByteArray("From: someone@example.org\n"
                      "Subject: cookies\n"
                      "\n"
                      "MMMMM----- Recipe via Meal-Master (tm) v8.05\n"
                      " \n"
                      "      Title: Oatmeal Cookies\n"
                      " Categories: Cookies, Desserts\n"
                      "   Servings: 36\n"
                      "\n"
                      "      1 c  Butter, softened\n"
                      "  1 1/2 c  Brown sugar\n"
                      "    1/2 ts Salt\n"
                      "      2    Eggs\n"
                      "      3 c  Rolled oats; (quick or old\n"
                      "           -fashioned)\n"
                      "           Raisins\n"
                      "\n"
                      "  Cream the butter and sugar. Beat in the eggs.\n"
                      "  Stir in the oats.\n"
                      "\n"
                      "  Bake at 350F for 10 minutes.\n"
                      "\n"
                      "MMMMM\n")
        << QStringList { "Oatmeal Cookies (36) [Cookies;Desserts] @4", "Butter, softened|1|cup||@10",
               "Brown sugar|1.5|cup||@11", "Salt|0.5|tsp||@12", "Eggs|2|||@13",
               "Rolled oats; (quick or old fashioned)|3|cup||@14", "Raisins||||@16",
               "> Cream the butter and sugar. Beat in the eggs. / Stir in the oats. /  / Bake at 350F for 10 "
               "minutes." };

    // A dash header starts the recipe, the Yield value becomes servings, and a "-----" line ends
    // it.
    QTest::newRow("dash header, yield, dash end marker")
        << QByteArray("---------- Recipe via Meal-Master (tm) v8.02\n"
                      "\n"
                      "      Title: Soda Bread\n"
                      " Categories: Breads\n"
                      "      Yield: 2 loaves\n"
                      "\n"
                      "      4 c  Flour\n"
                      "      1 ts Baking soda\n"
                      "      2 c  Buttermilk\n"
                      "\n"
                      "Mix and bake.\n"
                      "-----\n")
        << QStringList { "Soda Bread (2 loaves) [Breads] @1", "Flour|4|cup||@7", "Baking soda|1|tsp||@8",
               "Buttermilk|2|cup||@9", "> Mix and bake." };

    // The whole left column is listed before the right one, and each ingredient keeps its own line
    // number. "-ground" sits in the right column, so it continues Cumin, not Kidney beans. In
    // "Cloves garlic", the first word of the text becomes the unit "clove".
    QTest::newRow("two columns, left column first, continuation on the right")
        << QByteArray("MMMMM----- Recipe via Meal-Master (tm) v8.05\n"
                      "      Title: Chili\n"
                      "\n"
                      "      2 lb Ground beef                        1 T  Chili powder\n"
                      "      1 lg Onion; chopped                     1 t  Cumin\n"
                      "      2 cn Kidney beans                            -ground\n"
                      "      3    Cloves garlic\n"
                      "\n"
                      "  Brown the beef.\n"
                      "MMMMM\n")
        << QStringList { "Chili () [] @1", "Ground beef|2|lb||@4", "Onion; chopped|1|large||@5",
               "Kidney beans|2|can||@6", "garlic|3|clove||@7", "Chili powder|1|Tbs||@4",
               "Cumin ground|1|tsp||@5", "> Brown the beef." };

    // Both a MMMMM-prefixed and a plain dash line with a name inside start a section, and the
    // named section applies to each following ingredient. Neither line ends the recipe.
    QTest::newRow("section headers of both styles")
        << QByteArray("MMMMM----- Recipe via Meal-Master (tm) v8.05\n"
                      "      Title: Lemon Pie\n"
                      "\n"
                      "MMMMM------------------------CRUST-------------------------------\n"
                      "    1.5 c  Graham cracker crumbs\n"
                      "\n"
                      "-----------------------------FILLING-----------------------------\n"
                      "      3    Egg yolks\n"
                      "    1/2 c  Lemon juice\n"
                      "\n"
                      "  Press the crumbs into a pan.\n"
                      "MMMMM\n")
        << QStringList { "Lemon Pie () [] @1", "Graham cracker crumbs|1.5|cup||CRUST@5",
               "Egg yolks|3|||FILLING@8", "Lemon juice|0.5|cup||FILLING@9",
               "> Press the crumbs into a pan." };

    // Text between an end marker and the next header is dropped, even a line shaped like an
    // ingredient. The second recipe's line is therefore its header at 8.
    QTest::newRow("crlf, two recipes with junk between")
        << QByteArray("MMMMM----- Recipe via Meal-Master (tm) v8.05\r\n"
                      "      Title: Tea\r\n"
                      "      1 c  Water\r\n"
                      "MMMMM\r\n"
                      "\r\n"
                      "-- posted to rec.food.recipes, reply below --\r\n"
                      "      9 c  Not an ingredient\r\n"
                      "MMMMM----- Recipe via Meal-Master (tm) v8.05\r\n"
                      "      Title: Coffee\r\n"
                      "      2 T  Ground coffee\r\n"
                      "\r\n"
                      "Brew.\r\n"
                      "MMMMM\r\n")
        << QStringList { "Tea () [] @1", "Water|1|cup||@3", "Coffee () [] @8", "Ground coffee|2|Tbs||@10",
               "> Brew." };

    // The expected text shows these bytes read as code page 437, including a one-byte fraction
    // read as 0.5.
    QTest::newRow("dos code page 437") << QByteArray("MMMMM----- Recipe via Meal-Master (tm) v8.05\n"
                                                     "      Title: Gem\x81sesuppe\n"
                                                     "    \xAB   c  Cr\x8Ame fra\x8C\x63he\n"
                                                     "MMMMM\n")
                                       << QStringList { QString::fromUtf8("Gemüsesuppe () [] @1"),
                                              QString::fromUtf8("Crème fraîche|0.5|cup||@3") };

    // Here the expected text shows the same kind of input read as Windows-1252 instead, with "pt"
    // kept as a unit.
    QTest::newRow("windows 1252") << QByteArray(
        "MMMMM----- Recipe via Meal-Master (tm) v8.05\n"
        "      Title: Cr\xE8me Br\xFBl\xE9\x65 \x96 Classic\n"
        "      1 pt Cream\n"
        "MMMMM\n") << QStringList { QString::fromUtf8("Crème Brûlée – Classic () [] @1"), "Cream|1|pt||@3" };

    // A range keeps its upper bound as portion and the range as note, so "2-3" gives 3 with note
    // "2-3". cl and dl are turned into ml: 5 cl becomes 50 and 1.5 dl becomes 150. "stalks" in the
    // text becomes the unit "stalk", while a lone "Cloves" stays the name. The unknown units "x"
    // and "zq" are kept as written.
    QTest::newRow("units, ranges and metric factors")
        << QByteArray("MMMMM----- Recipe via Meal-Master (tm) v8.05\n"
                      "      Title: Sauce\n"
                      "    2-3 T  Olive oil\n"
                      "      5 cl Brandy\n"
                      "    1.5 dl Stock\n"
                      "      2 t  Salt\n"
                      "      1 pn Pepper\n"
                      "      2    stalks celery\n"
                      "      1    Cloves\n"
                      "      1 x  Bay leaf\n"
                      "      3 zq Mystery\n"
                      "MMMMM\n")
        << QStringList { "Sauce () [] @1", "Olive oil|3|Tbs|2-3|@3", "Brandy|50|ml||@4", "Stock|150|ml||@5",
               "Salt|2|tsp||@6", "Pepper|1|pinch||@7", "celery|2|stalk||@8", "Cloves|1|||@9",
               "Bay leaf|1|x||@10", "Mystery|3|zq||@11" };

    QTest::newRow("no title, no end marker, unreadable quantity")
        << QByteArray("MMMMM----- Recipe via Meal-Master (tm) v8.05\n"
                      "      Title:\n"
                      "    1/0 c  Flour\n"
                      "           -sifted\n"
                      "  Mix.\n")
        << QStringList { " () [] @1", "Flour sifted||cup|1/0|@3", "> Mix.",
               "! 3: The quantity \"1/0\" could not be read.", "! 5: The recipe has no end marker." };

    QTest::newRow("a new header before the end marker")
        << QByteArray("MMMMM----- Recipe via Meal-Master (tm) v8.05\n"
                      "      Title: One\n"
                      "      1    Apple\n"
                      "MMMMM----- Recipe via Meal-Master (tm) v8.05\n"
                      "      Title: Two\n"
                      "           -orphan\n"
                      "      1    Pear\n"
                      "MMMMM\n")
        << QStringList { "One () [] @1", "Apple|1|||@3", "! 4: The recipe above has no end marker.",
               "Two () [] @4", "Pear|1|||@7", "! 6: A continued line with no ingredient above it." };

    // The right column starts at column 41. "Parsley" has neither quantity nor unit, and
    // "-chopped" in the right column continues Pepper.
    QTest::newRow("two columns, the right one at 41 as MealMaster writes it")
        << QByteArray("MMMMM----- Recipe via Meal-Master (tm) v8.06\n"
                      "      Title: Beans\n"
                      "\n"
                      "      1 c  Navy beans, dry                     2    Small beets\n"
                      "  1 1/2 ts Salt                              1/2 t  Pepper\n"
                      "           Parsley                                -chopped\n"
                      "\n"
                      "  Cook.\n"
                      "MMMMM\n")
        << QStringList { "Beans () [] @1", "Navy beans, dry|1|cup||@4", "Salt|1.5|tsp||@5", "Parsley||||@6",
               "Small beets|2|||@4", "Pepper chopped|0.5|tsp||@5", "> Cook." };

    // A right column one position later, at 42, is still read as a second column.
    QTest::newRow("two columns, the right one at 42") << QByteArray(
        "MMMMM----- Recipe via Meal-Master (tm) v8.06\n"
        "      Title: Beans\n"
        "      1 c  Navy beans, dry                      2    Small beets\n"
        "MMMMM\n") << QStringList { "Beans () [] @1", "Navy beans, dry|1|cup||@3", "Small beets|2|||@3" };

    // "cl" means clove when the name is garlic, whether it stands in the unit column or leads the
    // text, and centilitres otherwise: 4 cl Brandy gives 40 ml. "Clove of garlic" gives the name
    // "garlic".
    QTest::newRow("cl is a clove of garlic, in the unit column or the text")
        << QByteArray("MMMMM----- Recipe via Meal-Master (tm) v8.05\n"
                      "      Title: Aioli\n"
                      "      1    Cl Garlic; crushed\n"
                      "      2 cl garlic\n"
                      "      4 cl Brandy\n"
                      "      1    Clove of garlic\n"
                      "MMMMM\n")
        << QStringList { "Aioli () [] @1", "Garlic; crushed|1|clove||@3", "garlic|2|clove||@4",
               "Brandy|40|ml||@5", "garlic|1|clove||@6" };

    // Quantities shifted one column right are still read as ingredients, not as the start of the
    // directions.
    QTest::newRow("a line one column late stays in the list")
        << QByteArray("MMMMM----- Recipe via Meal-Master (tm) v8.05\n"
                      "      Title: Rolls\n"
                      "      2 c  Flour\n"
                      "     1/2 ts Salt\n"
                      "       1 ts Yeast\n"
                      "\n"
                      "  Knead.\n"
                      "MMMMM\n")
        << QStringList { "Rolls () [] @1", "Flour|2|cup||@3", "Salt|0.5|tsp||@4", "Yeast|1|tsp||@5",
               "> Knead." };

    // A full-width dash line ends each recipe. The shorter, indented dash line inside the Coffee
    // directions stays as text.
    QTest::newRow("a long dash line ends the recipe, crlf")
        << QByteArray("---------- Recipe via Meal-Master (tm) v8.02\r\n"
                      "      Title: Tea\r\n"
                      "      1 c  Water\r\n"
                      "\r\n"
                      "  Boil.\r\n"
                      "-----------------------------------------------------------------------------\r\n"
                      "\r\n"
                      "---------- Recipe via Meal-Master (tm) v8.02\r\n"
                      "      Title: Coffee\r\n"
                      "      2 T  Coffee\r\n"
                      "  Brew.\r\n"
                      "  ------------------------------\r\n"
                      "  Serve.\r\n"
                      "-----------------------------------------------------------------------------\r\n")
        << QStringList { "Tea () [] @1", "Water|1|cup||@3", "> Boil.", "Coffee () [] @8", "Coffee|2|Tbs||@10",
               "> Brew. / ------------------------------ / Serve." };

    // Although these bytes would also decode as Windows-1252, the expected text reads them as code
    // page 437.
    QTest::newRow("dos degrees, though every byte is defined in windows-1252")
        << QByteArray("MMMMM----- Recipe via Meal-Master (tm) v8.05\n"
                      "      Title: Jalape\xA4o Bread\n"
                      "      1 c  Flour\n"
                      "  Bake at 350\xF8\x46, 20 minutes.\n"
                      "MMMMM\n")
        << QStringList { QString::fromUtf8("Jalapeño Bread () [] @1"), "Flour|1|cup||@3",
               QString::fromUtf8("> Bake at 350°F, 20 minutes.") };

    // Without a header there is no recipe, even when end markers appear, and empty input likewise
    // yields an empty list.
    QTest::newRow("no recipe") << QByteArray("Just a letter.\nMMMMM\n-----\n") << QStringList();
    QTest::newRow("empty") << QByteArray() << QStringList();
}

void TestRecipeFormats::readsMealMaster()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, expected);
    // The whole describe output is compared, so the order of ingredients, directions and problems
    // all count.
    QCOMPARE(describe(MealMasterReader::read(bytes)), expected);
}

// Four recipes as MealMaster 8 wrote them (two columns, the right one at 41), in DOS code page
// 437, one with CRLF line ends, one ended by a long dash line, one with a line a column late.
void TestRecipeFormats::readsTwoColumnArchive()
{
    // The fixture directory comes from a macro in TestConfig.h. If the file cannot be opened,
    // QVERIFY stops the test.
    QFile file(QStringLiteral(VORELLO_IMPORT_FIXTURES "/mealmaster-two-columns.mmf"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<ImportedRecipe> recipes = MealMasterReader::read(file.readAll());
    const QList<QStringList> expected {
        { "Navy beans, dry|1|cup", "Red onion; minced|0.25|cup", "Salt|1.5|tsp", "Olive oil|3|Tbs",
            "Eggs, hard-cooked|2|", "Lettuce leaves||", "Small beets|2|", "Cider vinegar|2|Tbs",
            "Pepper, black|0.5|tsp", "Garlic clove crushed|1|large", "Sugar|1|pinch" },
        { "Chicken pieces|3|lb", "Onions; chopped|2|medium", "Butter|2|Tbs", "Paprika, Hungarian sweet|2|Tbs",
            "Chicken broth|1|cup", "Salt|1|tsp", "Sour cream|1|cup", "Heavy cream|0.5|cup",
            "Garlic; crushed|1|clove", "Flour|2|Tbs" },
        { "Olive oil|2|Tbs", "Onion; diced|1|medium", "Carrots; diced|2|", "celery; diced|2|Ribs",
            "Garlic; minced|1|clove", "Oregano|1|tsp", "Cannellini beans (19 oz)|1|can",
            "Tomatoes, crushed|1|can", "Chicken stock|6|cup", "Ditalini pasta|1|cup",
            "Parmesan; grated|0.5|cup", "Salt and pepper||" },
        { "Flour|2.5|cup", "Baking soda|1.5|tsp", "Ginger|1|tsp", "Cinnamon|1|tsp", "Cloves, ground|0.5|tsp",
            "Salt|0.5|tsp", "Sugar|0.5|cup", "Butter; softened|0.5|cup", "Egg|1|", "Molasses|1|cup",
            "Hot water|1|cup" },
    };
    const QStringList titles { "Navy Bean and Beet Salad", "Chicken Paprikash", "Pasta e Fagioli",
        "Gingerbread" };
    // A lenient score is logged before the strict checks, so a failing run still shows how many
    // rows were right. Rows are matched by title in any order, and removeOne lets each found row
    // match only one expected row. A missing title leaves rows empty and counts all of its rows as
    // wrong.
    int total = 0;
    int right = 0;
    for (int r = 0; r < expected.size(); ++r) {
        // Rows found in the recipe of that title, in any order
        QStringList rows;
        for (const ImportedRecipe& recipe : recipes) {
            if (recipe.title == titles.at(r))
                rows = ingredientsOf(recipe);
        }
        for (const QString& row : expected.at(r)) {
            ++total;
            if (rows.removeOne(row))
                ++right;
        }
    }
    qInfo("two-column MealMaster ingredient lines right: %d of %d", right, total);
    // The strict checks then need exactly four recipes in file order, exact ingredient order and
    // no problems.
    QCOMPARE(recipes.size(), 4);
    for (int r = 0; r < expected.size(); ++r) {
        QCOMPARE(ingredientsOf(recipes.at(r)), expected.at(r));
        QVERIFY(recipes.at(r).problems.isEmpty());
    }
    // The degree sign must come from the code page decoding, and recipe 2 must not keep its
    // closing dash line as direction text.
    QVERIFY(recipes.at(1).directions.contains(QString::fromUtf8("325°F")));
    QVERIFY(recipes.at(3).directions.endsWith(QString::fromUtf8("350°F for 35 to 40 minutes.")));
    QVERIFY(!recipes.at(2).directions.contains(QLatin1String("---")));
}

void TestRecipeFormats::mealMasterKeepsAtMostAThousandIngredients()
{
    QByteArray bytes("MMMMM----- Recipe via Meal-Master (tm) v8.05\n      Title: Feast\n");
    for (int i = 0; i < 1005; ++i)
        bytes += "      1 c  Item " + QByteArray::number(i) + "\n           -more\n";
    bytes += "  Cook it all.\nMMMMM\n";
    const QList<ImportedRecipe> recipes = MealMasterReader::read(bytes);
    QCOMPARE(recipes.size(), 1);
    QCOMPARE(recipes.at(0).ingredients.size(), 1000);
    // The last kept ingredient still has its continuation joined, and the directions after the
    // dropped lines are still read.
    QCOMPARE(recipes.at(0).ingredients.last().name, QStringLiteral("Item 999 more"));
    QCOMPARE(recipes.at(0).directions, QStringLiteral("Cook it all."));
    // The problem row is last because describe lists problems after everything else.
    QCOMPARE(describe(recipes.at(0)).last(),
        QStringLiteral("! 2003: 5 ingredients were left out: a menu item takes at most 1000."));
}

void TestRecipeFormats::readsCooklang_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("expected");

    // "@salt" without braces is a one-word ingredient with no portion. Cookware and timers become
    // plain words in the directions, and "~flip" without braces stays a word. A blank line
    // separates steps, and lines within a step are joined by a space.
    QTest::newRow("metadata lines, quantities, cookware and timers")
        << QByteArray(">> title: Pancakes\n"
                      ">> servings: 4\n"
                      "\n"
                      "Mix @flour{2%cups} with @milk{1 1/2%cup} and @eggs{3}.\n"
                      "Add a pinch of @salt.\n"
                      "\n"
                      "Fry in a #frying pan{} for ~{3%minutes}, then ~flip.\n")
        << QStringList { "Pancakes (4) [] @1", "flour|2|cup||@4", "milk|1.5|cup||@4", "eggs|3|||@4",
               "salt||||@5",
               "> Mix flour with milk and eggs. Add a pinch of salt. / Fry in a frying pan for 3 minutes, "
               "then "
               "flip." };

    // Front matter supplies the unquoted title and servings, and its tags list becomes the
    // categories. Multi-word names need braces. The UTF-8 fractions give 0.5 and 1.25, and "t"
    // becomes tsp. The recipe's line stays 1.
    QTest::newRow("front matter, multi-word names, fractions, crlf")
        << QByteArray("---\r\n"
                      "title: \"Tomato Soup\"\r\n"
                      "servings: 2\r\n"
                      "tags: [dinner, soup]\r\n"
                      "---\r\n"
                      "Warm @olive oil{2%tbsp} and add @canned tomatoes{1%can}.\r\n"
                      "Season with @black pepper{\xC2\xBD%tsp} and @sea salt{1\xC2\xBC%t}.\r\n")
        << QStringList { "Tomato Soup (2) [dinner;soup] @1", "olive oil|2|Tbs||@6",
               "canned tomatoes|1|can||@6", "black pepper|0.5|tsp||@7", "sea salt|1.25|tsp||@7",
               "> Warm olive oil and add canned tomatoes. Season with black pepper and sea salt." };

    // Line comments are dropped, and so is the ingredient inside a block comment spanning lines:
    // lard is not listed. Parentheses right after the braces become the note.
    QTest::newRow("comments and preparation notes")
        << QByteArray("-- family recipe\n"
                      "Add @sugar{1/2%cup} -- or less\n"
                      "[- the old way:\n"
                      "@lard{1%lb} -] and @butter{50%g}(softened).\n")
        << QStringList { "Cake () [] @1", "sugar|0.5|cup||@2", "butter|50|gram|softened|@4",
               "> Add sugar and butter." };

    // "2-3" dl gives the upper bound times 100, 300 ml, with the range as note. A leading "=" is
    // dropped. "some" leaves the portion empty and the note "some", and no problem is reported.
    QTest::newRow("ranges, metric factors, odd quantities")
        << QByteArray("Pour @water{2-3%dl}, @rum{4%cl}, @cream{=1%cup} and @stock{some%cup}.\n")
        << QStringList { "Cake () [] @1", "water|300|ml|2-3|@1", "rum|40|ml||@1", "cream|1|cup||@1",
               "stock||cup|some|@1", "> Pour water, rum, cream and stock." };

    // A step made only of ingredient references adds ingredients but no direction text. The "=
    // Dough" line sets the section and also shows as a direction line. A repeated @flour is listed
    // again with no portion.
    QTest::newRow("an ingredient list is no step, sections")
        << QByteArray(">> title: Bread\n"
                      "\n"
                      "= Dough\n"
                      "@flour{500%g}\n"
                      "@yeast{7%g}\n"
                      "\n"
                      "Knead @flour and rest.\n")
        << QStringList { "Bread () [] @1", "flour|500|gram||Dough@4", "yeast|7|gram||Dough@5",
               "flour||||Dough@7", "> Dough / Knead flour and rest." };

    // With its brace unclosed, "@flour" is read as a one-word ingredient and the rest stays text.
    // "@" or "#" followed by a space is not markup. The unclosed block comment is reported at its
    // own line, 2, and its text is dropped.
    QTest::newRow("unclosed brace and block comment, signs without a name")
        << QByteArray("Add @flour{2%cup and stir @ 350 # 1.\n"
                      "[- never closed\n")
        << QStringList { "Cake () [] @1", "flour||||@1", "> Add flour{2%cup and stir @ 350 # 1.",
               "! 1: A \"{\" is not closed.", "! 2: A block comment is not closed." };

    // "2x400" multiplies to 800 and "2*15" to 30. Their notes keep the expression and add the unit
    // words after the first one. "1 à 2" is read as a range with upper bound 2 and note "1-2". "1
    // / 2" gives 0.5, and "2 × 1" gives 2 with the note kept as written.
    QTest::newRow("several of a size, ranges in words, spaced fractions")
        << QByteArray(">> servings: 4\r\n"
                      "Warm @chopped tomatoes{2x400%g tins} with @chickpeas{2*15%oz cans}.\r\n"
                      "Add @ail{1 \xC3\xA0 2%gousses}, @milk{1 / 2 %cup} and @oil{2 \xC3\x97 1%tbsp}.\r\n")
        << QStringList { "Cake (4) [] @1", "chopped tomatoes|800|gram|2x400, tins|@2",
               "chickpeas|30|oz|2*15, cans|@2", "ail|2|clove|1-2|@3", "milk|0.5|cup||@3",
               QString::fromUtf8("oil|2|Tbs|2 × 1|@3"),
               "> Warm chopped tomatoes with chickpeas. Add ail, milk and oil." };

    // "@./" references are not ingredients. Each adds a "Uses another recipe" line ahead of the
    // steps, with its quantity in parentheses when given. Only the last part of the path stays in
    // the step text.
    QTest::newRow("another recipe used, not an ingredient")
        << QByteArray("Serve @./Components/Beans{2%servings} with @rice{1%cup} and @./Sauces/Salsa{}.\n")
        << QStringList { "Cake () [] @1", "rice|1|cup||@1",
               "> Uses another recipe: Components/Beans (2 servings) / Uses another recipe: Sauces/Salsa / "
               "Serve Beans with rice and Salsa." };

    // Emoji work as names without braces, including one with a variation selector.
    QTest::newRow("ingredients named with emoji")
        << QByteArray(
               "Add @\xF0\x9F\xA7\x84 and @\xF0\x9F\xA7\x82{1%tsp}, then @\xF0\x9F\x8C\xB6\xEF\xB8\x8F.\n")
        << QStringList { "Cake () [] @1", QString::fromUtf8("🧄||||@1"),
               QString::fromUtf8("🧂|1|tsp||@1"), QString::fromUtf8("🌶️||||@1"),
               QString::fromUtf8("> Add 🧄 and 🧂, then 🌶️.") };

    QTest::newRow("front matter not closed") << QByteArray("---\ntitle: Lost\n")
                                             << QStringList { "Cake () [] @1", "> title: Lost",
                                                    "! 1: The front matter has no closing \"---\" line." };
}

void TestRecipeFormats::readsCooklang()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, expected);
    QCOMPARE(describe(CooklangReader::read(bytes, QStringLiteral("/recipes/Cake.cook"))), expected);
}

void TestRecipeFormats::cooklangKeepsAtMostAThousandIngredients()
{
    QByteArray bytes;
    for (int i = 0; i < 1002; ++i)
        bytes += "Add @item" + QByteArray::number(i) + "{1}.\n";
    // The path has no directory, and the title comes from its base name.
    const ImportedRecipe recipe = CooklangReader::read(bytes, QStringLiteral("Feast.cook"));
    QCOMPARE(recipe.title, QStringLiteral("Feast"));
    QCOMPARE(recipe.ingredients.size(), 1000);
    QCOMPARE(recipe.problems.size(), 1);
    QCOMPARE(recipe.problems.at(0).line, 1001);
    QCOMPARE(recipe.problems.at(0).text,
        QStringLiteral("2 ingredients were left out: a menu item takes at most 1000."));
}

void TestRecipeFormats::mealMasterRoundTrip()
{
    // Writing and then reading must give back every compared field. The final line then requires
    // that writing the read recipes reproduces the same bytes.
    const QList<ImportedRecipe> written = recipesToWrite();
    const QByteArray bytes = MealMasterWriter::write(written);
    const QList<ImportedRecipe> read = MealMasterReader::read(bytes);
    QCOMPARE(read.size(), written.size());
    for (int i = 0; i < written.size(); ++i) {
        QCOMPARE(read.at(i).title, written.at(i).title);
        QCOMPARE(read.at(i).servings, written.at(i).servings);
        QCOMPARE(read.at(i).categories, written.at(i).categories);
        QCOMPARE(ingredientsOf(read.at(i)), ingredientsOf(written.at(i)));
        QCOMPARE(read.at(i).directions, written.at(i).directions);
        QVERIFY(read.at(i).problems.isEmpty());
    }
    QCOMPARE(read.at(0).ingredients.last().section, QStringLiteral("TOPPING"));
    QCOMPARE(MealMasterWriter::write(read), bytes);
}

void TestRecipeFormats::cooklangRoundTrip()
{
    // Each recipe is written and read on its own. Directions are not compared here. The path
    // "other.cook" would give a different title, so the title must come from the written data.
    for (const ImportedRecipe& written : recipesToWrite()) {
        const QByteArray bytes = CooklangWriter::write(written);
        const ImportedRecipe read = CooklangReader::read(bytes, QStringLiteral("other.cook"));
        QCOMPARE(read.title, written.title);
        QCOMPARE(read.servings, written.servings);
        QCOMPARE(read.categories, written.categories);
        QCOMPARE(ingredientsOf(read), ingredientsOf(written));
        QVERIFY(read.problems.isEmpty());
    }

    // Markup in the names and directions is broken up, not read.
    ImportedRecipe tricky;
    tricky.title = QStringLiteral("Hot -- Sauce");
    ImportedRecipe::Ingredient pepper;
    pepper.name = QStringLiteral("Peppers {red} @home #1");
    pepper.portion = QStringLiteral("3");
    pepper.unit = QStringLiteral("oz");
    tricky.ingredients << pepper;
    tricky.directions = QStringLiteral("Mix @salt with #pan ~{5%min} [- keep -] -- all\n>> title: Other");
    // An empty path leaves the written data as the only source for the title.
    const ImportedRecipe read = CooklangReader::read(CooklangWriter::write(tricky), QString());
    // The written "--" is split by a space so it is not read as a comment. Braces, @ and # vanish
    // from the name. In the directions each sign is followed by a space, and ">>" becomes "> >" so
    // it is not read as metadata.
    QCOMPARE(read.title, QStringLiteral("Hot - - Sauce"));
    QCOMPARE(ingredientsOf(read), QStringList { "Peppers red home 1|3|oz" });
    QCOMPARE(read.directions,
        QStringLiteral("Mix @ salt with # pan ~ {5%min} [ - keep -] - - all\n> > title: Other"));
}

// QTEST_APPLESS_MAIN runs every test slot without creating an application object. The .moc include
// is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_APPLESS_MAIN(TestRecipeFormats)
#include "tst_recipeformats.moc"
