// Menu items written out as MealMaster and Cooklang files, and read back by an import into another
// data folder.
#include "catalogue/CatalogueFile.h"
#include "editor/BuiltInIngredients.h"
#include "editor/UserIngredientsFile.h"
#include "import/FileImportTarget.h"
#include "import/ImportPlan.h"
#include "import/RecipeExport.h"
#include "import/RecipeFiles.h"
#include "import/RecipeImport.h"
#include "storage/DataFolder.h"
#include "storage/MenuItemFile.h"
#include "storage/NotesFolder.h"

#include <QtTest>
#include <sys/stat.h>

namespace {

// A file that cannot be opened yields "(missing)" rather than an empty array, so a comparison with
// expected bytes fails and shows why.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "(missing)";
    return file.readAll();
}

// Parent folders are made first, and the file is truncated so that no older bytes remain past the
// new ones.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Notes sit in the notes folder of whatever data folder is current when this is called.
QString notePath(const QString& name)
{
    return NotesFolder::notePath(name);
}

// Items as the editor writes them: vocabulary names and names of the user's own, portions whole,
// with decimals and empty, units of the editor's list and units typed by the user.
const QList<QPair<QString, QByteArray>> Items {
    { "Apple Pie",
        "Apple Pie\t8\n"
        "Baking - Flour - All Purpose\t2.5\tcup\n"
        "Dairy - Butter - Unsalted\t0.25\tlb\n"
        "Apples Granny Smith\t6\tea\n"
        "Sugar white\t0.75\tcup\n"
        "Cinnamon ground\t1.5\ttsp\n"
        "Lemon juice\t1\tTbs\n"
        "Salt\t\t\n"
        "Nutmeg\t1\tpinch\n"
        "Almonds\t125\tgram\n"
        "Cream\t200\tml\n"
        "Bay\t2\tleaf/leaves\n"
        "Thyme\t3\tsprig\n"
        "Garlic\t2\tclove\n" },
    { "Quick Soup",
        "Quick Soup\t\n"
        "Stock\t1.5\tliter\n"
        "Eggs\t1\tdoz\n"
        "Parsley\t1\tbunch\n"
        "Celery\t2\tstalk\n"
        "Bread\t4\tslice\n"
        "Pasta\t12.75\toz\n"
        "Water\t2\tqt\n"
        "Wine red\t1\tpt\n"
        "Spinach\t2\thandful\n"
        "Butter salted\t1\tknob\n" },
};
// The blank lines between paragraphs are part of the bytes that the round trip compares.
const QByteArray ApplePieNote = "Mix the flour with the butter.\n\n"
                                "Bake for 40 minutes\n"
                                "at 180 degrees.\n\n"
                                "Serve warm.\n";

// Items and the note are written under the current data folder, which init sets to the source
// folder; only Apple Pie gets a note, so Quick Soup has none.
void writeItems()
{
    for (const auto& item : Items)
        writeFile(MenuItemFile::filePath(item.first), item.second);
    writeFile(notePath("Apple Pie"), ApplePieNote);
}

// The import without a window, as the command line makes it.
RecipeImport::Outcome importFiles(const QStringList& paths)
{
    // The target loads the catalogue and user ingredients of the current data folder; an error in
    // loading, or in reading the files, returns a default outcome whose imported list is empty, so
    // the caller's comparison fails.
    FileImportTarget target;
    if (!target.load().isEmpty())
        return {};
    const RecipeFiles::Reading reading = RecipeFiles::read(paths);
    if (!reading.errors.isEmpty())
        return {};
    ImportPlan::Context context;
    context.catalogueRows = target.catalogueRows();
    // Names are looked up in the built-in list together with the user's own, as the command line
    // does.
    context.vocabulary = BuiltInIngredients::list() + target.userIngredients();
    // The lambda checks the data folder that is current at import time, the target folder in the
    // round trip.
    context.itemFileExists
        = [](const QString& name) { return QFileInfo::exists(MenuItemFile::filePath(name)); };
    // No matcher proposals are made, so ingredient names are not replaced with vocabulary names.
    context.proposals = false;
    return RecipeImport::run(ImportPlan::make(reading.recipes, context), target);
}

} // namespace

