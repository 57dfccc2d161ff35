// File > "Import Recipes...": the preview and what its choices write.
#include "AppFixture.h"
#include "catalogue/MenuChoices.h"
#include "shell/ApplicationPort.h"
#include "shell/VocabularyPort.h"
#include "import/ImportPreview.h"
#include "import/ImportProgress.h"
#include "import/IngredientPlanModel.h"
#include "import/RecipePlanModel.h"

#include <QAccessible>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QSemaphore>
#include <QThreadPool>
#include <QTableView>
#include <QtTest>

namespace {

// A MealMaster archive with two recipes. "Stew" clashes with the catalogue item written in init.
// Salt appears in both recipes, which is why its uses count is 2. Each recipe's directions are
// indented and separated by blank lines, so the note written from them can be checked.
const QByteArray Archive = "MMMMM----- Recipe via Meal-Master (tm) v8.05\n"
                           "      Title: Garlic Bread\n"
                           " Categories: Breads\n"
                           "   Servings: 4\n"
                           "\n"
                           "      1    Baguette\n"
                           "      4 tb Butter, softened\n"
                           "      2    Garlic cloves\n"
                           "    1/2 ts Salt\n"
                           "\n"
                           "  Mix the butter with the garlic.\n"
                           "\n"
                           "  Spread and bake.\n"
                           "MMMMM\n"
                           "\n"
                           "MMMMM----- Recipe via Meal-Master (tm) v8.05\n"
                           "      Title: Stew\n"
                           " Categories: Dinner\n"
                           "   Servings: 6\n"
                           "\n"
                           "      2 lb Beef\n"
                           "    1/2 ts Salt\n"
                           "\n"
                           "  Simmer.\n"
                           "MMMMM\n";

} // namespace

class TestImportPreview : public QObject, protected AppFixture
{
    Q_OBJECT

private Q_SLOTS:
    // The data folder gets a catalogue with Stew under Dinner, a Stew item that uses Dairy -
    // Butter, Baguette among the user's ingredients, and the archive. The app starts only after
    // these files exist, and each test waits until start-up is done.
    void init()
    {
        setUpApp();
        m_env->writeLines("vorello-MealChoices.plist", { "Meal Choices", "* Dinner", "Stew" });
        m_env->writeLines("vorello-Stew.plist", { "Stew\t2", "Dairy - Butter\t1\tTbs" });
        m_env->writeLines("vorello-MyIngredients.plist", { "My Ingredients", "Baguette" });
        m_env->writeFile("recipes.mmf", Archive);
        m_app->start();
        m_main = m_app->windows().existing<MenuChoices>();
        QVERIFY(QTest::qWaitForWindowExposed(m_main));
        QTRY_VERIFY(m_app->startUpDone());
    }
    void cleanup() { tearDownApp(); }

