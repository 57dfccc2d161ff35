// The program run from the command line with no display at all: it imports and exports recipes
// without a window, tells how it went in its output and exit code, and leaves a data folder that a
// Vorello window has open untouched.
#include "FolderSnapshot.h"
#include "LocalWebServer.h"
#include "TestConfig.h"
#include "TestProgram.h"

#include <QSignalSpy>
#include <QThread>
#include <QtTest>
#include <csignal>

namespace {

const QByteArray TwoRecipes = "Some words before the first recipe.\n"
                              "\n"
                              "MMMMM----- Recipe via Meal-Master (tm) v8.05\n"
                              "\n"
                              "      Title: Pancakes\n"
                              " Categories: Breakfast\n"
                              "   Servings: 4\n"
                              "\n"
                              "      2 c  AP flour\n"
                              "      1 ts salt\n"
                              "      2    Eggs\n"
                              "    1.5 c  Milk\n"
                              "      2 tb dairy - butter\n"
                              "\n"
                              "  Mix and fry.\n"
                              "\n"
                              "MMMMM\n"
                              "\n"
                              "MMMMM----- Recipe via Meal-Master (tm) v8.05\n"
                              "\n"
                              "      Title: Tomato Soup\n"
                              " Categories: Soup\n"
                              "   Servings: about\n"
                              "\n"
                              "      1 kg tomatoes\n"
                              "      1 l  Stock\n"
                              "      1 ts Salt\n"
                              "\n"
                              "  Simmer for an hour.\n"
                              "\n"
                              "MMMMM\n";

const QByteArray Salad = ">> servings: 2\n"
                         "\n"
                         "Toss @lettuce{1%ea} with @olive oil{2%tbsp} and @salt.\n";

// Reads a whole file for a comparison. A file that cannot be opened yields the text "(missing)",
// so a failing QCOMPARE shows that word rather than an empty value.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "(missing)";
    return file.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    // Makes the parent folders first, so a test can write into a data folder, or its prep-note
    // subfolder, that does not exist yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// The item files of a data folder, by name.
QMap<QString, QByteArray> itemFiles(const QString& folder)
{
    QMap<QString, QByteArray> items;
    // Only names matching the item pattern are listed. The catalogue and the ingredient list share
    // that pattern but are left out, so two folders filled by different runs can be compared item
    // by item even when their catalogues differ.
    const QStringList names = QDir(folder).entryList({ "vorello-*.plist" }, QDir::Files);
    for (const QString& name : names) {
        if (name != "vorello-MealChoices.plist" && name != "vorello-MyIngredients.plist")
            items.insert(name, fileBytes(QDir(folder).filePath(name)));
    }
    return items;
}

// Result of one run of the program: exit code, standard output and standard error as text. The
// code stays -1 when the run timed out or did not end normally, so it never equals an expected
// exit code.
struct Run
{
    int code = -1;
    QString out;
    QString err;
};

} // namespace