class TestRecipeExport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each test starts with the source folder as the data folder.
    void init()
    {
        QVERIFY(m_source.isValid() && m_target.isValid() && m_files.isValid());
        DataFolder::setPath(m_source.path());
    }
    // The folders are emptied and made again so the next test starts with nothing in them, and the
    // data folder goes back to the default path.
    void cleanup()
    {
        for (QTemporaryDir* folder : { &m_source, &m_target, &m_files }) {
            QDir(folder->path()).removeRecursively();
            QDir().mkpath(folder->path());
        }
        DataFolder::resetToDefault();
    }

    // A row starting "* " is a category heading and not an item; it sets the category of the rows
    // after it, and rows before any heading get an empty one: "Toast" gets "", then "Stew" and
    // "Roast" get "Dinner".
    void catalogueItemsKeepOrderAndCategory()
    {
        const QList<RecipeExport::Item> items
            = RecipeExport::catalogueItems({ "Toast", "* Dinner", "Stew", "Roast", "* Sweet", "Pie" });
        QStringList seen;
        for (const RecipeExport::Item& item : items)
            seen << item.name + "|" + item.category;
        QCOMPARE(seen, QStringList({ "Toast|", "Stew|Dinner", "Roast|Dinner", "Pie|Sweet" }));
    }

    void itemReadAsRecipe()
    {
        writeItems();
        ImportedRecipe recipe;
        QString error;
        QVERIFY(RecipeExport::read({ "Apple Pie", "Sweet" }, recipe, error));
        QCOMPARE(recipe.title, QString("Apple Pie"));
        QCOMPARE(recipe.servings, QString("8"));
        QCOMPARE(recipe.categories, QStringList { "Sweet" });
        // The title line is not an ingredient, so the 14 lines of Apple Pie give 13; index 6 is
        // Salt, whose empty portion stays empty, and index 10 keeps the unit "leaf/leaves" as the
        // user typed it.
        QCOMPARE(recipe.ingredients.size(), 13);
        QCOMPARE(recipe.ingredients.at(6).name, QString("Salt"));
        QVERIFY(recipe.ingredients.at(6).portion.isEmpty());
        QCOMPARE(recipe.ingredients.at(10).unit, QString("leaf/leaves"));
        // The directions are the note with its trailing newline trimmed.
        QCOMPARE(recipe.directions, QString::fromUtf8(ApplePieNote).trimmed());

        // A note written elsewhere: CRLF line ends and Latin-1 text.
        writeFile(notePath("Apple Pie"), "Cr\xe8me first.\r\n\r\nThen bake.\r\n");
        // Bytes that are not valid UTF-8 are read as Latin-1, so 0xE8 becomes è, CRLF becomes LF,
        // and an empty category is accepted.
        QVERIFY(RecipeExport::read({ "Apple Pie", {} }, recipe, error));
        QCOMPARE(recipe.directions, QString::fromUtf8("Cr\u00e8me first.\n\nThen bake."));
    }

    void roundTrip_data()
    {
        QTest::addColumn<bool>("mealMaster");
        QTest::newRow("MealMaster") << true;
        QTest::newRow("Cooklang") << false;
    }
    // Items are exported from the source folder and imported into the target folder, and the item
    // files written there must equal the originals byte for byte.
    void roundTrip()
    {
        QFETCH(bool, mealMaster);
        writeItems();
        const QList<RecipeExport::Item> items { { "Apple Pie", "Sweet" }, { "Quick Soup", {} } };
        QStringList files;
        RecipeExport::Outcome exported;
        if (mealMaster) {
            files << m_files.filePath("all.mmf");
            exported = RecipeExport::writeMealMaster(items, files.first());
        } else {
            // The false asks that existing .cook files not be replaced; the folder is empty here,
            // so both files are written.
            exported = RecipeExport::writeCooklang(items, m_files.path(), false);
            files << m_files.filePath("Apple Pie.cook") << m_files.filePath("Quick Soup.cook");
        }
        QVERIFY2(exported.ok(), qPrintable(exported.problems.join('\n')));
        QCOMPARE(exported.exported, QStringList({ "Apple Pie", "Quick Soup" }));

        // The switch must come before the import, since the target, the item paths and the note
        // paths all follow the current data folder.
        DataFolder::setPath(m_target.path());
        const RecipeImport::Outcome imported = importFiles(files);
        QVERIFY2(imported.ok(), qPrintable(imported.summary()));
        QCOMPARE(imported.imported, QStringList({ "Apple Pie", "Quick Soup" }));
        for (const auto& item : Items)
            QCOMPARE(fileBytes(MenuItemFile::filePath(item.first)), item.second);
        // Cooklang has no empty step: the note's lines come back, the blank lines between its
        // paragraphs do not.
        const QByteArray note = fileBytes(notePath("Apple Pie"));
        QCOMPARE(QString::fromUtf8(note).split('\n', Qt::SkipEmptyParts),
            QString::fromUtf8(ApplePieNote).split('\n', Qt::SkipEmptyParts));
        // Only in the Cooklang row is the exact comparison expected to fail, and Continue lets the
        // test go on to the next check; in the MealMaster row it must pass.
        QEXPECT_FAIL("Cooklang", "the Cooklang reader and writer keep no blank line between steps", Continue);
        QCOMPARE(note, ApplePieNote);
        // An item with no note must not gain an empty note through the round trip.
        QVERIFY(!QFileInfo::exists(notePath("Quick Soup")));
    }

    void unreadableItemsAreReportedNotExported()
    {
        writeItems();
        // A note that cannot be read: a FIFO where the file should be.
        QVERIFY(QDir().mkpath(NotesFolder::path()));
        // mkfifo returns 0 on success; 0600 gives the owner read and write only.
        QCOMPARE(::mkfifo(QFile::encodeName(notePath("Quick Soup")).constData(), 0600), 0);
        const QList<RecipeExport::Item> items { { "Missing", {} }, { "Apple Pie", {} },
            { "Quick Soup", {} } };

        const QString path = m_files.filePath("out.mmf");
        const RecipeExport::Outcome outcome = RecipeExport::writeMealMaster(items, path);
        // Unreadable items are skipped while the rest are still written: "Missing" has no item
        // file and Quick Soup's note cannot be read, and the problems come in the order of the
        // items.
        QCOMPARE(outcome.exported, QStringList { "Apple Pie" });
        QCOMPARE(outcome.problems.size(), 2);
        QVERIFY2(outcome.problems.at(0).contains(MenuItemFile::fileName("Missing")),
            qPrintable(outcome.problems.at(0)));
        // The problem names the note file itself.
        QVERIFY2(outcome.problems.at(1).contains("Quick Soup.txt"), qPrintable(outcome.problems.at(1)));
        QVERIFY(fileBytes(path).contains("Title: Apple Pie"));
        QVERIFY(!fileBytes(path).contains("Quick Soup"));

        // No item at all: no file.
        const QString none = m_files.filePath("none.mmf");
        // When no item can be read, the outcome is not ok and no file is created.
        QVERIFY(!RecipeExport::writeMealMaster({ { "Missing", {} } }, none).ok());
        QVERIFY(!QFileInfo::exists(none));
    }

    void cooklangFilesAreReplacedOnlyWhenAsked()
    {
        writeItems();
        const QList<RecipeExport::Item> items { { "Apple Pie", {} }, { "Quick Soup", {} } };
        const QString folder = m_files.filePath("recipes/cook");
        writeFile(folder + "/Apple Pie.cook", "mine\n");
        // Names whose .cook file already exists are listed so the user can be asked before
        // anything is written.
        QCOMPARE(RecipeExport::existingCooklangFiles(items, folder), QStringList { "Apple Pie" });

        // Without replacing, the existing file is left alone and reported, the others are still
        // written, and the outcome is not ok because of the file left.
        RecipeExport::Outcome outcome = RecipeExport::writeCooklang(items, folder, false);
        QCOMPARE(outcome.existing, QStringList { "Apple Pie" });
        QCOMPARE(outcome.exported, QStringList { "Quick Soup" });
        QVERIFY(!outcome.ok());
        QCOMPARE(fileBytes(folder + "/Apple Pie.cook"), QByteArray("mine\n"));

        // With replacing asked, the user's file is written over with the exported recipe.
        outcome = RecipeExport::writeCooklang(items, folder, true);
        QVERIFY(outcome.ok());
        QVERIFY(fileBytes(folder + "/Apple Pie.cook").contains("Baking - Flour - All Purpose"));
    }

    void targetsOutsideTheChosenPlace_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("where"); // "link": a link to a file elsewhere at the file's name
        QTest::newRow("Cooklang, Replace Them, a link") << "Cooklang"
                                                        << "link";
        QTest::newRow("MealMaster, a link") << "MealMaster"
                                            << "link";
        QTest::newRow("Cooklang, the data folder") << "Cooklang"
                                                   << "data folder";
        QTest::newRow("Cooklang, a folder inside it") << "Cooklang"
                                                      << "inside the data folder";
        QTest::newRow("MealMaster, the catalogue") << "MealMaster"
                                                   << "data folder";
    }
    // What the window's export writes stays in the place chosen and never replaces Vorello's own
    // files: a link is replaced itself, not followed.
    void targetsOutsideTheChosenPlace()
    {
        QFETCH(QString, format);
        QFETCH(QString, where);
        writeItems();
        // A catalogue with content lets the test see whether the export changed it.
        writeFile(CatalogueFile::file().filePath(), "Meal Choices\nApple Pie\n");
        const QList<RecipeExport::Item> items { { "Apple Pie", {} } };
        const QString outside = m_target.filePath("outside.txt");
        writeFile(outside, "precious\n");
        QString folder = m_files.filePath("chosen");
        if (where == "data folder")
            folder = m_source.path();
        else if (where == "inside the data folder")
            folder = m_source.filePath("VorelloPrep");
        // Cooklang writes into the folder; a MealMaster export writes to out.mmf when the link
        // rows are tested, and otherwise aims straight at the catalogue file.
        const QString path = format == "Cooklang" ? folder + "/Apple Pie.cook"
            : where == "link"                     ? folder + "/out.mmf"
                                                  : CatalogueFile::file().filePath();
        QDir().mkpath(folder);
        // The link sits at the path the export will write, pointing to the file outside the chosen
        // place.
        if (where == "link")
            QVERIFY(QFile::link(outside, path));
        // The catalogue bytes are taken before the export so that any change shows afterwards.
        const QByteArray catalogue = fileBytes(CatalogueFile::file().filePath());

        const RecipeExport::Outcome outcome = format == "Cooklang"
            ? RecipeExport::writeCooklang(items, folder, true)
            : RecipeExport::writeMealMaster(items, path);

        // In every row the file outside keeps its bytes, which means a link is never followed.
        QCOMPARE(fileBytes(outside), QByteArray("precious\n"));
        QCOMPARE(fileBytes(CatalogueFile::file().filePath()), catalogue);
        // The link itself is replaced by a regular file holding the export.
        if (where == "link") {
            QVERIFY2(outcome.ok(), qPrintable(outcome.problems.join('\n')));
            QVERIFY(!QFileInfo(path).isSymLink());
            QVERIFY(fileBytes(path).contains("Apple Pie"));
        } else {
            // Writing into the data folder, or any folder inside it, is refused as a whole with a
            // single problem and nothing exported.
            QCOMPARE(outcome.exported, QStringList());
            QCOMPARE(outcome.problems.size(), 1);
            QVERIFY2(outcome.problems.first().contains("own files"), qPrintable(outcome.problems.first()));
            // For MealMaster the path is the catalogue, which exists anyway and was checked above,
            // so the absence of a file is checked only for Cooklang.
            QVERIFY(format == "MealMaster" || !QFileInfo::exists(path));
        }
    }

    // The window's import reads files through the same reader as the command line.
    void oversizedRecipeFileIsRefusedByName()
    {
        const QString huge = m_files.filePath("huge.mmf");
        QFile file(huge);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The size becomes 100 << 30 = 107374182400 bytes, far above the 64 MiB limit, without any
        // data being written.
        QVERIFY(file.resize(qint64(100) << 30));
        file.close();
        const RecipeFiles::Reading reading = RecipeFiles::read({ huge });
        QVERIFY(reading.recipes.isEmpty());
        QCOMPARE(reading.errors.size(), 1);
        // The error names the file in native separators together with the limit.
        QVERIFY2(reading.errors.first().contains(QDir::toNativeSeparators(huge))
                && reading.errors.first().contains("larger than 64 MiB"),
            qPrintable(reading.errors.first()));
    }

    void fileTargetKeepsLinesAndNeverWritesOverUnreadable()
    {
        // Both files have a blank line followed by a line that must survive the writes below.
        writeFile(CatalogueFile::file().filePath(), "Meal Choices\nToast\n* Dinner\nStew\n\nkept row\n");
        writeFile(UserIngredientsFile::file().filePath(), "My Ingredients\nSaffron\n\nkept name\n");
        FileImportTarget target;
        QCOMPARE(target.load(), QStringList());
        QString error;
        // Row 2 counts after the header line: Toast is 0, "* Dinner" 1, so Roast goes before Stew.
        QVERIFY(target.insertCatalogueRows(2, { "Roast" }, error));
        // "saffron" matches Saffron apart from case and, as the expected bytes show, is not added,
        // nor is "DAIRY - BUTTER"; only Quince is added, placed before the blank line.
        QVERIFY(target.addUserIngredients({ "saffron", "DAIRY - BUTTER", "Quince" }, error));
        QCOMPARE(fileBytes(CatalogueFile::file().filePath()),
            QByteArray("Meal Choices\nToast\n* Dinner\nRoast\nStew\n\nkept row\n"));
        QCOMPARE(fileBytes(UserIngredientsFile::file().filePath()),
            QByteArray("My Ingredients\nSaffron\nQuince\n\nkept name\n"));

        const QString fifo = UserIngredientsFile::file().filePath();
        QVERIFY(QFile::remove(fifo));
        // A FIFO replaces the user ingredients file, so it exists but cannot be read as a file.
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        FileImportTarget unreadable;
        const QStringList errors = unreadable.load();
        QCOMPARE(errors.size(), 1);
        // The load error names the file that could not be read.
        QVERIFY2(errors.first().contains("vorello-MyIngredients.plist"), qPrintable(errors.first()));
        // A target whose load failed refuses to write and gives the same error, and the FIFO stays
        // in place rather than being written over.
        QVERIFY(!unreadable.addUserIngredients({ "Medlar" }, error));
        QCOMPARE(error, errors.first());
        QVERIFY(QFileInfo(fifo).exists() && !QFileInfo(fifo).isFile());
    }

private:
    // The data folder items are exported from.
    QTemporaryDir m_source;
    // The data folder the round trip imports into; it also holds the file outside the chosen
    // place.
    QTemporaryDir m_target;
    // Where exports and recipe files are written.
    QTemporaryDir m_files;
};

// A core application is enough, since nothing here opens a window.
QTEST_GUILESS_MAIN(TestRecipeExport)
#include "tst_recipeexport.moc"
