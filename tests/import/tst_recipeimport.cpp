// Recipes made into menu items: their names, the vocabulary names of their ingredients, and what
// an import writes into the data folder.
#include "import/ImportBatch.h"
#include "import/ImportJournal.h"
#include "import/ImportNames.h"
#include "import/ImportPlan.h"
#include "import/IngredientAliasesFile.h"
#include "import/IngredientMatcher.h"
#include "import/RecipeFiles.h"
#include "import/RecipeImport.h"
#include "storage/DataFolder.h"
#include "storage/NotesFolder.h"

#include <QtTest>

namespace {

const QStringList Vocabulary {
    "Baking - Flour - All Purpose",
    "Baking - Flour - Whole Wheat",
    "Dairy - Butter",
    "Dairy - Eggs - Brown",
    "Chocolate - Milk",
    "Dairy - Butter - Unsalted",
    "Dairy - Milk - Skim",
    "Dairy - Milk - Whole",
    "Flavorings - Butter",
    "Pasta - Noodles - Egg",
    "Spices - Onion - Flakes",
    "Spices - Salt",
    "Spices - Salt - Sea",
    "Sugar - Brown",
    "Sugar - White",
    "Vegetables - Onions",
    "Vegetables - Potatoes",
    "Tofu",
};

// The catalogue and the user's ingredients as plain lists, written to nowhere.
class ListTarget : public ImportTarget
{
public:
    QStringList catalogueRows() const override { return rows; }
    // Inserts newRows as one block starting at index and keeps their order, so inserting {"A","B"}
    // at 1 into {"X","Y"} gives {"X","A","B","Y"}. When catalogueError is set, the call fails with
    // that text and leaves rows untouched; failedCatalogueSaveTakesTheNewFilesAway uses this to
    // make every row insertion fail.
    bool insertCatalogueRows(int index, const QStringList& newRows, QString& error) override
    {
        if (!catalogueError.isEmpty()) {
            error = catalogueError;
            return false;
        }
        for (int i = 0; i < newRows.size(); ++i)
            rows.insert(index + i, newRows.at(i));
        return true;
    }
    // Appends every name it is given and always succeeds; it does not check for duplicates, so the
    // tests see exactly what the import passes in.
    bool addUserIngredients(const QStringList& names, QString&) override
    {
        userIngredients += names;
        return true;
    }

    // The catalogue as plain strings; rows starting with "* " are the sections that the tests
    // expect new items to be placed under.
    QStringList rows;
    QStringList userIngredients;
    // Empty lets insertions succeed; any text makes each insertCatalogueRows call fail with that
    // message.
    QString catalogueError;
};

// Builds a recipe from compact strings, where each ingredient row is "name|portion|unit|note".
// Fields that are left out come out empty, because QStringList::value returns a default for an
// index past the end. For example, "salt|1|tsp" gives name salt, portion 1, unit tsp and an empty
// note.
ImportedRecipe recipe(const QString& title, const QString& servings, const QStringList& ingredients,
    const QString& directions = {})
{
    ImportedRecipe result;
    result.title = title;
    result.servings = servings;
    result.line = 1;
    result.directions = directions;
    for (const QString& row : ingredients) {
        const QStringList fields = row.split(QLatin1Char('|'));
        ImportedRecipe::Ingredient ingredient;
        ingredient.name = fields.value(0);
        ingredient.portion = fields.value(1);
        ingredient.unit = fields.value(2);
        ingredient.note = fields.value(3);
        result.ingredients.append(ingredient);
    }
    return result;
}

// Returns the whole file, or the marker "(missing)" when it cannot be opened, so an absent file
// never compares equal to expected content, even empty content.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "(missing)";
    return file.readAll();
}

} // namespace