    void previewThenImport();
    void cancelChangesNothing();
    void duplicateChoices_data();
    void duplicateChoices();
    void skippingUnticksAndThePopUpFollows();
    void controlsAreNamedForScreenReaders();
    void fileWithoutRecipeIsToldAndNothingOpens();
    void droppedFilesOpenThePreview();
    void exportThenImportGivesTheSameItems_data();
    void exportThenImportGivesTheSameItems();
    void replaceThemReplacesALinkNotWhatItPointsTo();
    void writingRunsBesideTheWindowAndCancels();
    void unreadableAliasesStopTheImport();
    void blankAndKnownNamesAreNotAdded();

private:
    // Gives the archive as the file dialog's answer and triggers the menu action. It returns the
    // visible preview among the top-level windows, or null when only a message came up.
    ImportPreview* openPreview()
    {
        m_env->fileDialogs().answers = QStringList { m_env->filePath("recipes.mmf") };
        m_main->menuBar()->findChild<QAction*>("FileImportRecipes")->trigger();
        ImportPreview* preview = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* found = qobject_cast<ImportPreview*>(window); found && found->isVisible())
                preview = found;
        }
        return preview;
    }

    // "Import": the preview closes, the files are written beside the window, and the summary is
    // told once they are in place.
    void importAndWait(ImportPreview* preview)
    {
        // Messages are counted first so the wait ends on the summary this import adds; by then the
        // progress window must be gone.
        const qsizetype told = m_env->messages().messages().size();
        QTest::mouseClick(preview->findChild<QPushButton*>("ImportButton"), Qt::LeftButton);
        QTRY_COMPARE(m_env->messages().messages().size(), told + 1);
        QVERIFY(!progress());
    }

    // Looks for a visible progress window among the top-level windows; returns null when it is
    // hidden or closed.
    static ImportProgress* progress()
    {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* found = qobject_cast<ImportProgress*>(window); found && found->isVisible())
                return found;
        }
        return nullptr;
    }

    static QString cell(QTableView* list, int row, int column)
    {
        return list->model()->index(row, column).data().toString();
    }

    // Picks a text in the pop-up of a cell, as the user does.
    static void choose(QTableView* list, int row, int column, const QString& text)
    {
        // Editing the cell puts a combo box there as its index widget. Setting the box's index
        // alone does not pick the entry, so activated is emitted as a user's pick would.
        const QModelIndex index = list->model()->index(row, column);
        list->setCurrentIndex(index);
        list->edit(index);
        auto* box = qobject_cast<QComboBox*>(list->indexWidget(index));
        QVERIFY(box);
        const int position = box->findText(text);
        QVERIFY2(position >= 0, qPrintable(text));
        box->setCurrentIndex(position);
        Q_EMIT box->activated(position);
    }

    // Returns the first row whose first column holds the text, or -1 when none does.
    static int rowOf(QTableView* list, const QString& text)
    {
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            if (cell(list, row, 0) == text)
                return row;
        }
        return -1;
    }

    QStringList catalogueRows() const
    {
        QStringList rows;
        for (int row = 0; row < m_main->rowCount(); ++row)
            rows << m_main->rowText(row);
        return rows;
    }

    // Takes a copy of every file in the data folder, hidden ones included, and in VorelloPrep,
    // keyed by name. The lock file is dropped, so a comparison covers the data files only.
    QMap<QString, QByteArray> folderSnapshot() const
    {
        QMap<QString, QByteArray> files;
        QDir folder(m_env->dataPath());
        for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden))
            files.insert(name, m_env->readFile(name));
        for (const QString& name : QDir(m_env->filePath("VorelloPrep")).entryList(QDir::Files))
            files.insert("VorelloPrep/" + name, m_env->readFile("VorelloPrep/" + name));
        files.remove("vorello.lock");
        return files;
    }

    MenuChoices* m_main = nullptr;
};