class TestCommandLine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Every run in this class goes without a display. The data folder and the folder of recipe
    // files sit under the program's home, and only the files folder is made here, so a run must
    // create the data folder itself when it needs one.
    void init()
    {
        m_program.setDisplay(TestProgram::Display::None);
        m_data = m_program.home() + "/data";
        m_files = m_program.home() + "/files";
        QDir().mkpath(m_files);
    }
    // The same TestProgram serves every test function, so its home is wiped after each one and its
    // config folder is made again for the next.
    void cleanup()
    {
        QDir(m_program.home()).removeRecursively();
        QDir().mkpath(m_program.configPath());
    }

    void importWritesItemsRowsAndIngredients_data()
    {
        QTest::addColumn<bool>("defaultFolder");
        QTest::newRow("--data-folder") << false;
        QTest::newRow("the folder under HOME") << true;
    }
    void importWritesItemsRowsAndIngredients()
    {
        QFETCH(bool, defaultFolder);
        // With no --data-folder the program uses the config folder under its home as the data
        // folder, and the second row checks that default.
        const QString data = defaultFolder ? m_program.configPath() : m_data;
        // The catalogue already holds Pancakes and its item file exists, so the imported Pancakes
        // must take the name "Pancakes 2" and leave the old file as it is.
        writeFile(data + "/vorello-MealChoices.plist", "Meal Choices\n* Breakfast\nPancakes\n");
        writeFile(data + "/vorello-Pancakes.plist", "Pancakes\t2\n");
        // The alias file maps the recipe's "AP flour" to a full ingredient name, and the Pancakes
        // 2 item below shows the mapping applied.
        writeFile(data + "/vorello-IngredientAliases.txt",
            "Vorello Ingredient Aliases\nAP flour\tBaking - Flour - All Purpose\n");
        writeFile(m_files + "/two.mmf", TwoRecipes);
        writeFile(m_files + "/Salad.cook", Salad);

        const QStringList folder = defaultFolder ? QStringList() : QStringList { "--data-folder", m_data };
        // "two.mmf" is relative and resolves against the files folder, the working directory that
        // vorello() sets, while the second file is given by its full path.
        const Run run = vorello(folder + QStringList { "--import", "two.mmf", m_files + "/Salad.cook" });
        QVERIFY2(run.code == 0, qPrintable(run.out + run.err));
        // One line per recipe with its ingredient count, the servings warning right after the
        // recipe it concerns, then a summary. Seven new ingredients: salt, Eggs, Milk, tomatoes,
        // Stock, lettuce, olive oil. Flour goes through the alias, butter matches a known name,
        // and the later "Salt" and "salt" reuse the first salt.
        QCOMPARE(run.out.split('\n', Qt::SkipEmptyParts),
            QStringList({ "imported: Pancakes 2 (5 ingredients)", "imported: Tomato Soup (3 ingredients)",
                "  two.mmf: The servings \u201Cabout\u201D are no number from 1 to 999: Feeds is left empty.",
                "imported: Salad (3 ingredients)", "3 recipe(s) imported; 7 new ingredient(s)." }));

        // A remembered mapping and an exact name (letter case aside) apply; other names are kept.
        QCOMPARE(fileBytes(data + "/vorello-Pancakes 2.plist"),
            QByteArray("Pancakes 2\t4\nBaking - Flour - All Purpose\t2\tcup\nsalt\t1\ttsp\nEggs\t2\t\n"
                       "Milk\t1.5\tcup\nDairy - Butter\t2\tTbs\n"));
        // Servings "about" leaves the field after the title's tab empty, "l" becomes liter, and
        // "Salt" is written as the salt already known from Pancakes.
        QCOMPARE(fileBytes(data + "/vorello-Tomato Soup.plist"),
            QByteArray("Tomato Soup\t\ntomatoes\t1\tkg\nStock\t1\tliter\nsalt\t1\ttsp\n"));
        // The "%tbsp" unit becomes Tbs, and "@salt" with no amount gets empty amount and unit
        // fields.
        QCOMPARE(fileBytes(data + "/vorello-Salad.plist"),
            QByteArray("Salad\t2\nlettuce\t1\tea\nolive oil\t2\tTbs\nsalt\t\t\n"));
        // The older item of the same name is left byte for byte as it was.
        QCOMPARE(fileBytes(data + "/vorello-Pancakes.plist"), QByteArray("Pancakes\t2\n"));
        // New items go under a category named Imported, added after the existing rows in the order
        // they were imported.
        QCOMPARE(fileBytes(data + "/vorello-MealChoices.plist"),
            QByteArray("Meal Choices\n* Breakfast\nPancakes\n* Imported\nPancakes 2\nTomato Soup\nSalad\n"));
        QCOMPARE(fileBytes(data + "/vorello-MyIngredients.plist"),
            QByteArray("My Ingredients\nsalt\nEggs\nMilk\ntomatoes\nStock\nlettuce\nolive oil\n"));
        // Only the recipe's method text goes into the prep note.
        QCOMPARE(fileBytes(data + "/VorelloPrep/Tomato Soup.txt"), QByteArray("Simmer for an hour.\n"));
        // The lock the import takes must be gone once the run has ended.
        QVERIFY(!QFileInfo::exists(data + "/vorello.lock"));
        // When --data-folder names another folder, the default folder must not get a catalogue.
        if (!defaultFolder)
            QVERIFY(!QFileInfo::exists(m_program.configPath() + "/vorello-MealChoices.plist"));
    }

    void filesThatCannotBeReadDoNotStopTheOthers_data()
    {
        QTest::addColumn<QString>("bad");
        QTest::addColumn<QString>("told");
        QTest::newRow("missing") << "missing.mmf"
                                 << "could not be read: there is no such file.";
        QTest::newRow("no recipe") << "notes.txt"
                                   << "holds no recipe";
        QTest::newRow("folder") << "folder.mmf"
                                << "could not be read";
    }
    void filesThatCannotBeReadDoNotStopTheOthers()
    {
        QFETCH(QString, bad);
        QFETCH(QString, told);
        writeFile(m_files + "/notes.txt", "Shopping on Friday.\n");
        // A folder carrying a recipe file's name: the "folder" row expects it to be reported as
        // unreadable.
        QDir().mkpath(m_files + "/folder.mmf");
        writeFile(m_files + "/Salad.cook", Salad);

        // The bad file comes first, so the run shows that a failure does not stop the files after
        // it.
        const Run run = vorello({ "--data-folder", m_data, "--import", bad, "Salad.cook" });
        // Exit code 1 marks that at least one file was not read, even though Salad was imported.
        QCOMPARE(run.code, 1);
        const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 3);
        // Only the prefix, the file's name and the reason are checked, since the rest of the
        // message differs from row to row.
        QVERIFY2(lines.at(0).startsWith("not imported: ") && lines.at(0).contains(bad)
                && lines.at(0).contains(told),
            qPrintable(lines.at(0)));
        QCOMPARE(lines.at(1), QString("imported: Salad (3 ingredients)"));
        // The summary counts the file not read apart from the recipes imported.
        QCOMPARE(lines.at(2), QString("1 recipe(s) imported, 1 file(s) not read; 3 new ingredient(s)."));
        QVERIFY(QFileInfo::exists(m_data + "/vorello-Salad.plist"));
    }

    void importTakesWebAddresses()
    {
        // The server answers from this test process. vorello() waits with the event loop running,
        // so the server can answer the program while it runs.
        LocalWebServer server;
        QFile page(QStringLiteral(VORELLO_IMPORT_FIXTURES "/web-graph.html"));
        QVERIFY(page.open(QIODevice::ReadOnly));
        // The fixture page holds a recipe and /about is a page without one. /gone is never
        // registered, so the server answers it with 404.
        server.page("/chili", page.readAll());
        server.page("/about", "<html><head><title>About us</title></head></html>");
        writeFile(m_files + "/Salad.cook", Salad);
        const QString chili = server.address("/chili");

        const Run run = vorello({ "--data-folder", m_data, "--import", server.address("/gone"), chili,
            "Salad.cook", server.address("/about") });
        QCOMPARE(run.code, 1);
        // Both failed pages are listed before the imported recipes, although /about was given
        // last. Both count among the files not read. The data folder is new, so all 8 ingredients
        // are new (5 + 3).
        QCOMPARE(run.out.split('\n', Qt::SkipEmptyParts),
            QStringList({ "not imported: The page \u201C" + server.address("/gone")
                    + "\u201D could not be fetched: the server has no such page (HTTP status 404).",
                "not imported: No recipe found on this page: " + server.address("/about"),
                "imported: Weeknight Chili (5 ingredients)", "imported: Salad (3 ingredients)",
                "2 recipe(s) imported, 2 file(s) not read; 8 new ingredient(s)." }));
        QCOMPARE(fileBytes(m_data + "/vorello-MealChoices.plist"),
            QByteArray("Meal Choices\n* Imported\nWeeknight Chili\nSalad\n"));
        QVERIFY(fileBytes(m_data + "/vorello-Weeknight Chili.plist").startsWith("Weeknight Chili\t4\n"));
        const QByteArray note = fileBytes(m_data + "/VorelloPrep/Weeknight Chili.txt");
        // The prep note records the page address on a Source line of its own.
        QVERIFY2(note.contains("\nSource: " + chili.toUtf8() + "\n"), note.constData());
    }

    void exportThenImportGivesTheSameItems_data()
    {
        QTest::addColumn<bool>("mealMaster");
        QTest::newRow("MealMaster") << true;
        QTest::newRow("Cooklang") << false;
    }
    void exportThenImportGivesTheSameItems()
    {
        QFETCH(bool, mealMaster);
        // The catalogue has Toast above any category, a row whose item file does not exist, and a
        // row after a blank line. The expected summary counts three items, so that last row is not
        // one of them.
        writeFile(m_data + "/vorello-MealChoices.plist",
            "Meal Choices\nToast\n* Dinner\nStew\nLost Item\n\nkept row\n");
        writeFile(
            m_data + "/vorello-Toast.plist", "Toast\t1\nBakery - Bread - White\t2\tslice\nButter\t\t\n");
        writeFile(m_data + "/vorello-Stew.plist",
            "Stew\t6\nBeef\t1.25\tkg\nOnions\t3\tea\nBay\t2\tleaf/leaves\nStock\t0.5\tliter\n");
        writeFile(m_data + "/VorelloPrep/Stew.txt", "Brown the beef.\nSimmer for two hours.\n");

        // One export writes a single archive file. The other writes a folder with one file per
        // recipe, which is why the import below lists Toast.cook and Stew.cook.
        const QString exported = mealMaster ? m_files + "/all.mmf" : m_files + "/cook";
        const Run out = vorello(
            { "--data-folder", m_data, mealMaster ? "--export-mealmaster" : "--export-cooklang", exported });
        QCOMPARE(out.code, 1); // "Lost Item" has no file
        QCOMPARE(out.out.split('\n', Qt::SkipEmptyParts),
            QStringList({ "exported: Toast", "exported: Stew", "not exported: Lost Item",
                QString("2 of 3 menu item(s) exported to \u201C%1\u201D.").arg(exported) }));
        // The missing item's file name goes to standard error, and only the item's name to
        // standard output.
        QVERIFY2(out.err.contains("vorello-Lost Item.plist"), qPrintable(out.err));

        const QStringList files = mealMaster
            ? QStringList { exported }
            : QStringList { exported + "/Toast.cook", exported + "/Stew.cook" };
        // Importing into a folder that does not exist yet must produce the same item files as the
        // folder exported from.
        const QString fresh = m_program.home() + "/fresh";
        const Run in = vorello(QStringList { "--data-folder", fresh, "--import" } + files);
        QVERIFY2(in.code == 0, qPrintable(in.out + in.err));
        // Only item files are compared: the fresh catalogue puts the items under an Imported
        // category, so the catalogues would differ.
        QMap<QString, QByteArray> before = itemFiles(m_data);
        QCOMPARE(itemFiles(fresh), before);
        // The prep note of Stew survives the round trip through the export.
        QCOMPARE(fileBytes(fresh + "/VorelloPrep/Stew.txt"), fileBytes(m_data + "/VorelloPrep/Stew.txt"));

        if (!mealMaster) {
            // A second export leaves the files it finds as they are.
            writeFile(exported + "/Toast.cook", "mine\n");
            // Run against the same target folder, where Toast.cook now holds other text.
            const Run again = vorello({ "--data-folder", m_data, "--export-cooklang", exported });
            // A file found in place counts as not exported, so the run ends with 1 and Stew is
            // still reported on its own line.
            QCOMPARE(again.code, 1);
            QVERIFY2(
                again.out.contains("not exported: Toast (\u201C" + exported + "/Toast.cook\u201D exists"),
                qPrintable(again.out));
            QCOMPARE(fileBytes(exported + "/Toast.cook"), QByteArray("mine\n"));
        }
    }

    // --find prints what the catalogue's find bar finds, name TAB category, in catalogue order.
    void findPrintsTheItemsFound_data()
    {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("out");
        QTest::newRow("ingredient family")
            << QStringList { "flour" } << 0 << "Apple Pie\tDesserts\nSoda Bread\tBreads\n";
        QTest::newRow("every word, several places")
            << QStringList { "SOUP", "milk" } << 0 << "Tomato Soup\tSoups\n";
        QTest::newRow("accents, no category above")
            << QStringList { "creme" } << 0 << "Creme Brulee\t\nTomato Soup\tSoups\n";
        QTest::newRow("recipe note") << QStringList { "ham bone" } << 0 << "Pea Soup\tSoups\n";
        QTest::newRow("category") << QStringList { "breads" } << 0 << "Soda Bread\tBreads\n";
        QTest::newRow("nothing found") << QStringList { "soup", "bread" } << 1 << "";
    }
    void findPrintsTheItemsFound()
    {
        QFETCH(QStringList, words);
        QFETCH(int, code);
        QFETCH(QString, out);
        // Creme Brulee sits above the first category and has no item file, so it can only be found
        // by its name and prints with an empty category.
        writeFile(m_data + "/vorello-MealChoices.plist",
            "Meal Choices\nCreme Brulee\n* Desserts\nApple Pie\n* Soups\nTomato Soup\nPea Soup\n* Breads\n"
            "Soda Bread\n");
        writeFile(
            m_data + "/vorello-Apple Pie.plist", "Apple Pie\t8\nBaking - Flour - All Purpose\t2\tcup\n");
        // The Tomato Soup item holds a milk ingredient and one written with accents, which the
        // "accents" row finds with the plain word "creme".
        writeFile(m_data + "/vorello-Tomato Soup.plist",
            "Tomato Soup\t4\nDairy - Milk - Whole\t1\tcup\nCr\xc3\xa8"
            "me fra\xc3\xae"
            "che\t2\tTbs\n");
        writeFile(m_data + "/vorello-Pea Soup.plist", "Pea Soup\t4\nProduce - Peas\t2\tcup\n");
        // "ham bone" appears only in Pea Soup's prep note, so the "recipe note" row shows that
        // notes are searched.
        writeFile(m_data + "/VorelloPrep/Pea Soup.txt", "Simmer with a ham bone.\n");
        writeFile(
            m_data + "/vorello-Soda Bread.plist", "Soda Bread\t6\nBaking - Flour - Whole Wheat\t3\tcup\n");
        // The snapshot covers the whole home, so any lock or file made anywhere under it shows up.
        const QMap<QString, QByteArray> before = FolderSnapshot::take(m_program.home());
        const Run run = vorello(QStringList { "--data-folder", m_data, "--find" } + words);
        // "SOUP" and "milk" must both match, in any letter case. Tomato Soup has soup in its name
        // and milk in an ingredient, while Pea Soup has no milk, so only Tomato Soup prints. When
        // nothing is found the exit code is 1 and the output is empty.
        QCOMPARE(run.code, code);
        QCOMPARE(run.out, out);
        // Finding writes nothing to standard error, even when nothing is found.
        QCOMPARE(run.err, QString());
        // Only read: no lock, no file made.
        QCOMPARE(FolderSnapshot::take(m_program.home()), before);
    }

    void helpAndUsageErrors_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("code");
        QTest::newRow("--help") << QStringList { "--help" } << 0;
        QTest::newRow("-h") << QStringList { "-h" } << 0;
        QTest::newRow("import without files") << QStringList { "--import" } << 2;
        QTest::newRow("unknown option") << QStringList { "--import", "a.mmf", "--frobnicate" } << 2;
        QTest::newRow("export without a file") << QStringList { "--export-mealmaster" } << 2;
        QTest::newRow("two commands") << QStringList { "--import", "a.mmf", "--export-cooklang", "dir" } << 2;
        QTest::newRow("stray argument") << QStringList { "--export-cooklang", "dir", "extra" } << 2;
        QTest::newRow("find without words") << QStringList { "--find" } << 2;
        QTest::newRow("find with blank words") << QStringList { "--find", " ", "" } << 2;
        QTest::newRow("find with an export")
            << QStringList { "--find", "soup", "--export-cooklang", "dir" } << 2;
        QTest::newRow("data folder that is a file")
            << QStringList { "--data-folder", "files/plain", "--export-cooklang", "dir" } << 2;
        QTest::newRow("list without days") << QStringList { "--shopping-list" } << 2;
        QTest::newRow("list with one day") << QStringList { "--shopping-list", "2026-03-14" } << 2;
        QTest::newRow("list with three days")
            << QStringList { "--shopping-list", "2026-03-14", "2026-03-15", "2026-03-16" } << 2;
        QTest::newRow("list from a day that does not exist")
            << QStringList { "--shopping-list", "2026-02-30", "2026-03-15" } << 2;
        QTest::newRow("list to a day not written in full")
            << QStringList { "--shopping-list", "2026-03-14", "2026-3-15" } << 2;
        QTest::newRow("list backwards") << QStringList { "--shopping-list", "2026-03-15", "2026-03-14" } << 2;
        QTest::newRow("list with --force")
            << QStringList { "--shopping-list", "2026-03-14", "2026-03-15", "--force" } << 2;
        QTest::newRow("calendar export without a file") << QStringList { "--export-ics" } << 2;
        QTest::newRow("calendar export and list")
            << QStringList { "--export-ics", "m.ics", "--shopping-list", "2026-03-14", "2026-03-15" } << 2;
    }
    void helpAndUsageErrors()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, code);
        // The target for the "data folder that is a file" row. Run from the home, "files/plain"
        // resolves to it.
        writeFile(m_files + "/plain", "not a folder\n");
        const QMap<QString, QByteArray> before = FolderSnapshot::take(m_program.home());
        // Run from the home, so relative targets such as "dir" or "a.mmf" would land inside the
        // snapshot if anything were written.
        const Run run = vorello(arguments, m_program.home());
        QCOMPARE(run.code, code);
        QCOMPARE(FolderSnapshot::take(m_program.home()), before);
        // Help goes to standard output with code 0 and names every option. Each usage error exits
        // 2 with its message only on standard error.
        if (code == 0) {
            for (const char* option : { "--import FILE...", "--export-mealmaster FILE",
                     "--export-cooklang DIR", "--shopping-list FROM TO", "--export-ics FILE", "--find WORD...",
                     "--data-folder DIR", "VORELLO_DATA_FOLDER", "--help" })
                QVERIFY2(run.out.contains(option), option);
        } else {
            QVERIFY(run.out.isEmpty());
            QVERIFY(!run.err.isEmpty());
        }
    }

    // An import needs every file it would change: when one cannot be read, nothing is imported
    // and no file is made or changed, the catalogue included.
    void unreadableFilesStopTheImportTouchingNothing_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content"); // empty: a folder in its place
        QTest::newRow("aliases not ours")
            << "vorello-IngredientAliases.txt" << QByteArray("Shopping\nmilk\n");
        QTest::newRow("aliases a folder") << "vorello-IngredientAliases.txt" << QByteArray();
        QTest::newRow("catalogue a folder") << "vorello-MealChoices.plist" << QByteArray();
        QTest::newRow("ingredients a folder") << "vorello-MyIngredients.plist" << QByteArray();
    }
    void unreadableFilesStopTheImportTouchingNothing()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        // An empty content column stands for a folder in the file's place.
        if (content.isEmpty())
            QDir().mkpath(m_data + "/" + file);
        else
            writeFile(m_data + "/" + file, content);
        writeFile(m_files + "/Salad.cook", Salad);
        // Only the data folder is compared, since the recipe file sits elsewhere.
        const QMap<QString, QByteArray> before = FolderSnapshot::take(m_data);

        const Run run = vorello({ "--data-folder", m_data, "--import", "Salad.cook" });
        // Nothing may be made or changed in the data folder, not even a lock or the catalogue.
        QCOMPARE(FolderSnapshot::take(m_data), before);
        QCOMPARE(run.code, 1);
        // The message must start with "Nothing was imported." and name the file that blocked the
        // import.
        QVERIFY2(run.err.startsWith("Nothing was imported.") && run.err.contains(file), qPrintable(run.err));
    }

    // Kills at any moment of a large import: after the next start, every item file is in the
    // catalogue (or gone), and importing the same file again takes the names the kill left free.
    void killedImportLeavesNoItemWithoutRow_data()
    {
        QTest::addColumn<int>("killAt"); // ms after the start; -1: as soon as the first file is in place
        QTest::newRow("first file in place") << -1;
        QTest::newRow("while reading and writing") << 100;
    }
    void killedImportLeavesNoItemWithoutRow()
    {
        QFETCH(int, killAt);
        // 800 recipes, so the import lasts long enough to be killed partway.
        constexpr int Count = 800;
        QByteArray archive;
        // Each recipe is titled "Stew" followed by its index, so all 800 names differ from one
        // another and from Roast.
        for (int index = 0; index < Count; ++index)
            archive += "MMMMM----- Recipe via Meal-Master (tm) v8.05\n      Title: Stew "
                + QByteArray::number(index)
                + "\n   Servings: 4\n\n      2 lb Beef\n      1 ts Salt\n\n  Simmer.\nMMMMM\n\n";
        writeFile(m_files + "/many.mmf", archive);
        writeFile(m_data + "/vorello-MealChoices.plist", "Meal Choices\n* Dinner\nRoast\n");
        // Roast is an item from before the import, and the counts below subtract it.
        writeFile(m_data + "/vorello-Roast.plist", "Roast\t4\n");

        QProcess process;
        // Started directly instead of through vorello(), because the test must kill it before it
        // ends.
        m_program.prepare(process);
        process.setWorkingDirectory(m_files);
        process.start(TestProgram::vorello(), { "--data-folder", m_data, "--import", "many.mmf" });
        QVERIFY(process.waitForStarted());
        QElapsedTimer waited;
        waited.start();
        // Polls every 200 microseconds for at most 20 seconds, stopping early if the program ends.
        // With killAt at -1 it waits until a second item file, Roast plus the first import,
        // exists; otherwise it waits killAt milliseconds.
        while (process.state() == QProcess::Running && waited.elapsed() < 20000
            && (killAt >= 0 ? waited.elapsed() < killAt : itemFiles(m_data).size() < 2))
            QThread::usleep(200);
        ::kill(static_cast<pid_t>(process.processId()), SIGKILL);
        process.waitForFinished();

        // The next start clears what the kill left, whatever it is asked to do.
        writeFile(m_files + "/none.txt", "No recipe here.\n");
        // This run is given a file with no recipe, so it imports nothing and exits 1, yet its
        // start must still repair the folder the kill left.
        QCOMPARE(vorello({ "--data-folder", m_data, "--import", "none.txt" }).code, 1);
        const QStringList rows
            = QString::fromUtf8(fileBytes(m_data + "/vorello-MealChoices.plist")).split('\n');
        for (const QString& name : itemFiles(m_data).keys()) {
            // Strips "vorello-" (8 characters) and ".plist" (6). "vorello-Roast.plist", 19
            // characters long, gives mid(8, 5) = "Roast".
            const QString item = name.mid(8, name.size() - 14);
            QVERIFY2(rows.contains(item), qPrintable(name));
        }
        // Hidden files are listed as well, so leftover save files are seen. Neither they nor the
        // import journal may remain.
        const QStringList left = QDir(m_data).entryList(QDir::Files | QDir::Hidden);
        QVERIFY2(left.filter(".vorello-save-").isEmpty() && !left.contains("vorello-ImportJournal.txt"),
            qPrintable(left.join(' ')));

        // The imported items the kill left in place, Roast not counted.
        const int kept = int(itemFiles(m_data).size()) - 1;
        const Run again = vorello({ "--data-folder", m_data, "--import", "many.mmf" });
        QCOMPARE(again.code, 0);
        // The second import adds all 800 again. A name already taken gets " 2" appended, as
        // Pancakes did above, so exactly the kept ones match "Stew * 2".
        QCOMPARE(itemFiles(m_data).size(), Count + 1 + kept);
        QCOMPARE(QDir(m_data).entryList({ "vorello-Stew * 2.plist" }).size(), kept);
    }

    // The list of the meals of several days, as "Save List As..." writes it, on standard output.
    void shoppingListForDays()
    {
        writePlannedMeals();
        // The list options turn on combining units, which merges the Stock given in cups and in
        // tablespoons into one line.
        writeFile(m_data + "/vorello-ListOptions.txt", "Vorello List Options\nOption\tCombineUnits\n");
        const QMap<QString, QByteArray> before = FolderSnapshot::take(m_program.home());

        const Run run = vorello({ "--data-folder", m_data, "--shopping-list", "2026-03-14", "2026-03-15" });
        QCOMPARE(run.code, 0);
        // Stew serves 4 with 2 lb beef and is planned for 6, then 2, giving 3 + 1 = 4 lb. Its 1
        // cup of stock gives 1.5 + 0.5 cups, and Scones for 4 add 1 Tbs, a sixteenth of a cup, so
        // 2.06. Salt is 1.5 + 0.5 tsp, under Check at home as a staple. The later row for 99 lies
        // outside the range.
        QCOMPARE(run.out,
            QString("# Shopping List for 2026-03-14 to 2026-03-15\n\n"
                    "- [ ] 4.0 lb Beef\n" // 3.00 for six, 1.00 for two
                    "- [ ] 1.00 cup Flour\n"
                    "- [ ] 2.06 cup Stock\n" // 2.0 cup and 1.00 Tbs combined
                    "\n## Check at home\n\n"
                    "- [ ] 2.0 tsp Salt\n"));
        // The item without a file is named with its day and meal on standard error, while the list
        // itself still succeeds with code 0.
        QCOMPARE(run.err,
            QString("These planned menu items no longer exist and were left out of the list:\n"
                    "Sat 2026-03-14: Lunch, Gone\n"));
        // Only read: no lock, nothing made or changed.
        QCOMPARE(FolderSnapshot::take(m_program.home()), before);

        // The last day is included; a day without meals gives the list of the others.
        const Run oneDay
            = vorello({ "--data-folder", m_data, "--shopping-list", "2026-03-15", "2026-03-20" });
        // This range starts on the second planned day and reaches past it. Only the Stew for 2
        // falls in it: 2 lb × 2 / 4 = 1 lb of beef. The missing item was on the first day, so no
        // warning is given.
        QCOMPARE(oneDay.code, 0);
        QVERIFY2(
            oneDay.out.startsWith("# Shopping List for 2026-03-15 to 2026-03-20\n\n- [ ] 1.00 lb Beef\n"),
            qPrintable(oneDay.out));
        QVERIFY(oneDay.err.isEmpty());

        const Run none = vorello({ "--data-folder", m_data, "--shopping-list", "2026-03-16", "2026-03-31" });
        // A range with no planned meals gives exit code 1 and a message only on standard error.
        QCOMPARE(none.code, 1);
        QVERIFY(none.out.isEmpty());
        QCOMPARE(none.err, QString("No meals are planned from 2026-03-16 to 2026-03-31.\n"));
        // After all three runs, the home still matches the first snapshot.
        QCOMPARE(FolderSnapshot::take(m_program.home()), before);
    }

    void calendarExport()
    {
        writePlannedMeals();
        const QString ics = m_files + "/meals.ics";
        const Run run = vorello({ "--data-folder", m_data, "--export-ics", ics });
        QCOMPARE(run.code, 0);
        // Five plan rows give four events, counted by their BEGIN lines, which end in CRLF.
        QCOMPARE(run.out, QString("4 planned meal(s) exported to \u201C%1\u201D.\n").arg(ics));
        const QByteArray written = fileBytes(ics);
        QCOMPARE(written.count("BEGIN:VEVENT\r\n"), 4);

        // An existing file stays unless --force; never a file in the data folder.
        writeFile(ics, "mine\n");
        const Run kept = vorello({ "--data-folder", m_data, "--export-ics", ics });
        // An existing target makes the run fail with 1, and the message points to --force.
        QCOMPARE(kept.code, 1);
        QVERIFY2(kept.err.contains("--force"), qPrintable(kept.err));
        QCOMPARE(fileBytes(ics), QByteArray("mine\n"));
        // With --force the file is replaced by a whole calendar.
        QCOMPARE(vorello({ "--data-folder", m_data, "--export-ics", ics, "--force" }).code, 0);
        QVERIFY(fileBytes(ics).startsWith("BEGIN:VCALENDAR\r\n"));
        const QByteArray plans = fileBytes(m_data + "/vorello-Plans.txt");
        const Run inData
            = vorello({ "--data-folder", m_data, "--export-ics", m_data + "/vorello-Plans.txt", "--force" });
        QCOMPARE(inData.code, 1);
        QCOMPARE(fileBytes(m_data + "/vorello-Plans.txt"), plans);

        // A file of meals that is not ours: told, nothing written.
        writeFile(m_data + "/vorello-Plans.txt", "Shopping\n2026-03-14\tLunch\tStew\t6\n");
        // The plans file now starts with a header the program does not take as its own. The export
        // fails naming that file, and the target is never created.
        const Run foreign = vorello({ "--data-folder", m_data, "--export-ics", m_files + "/other.ics" });
        QCOMPARE(foreign.code, 1);
        QVERIFY2(foreign.err.contains("vorello-Plans.txt"), qPrintable(foreign.err));
        QVERIFY(!QFile::exists(m_files + "/other.ics"));
        // The shopping list refuses the same plans file, printing nothing to standard output.
        const Run list = vorello({ "--data-folder", m_data, "--shopping-list", "2026-03-14", "2026-03-14" });
        QCOMPARE(list.code, 1);
        QVERIFY(list.out.isEmpty());
    }

    void folderOfARunningVorelloIsLeftAlone()
    {
        writePlannedMeals();
        writeFile(m_data + "/vorello-MealChoices.plist", "Meal Choices\nToast\n");
        writeFile(m_data + "/vorello-Toast.plist", "Toast\t1\n");
        writeFile(m_files + "/Salad.cook", Salad);
        // The window needs the offscreen display. The setting is put back at once, so the
        // command-line runs below get none.
        m_program.setDisplay(TestProgram::Display::Offscreen);
        QProcess* window = m_program.start({ "--data-folder", m_data });
        m_program.setDisplay(TestProgram::Display::None);
        QVERIFY(window->waitForStarted());
        // Waits until the window holds the data folder's lock. The snapshot is taken only after
        // start-up, so the window's own writes are not counted as changes.
        QVERIFY(TestProgram::waitForLock(window, m_data));
        QTest::qWait(1000); // let it finish starting up
        const QMap<QString, QByteArray> before = FolderSnapshot::take(m_program.home());

        // Both commands that would write get exit code 3 and a message naming the folder, and
        // nothing under the home changes.
        for (const QStringList& arguments : { QStringList { "--import", "Salad.cook" },
                 QStringList { "--export-cooklang", m_files + "/cook" } }) {
            const Run run = vorello(QStringList { "--data-folder", m_data } + arguments);
            QCOMPARE(run.code, 3);
            QVERIFY2(
                run.err.contains(m_data) && run.err.contains("nothing was changed"), qPrintable(run.err));
            QCOMPARE(FolderSnapshot::take(m_program.home()), before);
        }
        // Reading the meals goes on while the window has the folder.
        const Run list = vorello({ "--data-folder", m_data, "--shopping-list", "2026-03-14", "2026-03-15" });
        QCOMPARE(list.code, 0);
        QVERIFY(list.out.contains("Beef"));
        // The calendar goes to a temporary folder outside the home, so the home snapshot still
        // matches.
        QTemporaryDir elsewhere;
        const Run ics = vorello({ "--data-folder", m_data, "--export-ics", elsewhere.filePath("m.ics") });
        QCOMPARE(ics.code, 0);
        // Finding only reads as well.
        const Run found = vorello({ "--data-folder", m_data, "--find", "toast" });
        QCOMPARE(found.code, 0);
        // Toast sits above any category in this catalogue, so its category is empty.
        QCOMPARE(found.out, QString("Toast\t\n"));
        QCOMPARE(FolderSnapshot::take(m_program.home()), before);

        // The window must end on SIGTERM once the locked-folder checks are done.
        QVERIFY(TestProgram::endBySignal(window, SIGTERM));
    }