// Every test runs against the one temporary folder: init points DataFolder at it, and cleanup
// empties it again, so files from one test never reach the next.
class TestRecipeImport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_folder.isValid());
        DataFolder::setPath(m_folder.path());
    }
    // Empties and recreates the directory instead of dropping m_folder, which lives as long as the
    // test object; DataFolder is then set back to its default.
    void cleanup()
    {
        QDir(m_folder.path()).removeRecursively();
        QDir().mkpath(m_folder.path());
        DataFolder::resetToDefault();
    }

    // Titles and the menu item names that cleanItemName must give. Accents are dropped,
    // apostrophes are removed, "&" becomes "and", each run of punctuation and blanks becomes one
    // blank with the ends trimmed, and other scripts are transliterated; a title made only of
    // punctuation gives an empty name.
    void itemNames_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "Apple Pie"
                               << "Apple Pie";
        QTest::newRow("accents") << "Crème brûlée"
                                 << "Creme brulee";
        QTest::newRow("apostrophe") << "Mom's Pie"
                                    << "Moms Pie";
        QTest::newRow("typographic apostrophe") << "Grandma\u2019s Stew"
                                                << "Grandmas Stew";
        QTest::newRow("ampersand") << "Mac & Cheese"
                                   << "Mac and Cheese";
        // " -- (" and "!) , " each collapse to a single blank, and the outer blanks are trimmed,
        // which gives "Soup Quick hot".
        QTest::newRow("punctuation becomes one blank") << "  Soup -- (Quick!) , hot  "
                                                       << "Soup Quick hot";
        QTest::newRow("letters of their own") << "Smørrebrød Straße"
                                              << "Smorrebrod Strasse";
        QTest::newRow("only punctuation") << "*** !!! ***"
                                          << "";
        QTest::newRow("no latin letters") << "寿司"
                                          << "Shou Si";
        QTest::newRow("dotless i") << "Fırında Köfte Topları"
                                   << "Firinda Kofte Toplari";
        // Transliteration keeps each letter's case: the capital that starts the title stays the
        // only capital.
        QTest::newRow("cyrillic keeps its case") << "Борщ украинский"
                                                 << "Bors ukrainskij";
        QTest::newRow("ligature") << "\uFB01sh"
                                  << "fish";
    }
    void itemNames()
    {
        QFETCH(QString, title);
        QFETCH(QString, name);
        QCOMPARE(ImportNames::cleanItemName(title), name);
    }

    // Sixty copies of "word " are 300 characters, so the name must be cut to MaximumLength. It
    // must still end in a whole "word", with no partial word and no trailing blank.
    void longNamesAreCutAtAWord()
    {
        const QString name = ImportNames::cleanItemName(QString("word ").repeated(60));
        QVERIFY(name.size() <= ImportNames::MaximumLength);
        QVERIFY(name.endsWith("word"));
    }

    // Expected kinds: Exact when the written text equals a vocabulary name with case ignored,
    // Remembered when it matches an alias given to the matcher, Proposed when a name is picked by
    // likeness, and None otherwise.
    void vocabularyNames_data()
    {
        QTest::addColumn<QString>("written");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        // The kinds go through the data table as int, since the columns are declared as int.
        const int exact = int(IngredientMatcher::Kind::Exact);
        const int remembered = int(IngredientMatcher::Kind::Remembered);
        const int proposed = int(IngredientMatcher::Kind::Proposed);
        const int none = int(IngredientMatcher::Kind::None);
        QTest::newRow("exact, other case") << "spices - SALT" << exact << "Spices - Salt";
        QTest::newRow("single-part name") << "tofu" << exact << "Tofu";
        // The alias sends "AP flour" to Whole Wheat rather than to All Purpose, which plain
        // "flour" is proposed as; the alias key "ap flour" is lower case, so the lookup ignores
        // case.
        QTest::newRow("remembered") << "AP flour" << remembered << "Baking - Flour - Whole Wheat";
        QTest::newRow("salt") << "salt" << proposed << "Spices - Salt";
        QTest::newRow("flour") << "flour" << proposed << "Baking - Flour - All Purpose";
        QTest::newRow("whole-wheat flour")
            << "whole-wheat flour" << proposed << "Baking - Flour - Whole Wheat";
        // The part after the comma does not keep the match from finding the plural vocabulary
        // name, and "Spices - Onion - Flakes" is not chosen.
        QTest::newRow("plural") << "onions, chopped" << proposed << "Vegetables - Onions";
        QTest::newRow("plural -oes") << "potatoes" << proposed << "Vegetables - Potatoes";
        QTest::newRow("category word only") << "brown sugar" << proposed << "Sugar - Brown";
        // Where several names share a word, the family's plain kind is picked: "sugar" gives
        // White, "butter" gives Dairy - Butter over Unsalted and Flavorings - Butter, and "milk"
        // gives Whole over Skim and Chocolate - Milk.
        QTest::newRow("category word, plain kind") << "sugar" << proposed << "Sugar - White";
        QTest::newRow("butter: the family of butters") << "butter" << proposed << "Dairy - Butter";
        QTest::newRow("milk: the family's plain kind") << "milk" << proposed << "Dairy - Milk - Whole";
        QTest::newRow("nothing alike") << "saffron threads" << none << "";
        // Filler words alone propose nothing, even though they are written.
        QTest::newRow("only filler words") << "a bit of the" << none << "";
    }
    void vocabularyNames()
    {
        QFETCH(QString, written);
        QFETCH(int, kind);
        QFETCH(QString, name);
        const IngredientMatcher matcher(
            Vocabulary, { { QStringLiteral("ap flour"), QStringLiteral("Baking - Flour - Whole Wheat") } });
        const IngredientMatcher::Match match = matcher.match(written);
        QCOMPARE(int(match.kind), kind);
        QCOMPARE(match.name, name);
        // Without proposals only exact and remembered names apply.
        const IngredientMatcher::Match strict = matcher.matchWithoutProposal(written);
        // matchWithoutProposal must give None exactly when match gave Proposed or None, so it
        // keeps the Exact and Remembered results and drops only proposals.
        QCOMPARE(strict.kind == IngredientMatcher::Kind::None,
            kind == int(IngredientMatcher::Kind::Proposed) || kind == int(IngredientMatcher::Kind::None));
    }

    void planNamesFeedsAndDuplicates()
    {
        // An empty Pancakes item file with no catalogue row; only itemFileExists can find it,
        // which makes Pancakes count as existing.
        QVERIFY(QFile(MenuItemFile::filePath("Pancakes")).open(QIODevice::WriteOnly));
        ImportPlan::Context context;
        // "Omelette" is a catalogue row, so the recipe "omelette" is found as existing with case
        // ignored and gets the keep-both name "omelette 2".
        context.catalogueRows = { "* Breakfast", "Omelette" };
        context.vocabulary = Vocabulary;
        context.itemFileExists
            = [](const QString& name) { return QFileInfo::exists(MenuItemFile::filePath(name)); };
        const ImportPlan plan = ImportPlan::make(
            {
                { recipe("omelette", "2 servings", {}), "a.mmf" },
                { recipe("Pancakes", "", {}), "a.mmf" },
                { recipe("Pancakes 2", "1000", {}), "a.mmf" },
                { recipe("Stew", "0", {}), "a.mmf" },
                { recipe("Stew", "4", {}), "a.mmf" },
                { recipe("!!!", "6", {}), "/tmp/Aunt May's.cook" },
                { recipe("MealChoices", "6", {}), "a.mmf" },
                { recipe("Feast", "99", QStringList(101, "salt|1|tsp")), "a.mmf" },
            },
            context);
        // Each recipe is flattened to "name|exists or new|keep-both name|feeds", so one comparison
        // checks the whole plan in order.
        QStringList seen;
        for (const ImportPlan::Recipe& r : plan.recipes)
            seen << QString("%1|%2|%3|%4").arg(r.name, r.exists ? "exists" : "new", r.keptBothName, r.feeds);
        // "Pancakes 2" cannot keep its name because the keep-both name for Pancakes holds it, so
        // it becomes "Pancakes 2 2". The second Stew becomes "Stew 2". Feeds come from "2
        // servings" and "4", while "", "0" and "1000" give none. "!!!" cleans to nothing, so the
        // file name gives "Aunt Mays". "MealChoices" is renamed although nothing of that name
        // exists. "Feast" keeps all 101 ingredients and gets a remark.
        QCOMPARE(seen,
            QStringList({ "omelette|exists|omelette 2|2", "Pancakes|exists|Pancakes 2|", "Pancakes 2 2|new||",
                "Stew|new||", "Stew 2|new||4", "Aunt Mays|new||6", "MealChoices 2|new||6",
                "Feast|new||99" }));
        QVERIFY(plan.recipes.at(7).remarks.join(' ').contains(
            "101 ingredients: the Menu Item window shows the first 100"));
        QVERIFY(plan.recipes.at(1).remarks.join(' ').contains("No servings given"));
        QVERIFY(plan.recipes.at(2).remarks.join(' ').contains("\u201C1000\u201D"));
        QVERIFY(plan.recipes.at(5).remarks.join(' ').contains("named after the file"));
        // A copy is made because plan is const; Replace makes the final name the existing item's
        // own, and Skip means nothing is written for that recipe.
        ImportPlan changed = plan;
        changed.recipes[0].duplicate = ImportPlan::Duplicate::Replace;
        QCOMPARE(changed.recipes.at(0).finalName(), QString("omelette"));
        changed.recipes[0].duplicate = ImportPlan::Duplicate::Skip;
        QVERIFY(!changed.recipes.at(0).willBeWritten());
    }

    void importWritesItemsRowsNotesAndMappings()
    {
        // A note already exists for Stew; the import must leave it as it is rather than write
        // "Simmer." into it.
        QDir().mkpath(NotesFolder::path());
        QFile note(NotesFolder::path() + "/Stew.txt");
        QVERIFY(note.open(QIODevice::WriteOnly));
        note.write("my own note\n");
        note.close();

        ImportPlan::Context context;
        // Because an "* Imported" section already exists, the new items go at its end, after "Old"
        // and before "* Dinner".
        context.catalogueRows = { "* Imported", "Old", "* Dinner", "Roast" };
        context.vocabulary = Vocabulary;
        context.aliases = { { "ap flour", "Baking - Flour - Whole Wheat" } };
        ImportPlan plan = ImportPlan::make(
            {
                { recipe("Bread", "1 loaf",
                      { "AP flour|500|gram", "salt|1|tsp", "saffron|1|pinch|2-3", "Tofu|||" },
                      "Knead.\n\nBake."),
                    "bread.cook" },
                { recipe("Stew", "4", { "onions|2|ea", "salt|1|tsp" }, "Simmer."), "stew.mmf" },
            },
            context);
        // The user turns the proposal for onions into a name of their own choosing.
        plan.ingredients[plan.ingredientIndex("onions")].vocabularyName = "Spices - Onion - Flakes";
        // chosen marks the changed name as the user's own decision, and that is what puts onions
        // into the aliases file below.
        plan.ingredients[plan.ingredientIndex("onions")].chosen = true;
        ListTarget target;
        target.rows = context.catalogueRows;
        const RecipeImport::Outcome outcome = RecipeImport::run(plan, target);
        QVERIFY2(outcome.ok(), qPrintable(outcome.summary()));
        QCOMPARE(outcome.imported, QStringList({ "Bread", "Stew" }));

        // Each item file holds "title, tab, feeds" and then one line per ingredient with name,
        // portion and unit separated by tabs. Matched ingredients are written under their
        // vocabulary names, saffron under its own name, and Tofu with two empty fields; the note
        // "2-3" is not written here.
        QCOMPARE(fileBytes(MenuItemFile::filePath("Bread")),
            QByteArray("Bread\t1\nBaking - Flour - Whole Wheat\t500\tgram\nSpices - Salt\t1\ttsp\n"
                       "saffron\t1\tpinch\nTofu\t\t\n"));
        QCOMPARE(fileBytes(MenuItemFile::filePath("Stew")),
            QByteArray("Stew\t4\nSpices - Onion - Flakes\t2\tea\nSpices - Salt\t1\ttsp\n"));
        QCOMPARE(target.rows, QStringList({ "* Imported", "Old", "Bread", "Stew", "* Dinner", "Roast" }));
        // Only saffron, which matched nothing, becomes a user ingredient; matched names are not
        // added.
        QCOMPARE(target.userIngredients, QStringList({ "saffron" }));
        // The directions are followed by a blank line and an "Ingredient notes:" list, keyed by
        // the written ingredient name.
        QCOMPARE(fileBytes(NotesFolder::path() + "/Bread.txt"),
            QByteArray("Knead.\n\nBake.\n\nIngredient notes:\n- saffron: 2-3\n"));
        QCOMPARE(fileBytes(NotesFolder::path() + "/Stew.txt"), QByteArray("my own note\n"));
        // Only the proposal the user changed is remembered: the untouched one for salt was never
        // confirmed, and the remembered one stays as it was.
        QCOMPARE(fileBytes(IngredientAliasesFile::file().filePath()),
            QByteArray("Vorello Ingredient Aliases\nonions\tSpices - Onion - Flakes\n"));
    }

    void aliasFileKeepsWhatItDoesNotKnow()
    {
        QFile file(IngredientAliasesFile::file().filePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A header, a comment, an alias with an upper-case key and a three-field line, each ending
        // in CRLF.
        file.write("Vorello Ingredient Aliases\r\n# a comment\r\nSALT\tSpices - Salt - Sea\r\nx\ty\tz\r\n");
        file.close();
        TaggedLinesFile::Content content;
        QCOMPARE(IngredientAliasesFile::file().read(content), TaggedLinesFile::ReadStatus::Ok);
        const QHash<QString, QString> known = IngredientAliasesFile::aliases(content);
        // Keys are read in lower case, so "SALT" in the file answers "salt".
        QCOMPARE(known.value("salt"), QString("Spices - Salt - Sea"));
        // The three-field line gives no alias but stays in content, as the serialised output
        // shows.
        QVERIFY(!known.contains("x"));
        // Salt's existing line is rewritten in place with a lower-case key, and eggs, which is
        // new, is appended after the last line.
        IngredientAliasesFile::remember(
            content, { { "salt", "Spices - Salt" }, { "eggs", "Dairy - Eggs - Brown" } });
        // Each line keeps its CRLF; the new ones end as the header does.
        QCOMPARE(IngredientAliasesFile::file().serialise(content),
            QByteArray("Vorello Ingredient Aliases\r\n# a comment\r\nsalt\tSpices - Salt\r\nx\ty\tz\r\n"
                       "eggs\tDairy - Eggs - Brown\r\n"));
    }

    // A failure half-way: the items written get their rows, the rest are named, none has a row
    // without a file.
    void failureHalfWayLeavesTheCatalogueConsistent()
    {
        QVERIFY(QDir().mkpath(MenuItemFile::filePath("Second"))); // a folder where the file should go
        ImportPlan::Context context;
        context.vocabulary = Vocabulary;
        // No catalogue rows are given, so the import has to create the "* Imported" section
        // itself, as the expected rows show.
        const ImportPlan plan = ImportPlan::make(
            { { recipe("First", "2", { "salt|1|tsp" }), "a.mmf" }, { recipe("Second", "2", {}), "a.mmf" },
                { recipe("Third", "2", {}), "a.mmf" } },
            context);
        ListTarget target;
        const RecipeImport::Outcome outcome = RecipeImport::run(plan, target);
        QVERIFY(!outcome.ok());
        // The import stops at Second: First keeps its file and row, Third is never written, and
        // both unwritten recipes are named in notImported and in the summary.
        QCOMPARE(outcome.imported, QStringList({ "First" }));
        QCOMPARE(outcome.notImported, QStringList({ "Second", "Third" }));
        QCOMPARE(target.rows, QStringList({ "* Imported", "First" }));
        QVERIFY(!QFileInfo::exists(MenuItemFile::filePath("Third")));
        QVERIFY(outcome.summary().contains("Not imported: Second, Third."));
        // The summary also names the file that could not be written.
        QVERIFY(outcome.summary().contains(MenuItemFile::fileName("Second")));
    }

    // The rows cannot be saved (a full disk): the new items' files and notes go again, so no item
    // file is left without its row; a replaced item keeps its new content under its old row.
    void failedCatalogueSaveTakesTheNewFilesAway()
    {
        // An existing item file for Old, which the plan below replaces in place.
        QVERIFY(MenuItemFile::write(MenuItemFile::filePath("Old"), { "Old", "1", {} }).ok);
        ImportPlan::Context context;
        context.catalogueRows = { "Old" };
        context.vocabulary = Vocabulary;
        ImportPlan plan = ImportPlan::make(
            { { recipe("Old", "3", { "salt|1|tsp" }), "a.mmf" }, { recipe("New", "2", {}, "Stir."), "a.mmf" },
                { recipe("Other", "2", {}), "a.mmf" } },
            context);
        plan.recipes[0].duplicate = ImportPlan::Duplicate::Replace;
        ListTarget target;
        target.rows = context.catalogueRows;
        target.catalogueError = "The catalogue could not be saved.";
        const RecipeImport::Outcome outcome = RecipeImport::run(plan, target);
        // Old counts as imported because its row already exists and only its content changed. New
        // and Other needed rows that could not be saved, so their files and New's note are removed
        // again.
        QCOMPARE(outcome.imported, QStringList({ "Old" }));
        QCOMPARE(outcome.notImported, QStringList({ "New", "Other" }));
        QVERIFY(outcome.problems.contains("The catalogue could not be saved."));
        QCOMPARE(fileBytes(MenuItemFile::filePath("Old")), QByteArray("Old\t3\nSpices - Salt\t1\ttsp\n"));
        // The "*.plist*" pattern also catches item files with text after the name, so no new item
        // file and no leftover temporary may remain.
        QCOMPARE(QDir(m_folder.path()).entryList({ "*.plist*" }, QDir::Files),
            QStringList({ MenuItemFile::fileName("Old") }));
        // No journal is left behind, so the next start has nothing to undo.
        QVERIFY(!ImportJournal::exists());
        QVERIFY(QDir(NotesFolder::path()).entryList(QDir::Files).isEmpty());
    }

    // Cancel after the second recipe: those two are written with their rows, the rest are not.
    void cancelStopsAfterTheRecipeBeingWritten()
    {
        ImportPlan::Context context;
        context.vocabulary = Vocabulary;
        QList<ImportPlan::SourceRecipe> sources;
        for (const char* title : { "One", "Two", "Three", "Four" })
            sources.append({ recipe(title, "2", {}, "Stir."), "a.mmf" });
        // ImportBatch splits the import into writing the files and finish, which adds the rows.
        ImportBatch batch(ImportPlan::make(sources, context));
        QCOMPARE(batch.recipeCount(), 4);
        QList<int> asked;
        // The callback gets the number of recipes written so far, and returning false stops the
        // writing. It returns true for 1 and false for 2, so it is asked twice and two recipes are
        // written.
        batch.writeFiles([&asked](int written) {
            asked << written;
            return written < 2;
        });
        ListTarget target;
        const RecipeImport::Outcome outcome = batch.finish(target);
        QCOMPARE(asked, QList<int>({ 1, 2 }));
        QCOMPARE(outcome.imported, QStringList({ "One", "Two" }));
        QCOMPARE(outcome.cancelled, QStringList({ "Three", "Four" }));
        // A cancellation alone does not make the outcome fail; the cancelled recipes are listed
        // apart from notImported.
        QVERIFY(outcome.ok());
        QVERIFY(outcome.summary().contains("2 not imported: the import was cancelled."));
        QCOMPARE(target.rows, QStringList({ "* Imported", "One", "Two" }));
        QCOMPARE(QDir(m_folder.path()).entryList(QDir::Files),
            QStringList({ MenuItemFile::fileName("One"), MenuItemFile::fileName("Two") }));
        QCOMPARE(QDir(NotesFolder::path()).entryList(QDir::Files), QStringList({ "One.txt", "Two.txt" }));
    }

    // What a killed import leaves: its journal, files in place without rows, temporaries. The next
    // start removes the files whose rows never reached the catalogue, and only those.
    void cutShortImportIsUndoneAtTheNextStart()
    {
        // The helper creates missing parent folders so that notes can be written into NotesFolder.
        const auto write = [](const QString& path, const QByteArray& bytes) {
            QDir().mkpath(QFileInfo(path).absolutePath());
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        };
        // The catalogue lists only Saved under "* Imported": Saved's row was saved, and Lost's row
        // never was.
        write(DataFolder::filePath("vorello-MealChoices.plist"), "Meal Choices\n* Imported\nSaved\n");
        for (const char* name : { "Saved", "Lost", "Mine" })
            write(MenuItemFile::filePath(name), QByteArray(name) + "\t2\n");
        write(NotesFolder::path() + "/Lost.txt", "Stir.\n");
        write(NotesFolder::path() + "/Mine.txt", "my note\n");
        // A temporary from an interrupted save, named after Next's item file with a suffix added.
        write(MenuItemFile::filePath("Next") + ".vorello-save-AbC123", "Next\t2\n");
        // Each journal entry pairs an item name with a file written for it; "Gone" names a file
        // that does not exist.
        QVERIFY(ImportJournal::write(
            { { "Saved", MenuItemFile::filePath("Saved") }, { "Lost", MenuItemFile::filePath("Lost") },
                { "Lost", NotesFolder::path() + "/Lost.txt" }, { "Gone", MenuItemFile::filePath("Gone") },
                // A damaged journal naming files not the item's own.
                { "Lost", DataFolder::filePath("vorello-MealChoices.plist") },
                { "Lost", MenuItemFile::filePath("Mine") }, { "Lost", NotesFolder::path() + "/Mine.txt" } })
                    .ok);

        // Lost's item file and note go because Lost has no row. Saved stays because it has a row,
        // and the missing Gone file is passed over. The catalogue and Mine's files are kept
        // although the journal lists them under Lost, because they are not Lost's own. The
        // temporary is removed.
        RecipeImport::clearCutShort();
        QCOMPARE(QDir(m_folder.path()).entryList(QDir::Files),
            QStringList({ "vorello-MealChoices.plist", MenuItemFile::fileName("Mine"),
                MenuItemFile::fileName("Saved") }));
        QCOMPARE(QDir(NotesFolder::path()).entryList(QDir::Files), QStringList({ "Mine.txt" }));
    }

    // Thousands of recipes of one title: each name is asked for about once, not once per number
    // tried from 2 (which took a minute for 8,000).
    void numberingOneTitleManyTimesAsksEachNameOnce()
    {
        // With "Stew" already in the catalogue, 600 copies must become Stew 2 to Stew 601, all
        // distinct.
        constexpr int Count = 600;
        ImportPlan::Context context;
        context.catalogueRows = { "Stew" };
        int asked = 0;
        // Counts the calls and answers false, so only the catalogue and names the plan has already
        // given can block a name.
        context.itemFileExists = [&asked](const QString&) {
            ++asked;
            return false;
        };
        QList<ImportPlan::SourceRecipe> sources;
        for (int index = 0; index < Count; ++index)
            sources.append({ recipe("Stew", "2", {}), "a.mmf" });
        const ImportPlan plan = ImportPlan::make(sources, context);
        QStringList names;
        for (const ImportPlan::Recipe& r : plan.recipes)
            names << r.finalName();
        QCOMPARE(names.size(), Count);
        QCOMPARE(names.first(), QString("Stew 2"));
        QCOMPARE(names.last(), QString("Stew %1").arg(Count + 1));
        QCOMPARE(QSet<QString>(names.cbegin(), names.cend()).size(), Count);
        // At most three questions per recipe on average. Retrying from 2 for each copy would ask
        // about 600 × 601 / 2, that is about 180,000 times.
        QVERIFY2(asked <= 3 * Count, qPrintable(QString::number(asked)));
    }

    void filesThatHoldNoRecipe()
    {
        const QString empty = m_folder.filePath("notes.txt");
        QFile file(empty);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("just some text\n");
        file.close();
        // A file without a recipe and a path that does not exist give no recipes and one error
        // each, in the order the paths were given.
        const RecipeFiles::Reading reading = RecipeFiles::read({ empty, m_folder.filePath("gone.mmf") });
        QVERIFY(reading.recipes.isEmpty());
        QCOMPARE(reading.errors.size(), 2);
        QVERIFY(reading.errors.at(0).contains("holds no recipe"));
        QVERIFY(reading.errors.at(1).contains("no such file"));
    }

    void savedPagesAreRead()
    {
        const auto write = [this](const QString& name, const QByteArray& bytes) {
            QFile file(m_folder.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        };
        // A saved page that carries its recipe as embedded JSON-LD; the recipe's url must end up
        // in the directions.
        write("soup.html",
            "<html><head><script type=\"application/ld+json\">{\"@context\":\"https://schema.org\","
            "\"@type\":\"Recipe\",\"name\":\"Tomato Soup\",\"recipeYield\":\"4\","
            "\"url\":\"https://example.org/soup\",\"recipeIngredient\":[\"2 cups tomatoes\"],"
            "\"recipeInstructions\":\"Simmer.\"}</script></head><body>Soup</body></html>");
        // A page without that data gives an error naming the file instead of a recipe.
        write("plain.htm", "<html><body>No recipe here</body></html>");
        const RecipeFiles::Reading reading
            = RecipeFiles::read({ m_folder.filePath("soup.html"), m_folder.filePath("plain.htm") });
        QCOMPARE(reading.recipes.size(), 1);
        const ImportedRecipe& soup = reading.recipes.first().recipe;
        QCOMPARE(soup.title, QString("Tomato Soup"));
        QCOMPARE(soup.ingredients.size(), 1);
        QVERIFY(soup.directions.contains("https://example.org/soup"));
        QCOMPARE(reading.errors.size(), 1);
        QVERIFY(reading.errors.first().contains("plain.htm"));
        QVERIFY(reading.errors.first().contains("No recipe found on this page"));
    }

private:
    QTemporaryDir m_folder;
};

QTEST_GUILESS_MAIN(TestRecipeImport)
#include "tst_recipeimport.moc"