void TestImportPreview::previewThenImport()
{
    ImportPreview* preview = openPreview();
    QVERIFY(preview);
    QCOMPARE(preview->windowTitle(), QString("Import Recipes"));
    QVERIFY(preview->Summary()->text().contains("2 recipe(s) found in 1 file(s)"));
    // Only Stew clashes with an existing item, so exactly one name is reported as taken.
    QVERIFY(preview->Summary()->text().contains("1 name(s) are taken"));

    QTableView* recipes = preview->RecipeList();
    QCOMPARE(cell(recipes, 0, RecipePlanModel::NameColumn), QString("Garlic Bread"));
    QCOMPARE(cell(recipes, 0, RecipePlanModel::IngredientsColumn), QString("4"));
    QCOMPARE(cell(recipes, 0, RecipePlanModel::TakenColumn), QString());
    // Keeping both shows the taken name with a number added; choosing Skip puts the plain name
    // back.
    QCOMPARE(cell(recipes, 1, RecipePlanModel::NameColumn), QString("Stew 2"));
    QCOMPARE(cell(recipes, 1, RecipePlanModel::TakenColumn), QString("Keep both"));
    choose(recipes, 1, RecipePlanModel::TakenColumn, "Skip");
    QCOMPARE(cell(recipes, 1, RecipePlanModel::NameColumn), QString("Stew"));

    QTableView* ingredients = preview->IngredientList();
    const int butter = rowOf(ingredients, "Butter, softened");
    const int salt = rowOf(ingredients, "Salt");
    const int garlic = rowOf(ingredients, "Garlic cloves");
    const int baguette = rowOf(ingredients, "Baguette");
    QVERIFY(butter >= 0 && salt >= 0 && garlic >= 0 && baguette >= 0);
    // Butter has no exact match and is offered the catalogue's Dairy - Butter as a proposal. Salt
    // is used by both recipes, and Baguette matches the user's own ingredient as written.
    QCOMPARE(cell(ingredients, butter, IngredientPlanModel::BecomesColumn), QString("Dairy - Butter"));
    QCOMPARE(cell(ingredients, butter, IngredientPlanModel::FoundColumn), QString("Proposed"));
    QCOMPARE(cell(ingredients, salt, IngredientPlanModel::UsesColumn), QString("2"));
    QCOMPARE(cell(ingredients, salt, IngredientPlanModel::BecomesColumn), QString("Spices - Salt"));
    QCOMPARE(cell(ingredients, baguette, IngredientPlanModel::FoundColumn), QString("Same name"));
    // The proposal for salt is changed, the one for garlic turned into a new ingredient.
    choose(ingredients, salt, IngredientPlanModel::BecomesColumn, "Spices - Salt - Sea");
    // Choosing another entry turns the row's status to "Changed"; that change is what later goes
    // into the aliases file.
    QCOMPARE(cell(ingredients, salt, IngredientPlanModel::FoundColumn), QString("Changed"));
    // asWrittenChoice keeps the imported name itself, which makes garlic a new ingredient of the
    // user's.
    choose(ingredients, garlic, IngredientPlanModel::BecomesColumn, IngredientPlanModel::asWrittenChoice());
    QCOMPARE(cell(ingredients, garlic, IngredientPlanModel::BecomesColumn), QString("Garlic cloves"));

    // New items go under "Imported" by default, and the archive's own categories are offered
    // beside it.
    QCOMPARE(preview->Category()->currentText(), QString("Imported"));
    QVERIFY(preview->Category()->findText("Breads") >= 0);
    QVERIFY(preview->Category()->findText("Dinner") >= 0);
    preview->Category()->setCurrentText("Breads");
    importAndWait(preview);

    // Skipping the taken name unticked the recipe: it is not imported, and not told of.
    QCOMPARE(m_env->messages().messages().last(), QString("1 recipe(s) imported."));
    // The skipped Stew is not added again, and Garlic Bread appears under a new Breads heading
    // after the existing rows.
    QCOMPARE(catalogueRows(), QStringList({ "* Dinner", "Stew", "* Breads", "Garlic Bread" }));
    QCOMPARE(m_env->readLines("vorello-MealChoices.plist"),
        QStringList({ "Meal Choices", "* Dinner", "Stew", "* Breads", "Garlic Bread" }));
    // The item file starts with the name and servings, then one line per ingredient. The archive's
    // "tb" and "ts" come out as "Tbs" and "tsp", "1/2" as 0.5, and ingredients without a unit end
    // in an empty unit field.
    QCOMPARE(m_env->readLines("vorello-Garlic Bread.plist"),
        QStringList({ "Garlic Bread\t4", "Baguette\t1\t", "Dairy - Butter\t4\tTbs", "Garlic cloves\t2\t",
            "Spices - Salt - Sea\t0.5\ttsp" }));
    QCOMPARE(m_env->readLines("vorello-Stew.plist"), QStringList({ "Stew\t2", "Dairy - Butter\t1\tTbs" }));
    // Garlic cloves, kept as written, joins the user's ingredients after Baguette.
    QCOMPARE(m_env->readLines("vorello-MyIngredients.plist"),
        QStringList({ "My Ingredients", "Baguette", "Garlic cloves" }));
    // The proposal for butter was never looked at: only the changed one is remembered.
    QCOMPARE(m_env->readLines("vorello-IngredientAliases.txt"),
        QStringList({ "Vorello Ingredient Aliases", "Salt\tSpices - Salt - Sea" }));
    // The directions become the item's note with their indentation removed and the blank line
    // between steps kept. The skipped recipe writes no note.
    QCOMPARE(m_env->readFile("VorelloPrep/Garlic Bread.txt"),
        QByteArray("Mix the butter with the garlic.\n\nSpread and bake.\n"));
    QVERIFY(!m_env->exists("VorelloPrep/Stew.txt"));

    // A second import of the same file finds the remembered mappings.
    preview = openPreview();
    QVERIFY(preview);
    ingredients = preview->IngredientList();
    // The second preview finds salt's changed mapping remembered. Garlic cloves now matches the
    // user's ingredient it became.
    QCOMPARE(cell(ingredients, rowOf(ingredients, "Salt"), IngredientPlanModel::FoundColumn),
        QString("Remembered"));
    QCOMPARE(cell(ingredients, rowOf(ingredients, "Salt"), IngredientPlanModel::BecomesColumn),
        QString("Spices - Salt - Sea"));
    QCOMPARE(cell(ingredients, rowOf(ingredients, "Garlic cloves"), IngredientPlanModel::FoundColumn),
        QString("Same name"));
    preview->Cancel_Action();
}