private:
    // Three meals on two days and one later, the same item in three of them, one item that no
    // longer exists.
    void writePlannedMeals()
    {
        // The first line is the header the program accepts. The calendar test later swaps it for
        // another to get a refusal.
        writeFile(m_data + "/vorello-Plans.txt",
            "Vorello Plans\n"
            "2026-03-14\tLunch\tStew\t6\n"
            "2026-03-14\tLunch\tGone\t2\n"
            "2026-03-14\tTea\tScones\t4\n"
            "2026-03-15\tSupper\tStew\t2\n"
            "2026-04-01\tLunch\tStew\t99\n");
        // Stew serves 4, so every planned number of people scales its amounts by that number over
        // 4.
        writeFile(m_data + "/vorello-Stew.plist", "Stew\t4\nBeef\t2\tlb\nStock\t1\tcup\nSalt\t1\ttsp\n");
        writeFile(m_data + "/vorello-Scones.plist", "Scones\t4\nFlour\t1\tcup\nStock\t1\tTbs\n");
        // The staple is written "salt" while Stew says "Salt", and the list still moves it to
        // Check at home, so letter case does not matter for staples.
        writeFile(m_data + "/vorello-Staples.txt", "Vorello Staples\nStaple\tsalt\n");
    }

    // Runs the program to its end with the test's environment, from the files folder unless
    // another folder is given.
    Run vorello(const QStringList& arguments, const QString& workingFolder = {}) const
    {
        QProcess process;
        m_program.prepare(process);
        process.setWorkingDirectory(workingFolder.isEmpty() ? m_files : workingFolder);
        // The spy waits with the event loop running, unlike waitForFinished, so a LocalWebServer
        // in this thread can answer the program.
        QSignalSpy finished(&process, &QProcess::finished);
        process.start(TestProgram::vorello(), arguments);
        Run run;
        // Waits with the event loop running: the test's web server answers the program meanwhile.
        if (!finished.wait(30000)) {
            // On a 30-second timeout the process is killed, and the Run keeps code -1 and empty
            // output.
            process.kill();
            process.waitForFinished();
            return run;
        }
        // A crash or a kill also gives -1, so it never matches an expected exit code.
        run.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
        run.err = QString::fromLocal8Bit(process.readAllStandardError());
        return run;
    }

    TestProgram m_program;
    // Passed with --data-folder. It lies under the home but is not the config folder, so the
    // default folder stays untouched.
    QString m_data;
    QString m_files;
};

// The test process itself runs without a GUI. Only the program it starts may get a display.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