void TestImportPreview::cancelChangesNothing()
{
    // The snapshot is taken before the preview opens, so anything the preview or the cancel writes
    // would show up in the comparison.
    const QMap<QString, QByteArray> before = folderSnapshot();
    ImportPreview* preview = openPreview();
    QVERIFY(preview);
    // A change is made in the preview before cancelling, to show that a cancelled preview keeps
    // nothing.
    choose(preview->IngredientList(), 0, IngredientPlanModel::BecomesColumn,
        IngredientPlanModel::asWrittenChoice());
    QTest::mouseClick(preview->findChild<QPushButton*>("CancelButton"), Qt::LeftButton);
    QTRY_VERIFY(!preview->isVisible());
    QCOMPARE(folderSnapshot(), before);
    QCOMPARE(catalogueRows(), QStringList({ "* Dinner", "Stew" }));
    QVERIFY(m_env->messages().messages().isEmpty());
}

void TestImportPreview::duplicateChoices_data()
{
    QTest::addColumn<int>("choice");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("stewFile");
    QTest::addColumn<bool>("stewTwoFile");
    // The index is the entry in the pop-up for every taken name: 0 keeps both, 1 replaces and 2
    // skips. Replace rewrites the Stew file with the archive's servings of 6. Only keep both
    // writes a second file named "Stew 2".
    QTest::newRow("keep both") << 0
                               << QStringList { "* Dinner", "Stew", "* Imported", "Garlic Bread", "Stew 2" }
                               << "Stew\t2" << true;
    QTest::newRow("replace") << 1 << QStringList { "* Dinner", "Stew", "* Imported", "Garlic Bread" }
                             << "Stew\t6" << false;
    QTest::newRow("skip") << 2 << QStringList { "* Dinner", "Stew", "* Imported", "Garlic Bread" }
                          << "Stew\t2" << false;
}

void TestImportPreview::duplicateChoices()
{
    QFETCH(int, choice);
    QFETCH(QStringList, rows);
    QFETCH(QString, stewFile);
    QFETCH(bool, stewTwoFile);
    ImportPreview* preview = openPreview();
    QVERIFY(preview);
    // The pop-up for every taken name is enabled here because the archive holds one taken name.
    QVERIFY(preview->TakenForAll()->isEnabled());
    preview->TakenForAll()->setCurrentIndex(choice);
    Q_EMIT preview->TakenForAll()->activated(choice);
    importAndWait(preview);
    QCOMPARE(catalogueRows(), rows);
    QCOMPARE(m_env->readLines("vorello-Stew.plist").value(0), stewFile);
    QCOMPARE(m_env->exists("vorello-Stew 2.plist"), stewTwoFile);
}

// The only taken name ("Stew") skipped in its row: the pop-up for every taken name shows "Skip"
// and the recipe is unticked; ticking it again keeps both. The servings column shows what Feeds
// gets.
void TestImportPreview::skippingUnticksAndThePopUpFollows()
{
    ImportPreview* preview = openPreview();
    QVERIFY(preview);
    QTableView* list = preview->RecipeList();
    const int stew = rowOf(list, "Stew 2");
    QVERIFY(stew >= 0);
    // The servings column shows the archive's 6, the value the new item's Feeds field gets.
    QCOMPARE(cell(list, stew, RecipePlanModel::ServingsColumn), QString("6"));
    QCOMPARE(preview->TakenForAll()->currentText(), QString("Keep both"));

    choose(list, stew, RecipePlanModel::TakenColumn, "Skip");
    // With its only taken name skipped, the pop-up for every taken name follows and shows "Skip"
    // too.
    QCOMPARE(preview->TakenForAll()->currentText(), QString("Skip"));
    const QModelIndex name = list->model()->index(stew, RecipePlanModel::NameColumn);
    QCOMPARE(name.data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    QCOMPARE(name.data().toString(), QString("Stew"));

    // Ticking the recipe again turns its choice back to "Keep both", and the pop-up for every name
    // follows.
    QVERIFY(list->model()->setData(name, Qt::Checked, Qt::CheckStateRole));
    QCOMPARE(cell(list, stew, RecipePlanModel::TakenColumn), QString("Keep both"));
    QCOMPARE(preview->TakenForAll()->currentText(), QString("Keep both"));

    // Skipping every taken name through the pop-up unticks the recipe, and "TickAll" leaves a
    // skipped recipe unticked.
    preview->TakenForAll()->setCurrentIndex(2);
    Q_EMIT preview->TakenForAll()->activated(2);
    QCOMPARE(name.data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    QTest::mouseClick(preview->findChild<QPushButton*>("TickAll"), Qt::LeftButton);
    QCOMPARE(name.data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    preview->close();
}

// The lists are named by their headings, the pop-ups by their labels, not by their entries: on
// Linux a pop-up's name is its entry, and screen readers announce the label related to it.
void TestImportPreview::controlsAreNamedForScreenReaders()
{
    ImportPreview* preview = openPreview();
    QVERIFY(preview);
    const QList<QPair<QWidget*, QString>> controls {
        { preview->RecipeList(), "Recipes" },
        { preview->IngredientList(), "Ingredients" },
        { preview->TakenForAll(), "Every name that is taken" },
        { preview->Category(), "Put the new menu items under the category" },
    };
    for (const auto& [control, name] : controls) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
        QVERIFY(accessible);
        QStringList labels;
        // Collects the texts of labels related to the control, with their colons removed. Either
        // one of them or the control's own name must equal the expected name.
        for (const auto& [label, relation] : accessible->relations(QAccessible::Label))
            labels << label->text(QAccessible::Name).remove(QLatin1Char(':'));
        QVERIFY2(labels.contains(name) || accessible->text(QAccessible::Name) == name,
            qPrintable(accessible->text(QAccessible::Name) + " / " + labels.join(", ")));
    }
    preview->close();
}

void TestImportPreview::fileWithoutRecipeIsToldAndNothingOpens()
{
    // The archive is replaced by text with no recipe, so no preview opens and exactly one message
    // explains why.
    m_env->writeFile("recipes.mmf", "Dear all, here is no recipe.\n");
    QVERIFY(!openPreview());
    QCOMPARE(m_env->messages().messages().size(), 1);
    QVERIFY(m_env->messages().messages().first().startsWith("Nothing was imported."));
    QVERIFY(m_env->messages().messages().first().contains("holds no recipe"));
}

void TestImportPreview::droppedFilesOpenThePreview()
{
    QMimeData mime;
    mime.setUrls({ QUrl::fromLocalFile(m_env->filePath("recipes.mmf")) });
    // The drag-enter event must be accepted, or no drop would follow. The wait then lets the
    // preview appear as a child of the main window, holding both recipes of the archive.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_main, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_main, &drop);
    ImportPreview* preview = nullptr;
    QTRY_VERIFY((preview = m_main->window()->findChild<ImportPreview*>()) != nullptr);
    QCOMPARE(preview->plan().recipes.size(), 2);
    preview->Cancel_Action();
}

void TestImportPreview::exportThenImportGivesTheSameItems_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QByteArray>("note");
    // The format number is the button index of the export dialog: 0 is MealMaster and 1 is
    // Cooklang. With MealMaster the blank line between steps comes back unchanged.
    QTest::newRow("MealMaster") << 0 << QByteArray("Brown the beef.\n\nSimmer for two hours.\n");
    // Cooklang has no empty step: the steps come back one to a line.
    QTest::newRow("Cooklang") << 1 << QByteArray("Brown the beef.\nSimmer for two hours.\n");
}

// "Replace Them" in a folder where the item's file is a link to a file elsewhere: the link is
// replaced by the export, the file it pointed to stays as it was.
void TestImportPreview::replaceThemReplacesALinkNotWhatItPointsTo()
{
    // Stew's file is rewritten with servings of 6 and one ingredient, which the exported file must
    // contain.
    m_env->writeLines("vorello-Stew.plist", { "Stew\t6", "Meat - Beef - Chuck\t2\tlb" });
    // Row 0 is the Dinner heading, so row 1 selects Stew.
    m_main->findChild<QTableView*>("MenuItemChoices")->selectRow(1);
    QCOMPARE(m_main->selectedMenuItems(), QStringList({ "Stew" }));
    QTemporaryDir elsewhere;
    const QString outside = elsewhere.filePath("notes.txt");
    {
        QFile file(outside);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a recipe\n");
    }
    const QString folder = m_env->filePath("cook");
    QVERIFY(QDir().mkpath(folder));
    // The export folder holds a symbolic link named like Stew's export, pointing to a file outside
    // the folder.
    QVERIFY(QFile::link(outside, folder + "/Stew.cook"));

    // The queued answers are used in order: the first picks the format, the second answers the
    // question about files that already exist.
    m_env->messages().queueChoice(1); // Cooklang
    m_env->messages().queueChoice(0); // Replace Them
    m_env->fileDialogs().answers = QStringList { folder };
    m_main->menuBar()->findChild<QAction*>("FileExportRecipes")->trigger();

    QCOMPARE(
        m_env->messages().dialogs().last().buttons, QStringList({ "Replace Them", "Keep Them", "Cancel" }));
    QVERIFY2(m_env->messages().messages().last().startsWith("1 menu item(s) exported to"),
        qPrintable(m_env->messages().messages().join('|')));
    QFile file(outside);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("not a recipe\n"));
    // The link is gone and a regular file with the export stands in its place, while the file
    // outside keeps its bytes.
    QVERIFY(!QFileInfo(folder + "/Stew.cook").isSymLink());
    QFile exported(folder + "/Stew.cook");
    QVERIFY(exported.open(QIODevice::ReadOnly));
    QVERIFY(exported.readAll().contains("Meat - Beef - Chuck"));
}

// The selected item goes out with its note, and comes back as the same item under a new number.
void TestImportPreview::exportThenImportGivesTheSameItems()
{
    QFETCH(int, format);
    QFETCH(QByteArray, note);
    // The item mixes ingredients of the vocabulary with Mirin, which is neither the vocabulary's
    // nor the user's.
    m_env->writeLines("vorello-Stew.plist",
        { "Stew\t6", "Meat - Beef - Chuck\t2\tlb", "Spices - Salt\t0.5\ttsp", "Vegetables - Onions\t3\tea",
            "Mirin\t1.25\tcup" });
    QVERIFY(QDir().mkpath(m_env->filePath("VorelloPrep")));
    m_env->writeFile("VorelloPrep/Stew.txt", "Brown the beef.\n\nSimmer for two hours.\n");
    auto* list = m_main->findChild<QTableView*>("MenuItemChoices");
    list->selectRow(1);
    QCOMPARE(m_main->selectedMenuItems(), QStringList({ "Stew" }));

    // A folder of the user's: the data folder itself holds Vorello's own files only.
    const QString target = format == 0 ? m_env->filePath("exports/out.mmf") : m_env->filePath("cook");
    QDir().mkpath(m_env->filePath("cook"));
    m_env->messages().queueChoice(format);
    m_env->fileDialogs().answers = QStringList { target };
    m_main->menuBar()->findChild<QAction*>("FileExportRecipes")->trigger();
    QCOMPARE(m_env->messages().dialogs().last().buttons, QStringList({ "MealMaster", "Cooklang", "Cancel" }));
    QVERIFY2(m_env->messages().messages().last().startsWith("1 menu item(s) exported to"),
        qPrintable(m_env->messages().messages().join('|')));

    const QString file = format == 0 ? target : target + "/Stew.cook";
    QVERIFY(QFileInfo::exists(file));
    m_env->fileDialogs().answers = QStringList { file };
    m_main->menuBar()->findChild<QAction*>("FileImportRecipes")->trigger();
    ImportPreview* preview = m_main->findChild<ImportPreview*>();
    QVERIFY(preview);
    // Every name comes back as the vocabulary's own, or as the user's own as written.
    QTableView* ingredients = preview->IngredientList();
    // Four ingredients come back: Mirin as a new ingredient, the three others under their own
    // names.
    QCOMPARE(ingredients->model()->rowCount(), 4);
    for (int row = 0; row < ingredients->model()->rowCount(); ++row)
        QCOMPARE(cell(ingredients, row, IngredientPlanModel::FoundColumn),
            QString(cell(ingredients, row, 0) == "Mirin" ? "New ingredient" : "Same name"));
    importAndWait(preview);

    QStringList again = m_env->readLines("vorello-Stew 2.plist");
    QStringList before = m_env->readLines("vorello-Stew.plist");
    // The name is taken, so the item comes back as "Stew 2" with servings of 6 and the same
    // ingredient lines. Its note is in the shape the chosen format gives.
    QCOMPARE(again.mid(1), before.mid(1));
    QCOMPARE(again.first(), QString("Stew 2\t6"));
    QCOMPARE(m_env->readFile("VorelloPrep/Stew 2.txt"), note);
}

// The writing waits here for the pool's only thread: the window answers meanwhile, shows the
// progress, and Cancel leaves the catalogue and the folder as they were.
void TestImportPreview::writingRunsBesideTheWindowAndCancels()
{
    // The pool gets a single thread, held by a task blocked on the semaphore, so the import's
    // writing queues behind it and cannot start until the release. The guard frees the thread and
    // restores the thread count on every exit, even a failed check.
    QThreadPool* pool = QThreadPool::globalInstance();
    const int threads = pool->maxThreadCount();
    pool->setMaxThreadCount(1);
    QSemaphore release;
    pool->start([&release] { release.acquire(); });
    const auto freePool = qScopeGuard([&] {
        release.release();
        pool->waitForDone();
        pool->setMaxThreadCount(threads);
    });
    const QMap<QString, QByteArray> before = folderSnapshot();
    const QStringList rows = catalogueRows();

    ImportPreview* preview = openPreview();
    QVERIFY(preview);
    QTest::mouseClick(preview->findChild<QPushButton*>("ImportButton"), Qt::LeftButton);
    QTRY_VERIFY(progress());
    // While the writing waits, a modal progress window shows and no summary has been given yet.
    QVERIFY(progress()->isModal());
    QVERIFY(m_env->messages().messages().isEmpty());
    QTest::mouseClick(progress()->findChild<QPushButton*>("CancelButton"), Qt::LeftButton);
    // After Cancel the progress says it is cancelling while the writing is still held. The release
    // lets the queued writing run and stop on the cancel.
    QVERIFY(progress()->findChild<QLabel*>("ProgressText")->text().contains("Cancelling"));
    release.release();
    QTRY_COMPARE(m_env->messages().messages().size(), 1);
    // The summary counts both ticked recipes as not imported because of the cancel.
    QCOMPARE(m_env->messages().messages().first(),
        QString("No recipe was imported.\n2 not imported: the import was cancelled."));
    QVERIFY(!progress());
    QCOMPARE(catalogueRows(), rows);
    QCOMPARE(folderSnapshot(), before);
}

// The same rule as on the command line: an import that could not remember its mappings does not
// start, and nothing is written.
void TestImportPreview::unreadableAliasesStopTheImport()
{
    // The aliases file's first line is not the header the program writes, so the import refuses to
    // open a preview and names that file in its message.
    m_env->writeFile("vorello-IngredientAliases.txt", "My shopping list\nmilk\n");
    const QMap<QString, QByteArray> before = folderSnapshot();
    QVERIFY(!openPreview());
    QCOMPARE(m_env->messages().messages().size(), 1);
    QVERIFY(m_env->messages().messages().first().startsWith("Nothing was imported.\n"));
    QVERIFY(m_env->messages().messages().first().contains("vorello-IngredientAliases.txt"));
    QCOMPARE(folderSnapshot(), before);
}

// Names added to the user's ingredients by the window follow the import's rule: blank names and
// names the vocabulary has (letter case ignored) are left out.
void TestImportPreview::blankAndKnownNamesAreNotAdded()
{
    // Of these names only one Saffron is added. The blank name and the second Saffron, which
    // differs only in case, are dropped, and so are "baguette", already in the list, and "spices -
    // salt".
    QVERIFY(ApplicationPort::instance()->vocabulary().addUserIngredients(
        { "  ", "baguette", "Saffron", "SAFFRON", "spices - salt" }));
    QCOMPARE(m_env->readLines("vorello-MyIngredients.plist"), QStringList({ "My Ingredients", "Baguette", "Saffron" }));
}

QTEST_MAIN(TestImportPreview)
#include "tst_importpreview.moc"
