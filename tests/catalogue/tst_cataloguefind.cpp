/*
 * Drives the find bar of the real main window from start to finish. init writes a catalogue, four
 * item files and one note into the fixture's data folder. Each test calls start() to launch the
 * app, openFind() to trigger the Find menu action and wait for the index, type() to enter a query,
 * and shown() to read the rows the list now holds. Because shown() reads the view's current model,
 * it sees the narrowed rows while find is active and the whole catalogue once find ends. cleanup
 * tears the app down, so every test starts from the same files.
 */
#include "AppFixture.h"
#include "app/App.h"
#include "catalogue/CatalogueFind.h"
#include "catalogue/CatalogueModel.h"
#include "catalogue/FindBar.h"
#include "catalogue/MenuChoices.h"
#include "editor/MyMenuItem.h"
#include "plan/ActivityMenu.h"
#include "plan/GetNoOfPeople.h"
#include "platform/RowTableModel.h"
#include "platform/RowTableView.h"
#include "shell/Module1.h"
#include "storage/NotesFolder.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSaveFile>
#include <QtTest>

// The find bar of "Menu Choices" on the real window: what it finds, and the commands on the rows
// it shows.
class TestCatalogueFind : public QObject, protected AppFixture
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void findsByEveryKindOfMatch_data();
    void findsByEveryKindOfMatch();
    void offUntilAskedFor();
    void commandsWorkOnTheRowsShown();
    void deleteRemovesTheRowShown();
    void planAndNoteTakeTheRowsShown();
    void escapeBringsTheWholeListBackWithSelection();
    void outsideChangeIsFoundNextTime();

private:
    MenuChoices* start();
    CatalogueFind* openFind(MenuChoices* main);
    void type(MenuChoices* main, const QString& text);
    QStringList shown(MenuChoices* main) const;
    void selectShown(MenuChoices* main, const QString& text);

    // The catalogue rows without the header: five items and three categories, so every count reads
    // "n of 5". "Creme Brulee" sits before any category and has no item file, so only its name can
    // match it.
    const QStringList m_rows { "Creme Brulee", "* Desserts", "Apple Pie", "* Soups", "Tomato Soup",
        "Pea Soup", "* Breads", "Soda Bread" };
};

void TestCatalogueFind::init()
{
    setUpApp();
    // The catalogue file starts with a header line, and the rows follow it.
    m_env->writeLines("vorello-MealChoices.plist", QStringList { "Meal Choices" } + m_rows);
    // Each item file starts with a line holding the item's name, then has one tab-separated line
    // per ingredient; ingredient queries match those ingredient texts.
    m_env->writeLines("vorello-Apple Pie.plist",
        { "Apple Pie\t8", "Baking - Flour - All Purpose\t2\tcup", "Produce - Apples\t6\t" });
    // A plain "CREME" query finds this item through its accented ingredient.
    m_env->writeLines("vorello-Tomato Soup.plist",
        { "Tomato Soup\t4", "Dairy - Milk - Whole\t1\tcup", "Cr\u00e8me fra\u00eeche\t2\tTbs" });
    m_env->writeLines("vorello-Pea Soup.plist", { "Pea Soup\t4", "Produce - Peas\t2\tcup" });
    m_env->writeLines("vorello-Soda Bread.plist",
        { "Soda Bread\t6", "Baking - Flour - Whole Wheat\t3\tcup", "Dairy - Buttermilk\t1\tcup" });
    // The notes folder must exist before a note can be written into it. "ham" appears only in this
    // note, so it tests matches found in notes.
    QDir(m_env->dataPath()).mkdir(NotesFolder::name());
    m_env->writeLines(
        NotesFolder::name() + "/Pea Soup.txt", { "Soak overnight.", "Simmer with a ham bone." });
}

void TestCatalogueFind::cleanup()
{
    tearDownApp();
}

MenuChoices* TestCatalogueFind::start()
{
    m_app->start();
    auto* main = m_app->windows().existing<MenuChoices>();
    // QVERIFY and QTRY_VERIFY return on failure, which a function that returns a pointer cannot
    // do. The void lambda gives them something to return from, and the test is still marked
    // failed.
    [&] {
        QVERIFY(QTest::qWaitForWindowExposed(main));
        QTRY_VERIFY(m_app->startUpDone());
    }();
    return main;
}

CatalogueFind* TestCatalogueFind::openFind(MenuChoices* main)
{
    // The action is found by its object name, and its text and Ctrl+F shortcut are checked before
    // it is triggered.
    QAction* find = main->menuBar()->findChild<QAction*>("FindMenuItems");
    [&] {
        QVERIFY(find);
        QCOMPARE(find->text(), QString("Find..."));
        QCOMPARE(find->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));
    }();
    find->trigger();
    // Polls until the find reports its index current, so that the queries that follow are matched
    // against an up-to-date index.
    [&] { QTRY_VERIFY(main->find()->isIndexCurrent()); }();
    return main->find();
}

void TestCatalogueFind::type(MenuChoices* main, const QString& text)
{
    QLineEdit* field = main->find()->bar()->field();
    // Clearing first makes each call replace the query instead of adding to it.
    field->clear();
    // QTest types ASCII only.
    bool ascii = true;
    // A single character at or above 0x80 sends the whole text through insert() instead of
    // simulated key presses: "fraîche" is inserted, while "CREME" is typed.
    for (const QChar c : text)
        ascii = ascii && c.unicode() < 0x80;
    if (ascii)
        QTest::keyClicks(field, text);
    else
        field->insert(text);
}

QStringList TestCatalogueFind::shown(MenuChoices* main) const
{
    QStringList rows;
    // This is the view's current model: the narrowed rows while find is active, and the catalogue
    // itself once find ends (see offUntilAskedFor).
    const RowTableModel* model = main->MenuItemChoices()->rowModel();
    for (int row = 0; row < model->rowCount(); ++row)
        rows.append(model->cell(row, 0));
    return rows;
}

void TestCatalogueFind::selectShown(MenuChoices* main, const QString& text)
{
    // The index is a position among the rows shown, not in the catalogue. With "soup" typed, "Pea
    // Soup" is shown at 2 but is catalogue row 5.
    main->MenuItemChoices()->selectOnly(int(shown(main).indexOf(text)));
}

void TestCatalogueFind::findsByEveryKindOfMatch_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("count");
    // An empty tipped skips the tooltip check. A tooltip has one line for each reason its row
    // matched.
    QTest::addColumn<QString>("tipped"); // a row shown, and its tooltip
    QTest::addColumn<QString>("tooltip");

    // Creme Brulee has no category above it, so it is shown alone.
    QTest::newRow("name, before any category") << "brul" << QStringList { "Creme Brulee" } << "1 of 5"
                                               << "Creme Brulee"
                                               << "name: Creme Brulee";
    // Counts include items only. Category rows come along with the items under them but are not
    // counted: "soups" shows three rows and reads "2 of 5".
    QTest::newRow("category") << "soups" << QStringList { "* Soups", "Tomato Soup", "Pea Soup" } << "2 of 5"
                              << "Pea Soup"
                              << "category: Soups";
    QTest::newRow("ingredient family")
        << "Flour" << QStringList { "* Desserts", "Apple Pie", "* Breads", "Soda Bread" } << "2 of 5"
        << "Apple Pie"
        << "ingredient: Baking - Flour - All Purpose";
    // "milk" is found inside "Buttermilk", so a match need not start at the beginning of a word.
    QTest::newRow("part of an ingredient's word")
        << "milk" << QStringList { "* Soups", "Tomato Soup", "* Breads", "Soda Bread" } << "2 of 5"
        << "Soda Bread"
        << "ingredient: Dairy - Buttermilk";
    QTest::newRow("recipe note") << "ham" << QStringList { "* Soups", "Pea Soup" } << "1 of 5"
                                 << "Pea Soup"
                                 << "recipe note";
    // Two spaces between the words change nothing. Tomato Soup holds both words, Pea Soup lacks
    // "milk", and the tooltip names where each word was found.
    QTest::newRow("every word must match")
        << "soup  MILK" << QStringList { "* Soups", "Tomato Soup" } << "1 of 5"
        << "Tomato Soup"
        << "name: Tomato Soup\ningredient: Dairy - Milk - Whole";
    QTest::newRow("accents and case set aside")
        << "CREME" << QStringList { "Creme Brulee", "* Soups", "Tomato Soup" } << "2 of 5"
        << "Tomato Soup"
        << "ingredient: Cr\u00e8me fra\u00eeche";
    // This query goes through insert() in type(). The category row has an empty tooltip.
    QTest::newRow("accented query") << "fra\u00eeche" << QStringList { "* Soups", "Tomato Soup" } << "1 of 5"
                                    << "* Soups"
                                    << "";
    // No item holds both words, so the count reads "0 of 5" and no rows are shown.
    QTest::newRow("nothing") << "soup bread" << QStringList {} << "0 of 5"
                             << ""
                             << "";
    // A query of spaces only narrows nothing, so all eight rows stay.
    QTest::newRow("empty: everything") << "  " << m_rows << "5 of 5"
                                       << "Pea Soup"
                                       << "";
}

void TestCatalogueFind::findsByEveryKindOfMatch()
{
    QFETCH(QString, query);
    QFETCH(QStringList, rows);
    QFETCH(QString, count);
    QFETCH(QString, tipped);
    QFETCH(QString, tooltip);
    MenuChoices* main = start();
    CatalogueFind* find = openFind(main);
    type(main, query);
    QCOMPARE(shown(main), rows);
    QCOMPARE(find->bar()->findChild<QLabel*>("FindCount")->text(), count);
    if (!tipped.isEmpty()) {
        const RowTableModel* model = main->MenuItemChoices()->rowModel();
        // The compare above has just checked that the rows shown equal rows, so a row's position
        // in rows is also its position in the model.
        QCOMPARE(model->index(int(rows.indexOf(tipped)), 0).data(Qt::ToolTipRole).toString(), tooltip);
    }
}

void TestCatalogueFind::offUntilAskedFor()
{
    MenuChoices* main = start();
    // Before the first Ctrl+F there is no FindBar child at all, and rows can be dragged.
    QVERIFY(!main->findChild<FindBar*>());
    QCOMPARE(main->MenuItemChoices()->dragDropMode(), QAbstractItemView::InternalMove);
    // countText groups thousands: 12 of 10000 reads "12 of 10,000".
    QCOMPARE(FindBar::countText(12, 10000), QString("12 of 10,000"));

    CatalogueFind* find = openFind(main);
    FindBar* bar = find->bar();
    QVERIFY(bar->isVisible());
    QVERIFY(bar->field()->hasFocus());
    // The bar sits below the AddCategory button.
    QVERIFY(bar->y() > main->findChild<QPushButton*>("AddCategory")->y());
    // The bar takes the room of its controls only; the list keeps the rest.
    QTRY_VERIFY(main->MenuItemChoices()->height() > main->height() / 2);
    // Rows cannot be dragged while the list is narrowed, and the bar says so.
    QCOMPARE(main->MenuItemChoices()->dragDropMode(), QAbstractItemView::NoDragDrop);
    // Dragging is turned off in the model's item flags as well as in the view's drag mode.
    QVERIFY(!main->MenuItemChoices()
                 ->rowModel()
                 ->flags(main->MenuItemChoices()->rowModel()->index(0, 0))
                 .testFlag(Qt::ItemIsDragEnabled));
    QCOMPARE(bar->findChild<QLabel*>("FindNotice")->text(),
        QString("Rows cannot be dragged while the list is narrowed."));
    QVERIFY(bar->findChild<QLabel*>("FindNotice")->isVisible());

    // Closing puts the catalogue back as the view's model and turns dragging back on.
    QTest::mouseClick(bar->findChild<QPushButton*>("FindClose"), Qt::LeftButton);
    QVERIFY(!bar->isVisible());
    QCOMPARE(shown(main), m_rows);
    QCOMPARE(main->MenuItemChoices()->rowModel(), main->catalogue());
    QCOMPARE(main->MenuItemChoices()->dragDropMode(), QAbstractItemView::InternalMove);
}

void TestCatalogueFind::commandsWorkOnTheRowsShown()
{
    MenuChoices* main = start();
    openFind(main);
    type(main, "soup");
    selectShown(main, "Pea Soup");
    // selectedRow maps the shown selection back to the catalogue: shown row 2 is catalogue row 5.
    QCOMPARE(main->selectedRow(), 5);
    QCOMPARE(main->selectedMenuItems(), QStringList { "Pea Soup" });

    main->MenuItemChoices_DoubleClick();
    auto* editor = m_app->windows().existing<MyMenuItem>();
    QVERIFY(editor->isVisible());
    QCOMPARE(editor->MenuItemName()->text(), QString("Pea Soup"));

    // The editor saves a new item below the row selected: in the catalogue, below "Pea Soup".
    editor->hide();
    // The row goes into the catalogue at 6. The narrowed list then shows it because its name holds
    // "soup", and QTRY waits for that update.
    main->insertRow(main->selectedRow() + 1, "Lentil Soup");
    QTRY_COMPARE(shown(main), (QStringList { "* Soups", "Tomato Soup", "Pea Soup", "Lentil Soup" }));
    QCOMPARE(main->rowText(6), QString("Lentil Soup"));
    // The selection stays on Pea Soup after a row is inserted below it.
    QCOMPARE(main->selectedMenuItems(), QStringList { "Pea Soup" });

    // Category commands act on the row shown too.
    selectShown(main, "* Soups");
    m_env->messages().queueConfirm(true);
    main->DeleteCategory_Action();
    // Deleting a category removes only its own line, so the row after it, Tomato Soup, moves up to
    // row 3.
    QCOMPARE(main->rowText(3), QString("Tomato Soup"));
    QVERIFY(!main->catalogue()->columnTexts(0).contains("* Soups"));
}

void TestCatalogueFind::deleteRemovesTheRowShown()
{
    MenuChoices* main = start();
    openFind(main);
    type(main, "soup");
    // Two rows shown, the first and the last, and the row between them not shown in the catalogue.
    main->MenuItemChoices()->selectAll();
    main->MenuItemChoices()->selectionModel()->select(main->MenuItemChoices()->rowModel()->index(0, 0),
        QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    // Queued answers are used in order: the first confirms, the second declines.
    m_env->messages().queueConfirm(true);
    m_env->messages().queueConfirm(false);
    main->DeleteItem_Action();
    // Pea Soup is asked about first, so Pea Soup is deleted, and Tomato Soup, which was declined,
    // stays.
    QCOMPARE(m_env->messages().confirmations(),
        (QStringList { "Click on OK to delete Pea Soup", "Click on OK to delete Tomato Soup" }));
    QCOMPARE(shown(main), (QStringList { "* Soups", "Tomato Soup" }));
    QCOMPARE(m_env->readLines("vorello-MealChoices.plist"),
        (QStringList { "Meal Choices", "Creme Brulee", "* Desserts", "Apple Pie", "* Soups", "Tomato Soup",
            "* Breads", "Soda Bread" }));
    // Deleting an item also removes its item file and its note.
    QVERIFY(!m_env->exists("vorello-Pea Soup.plist"));
    QVERIFY(!m_env->exists(NotesFolder::name() + "/Pea Soup.txt"));
    QVERIFY(m_env->exists("vorello-Tomato Soup.plist"));
}

void TestCatalogueFind::planAndNoteTakeTheRowsShown()
{
    MenuChoices* main = start();
    openFind(main);
    type(main, "flour");
    // Categories are selected too, but selectedMenuItems returns only the items.
    main->MenuItemChoices()->selectAll();
    QCOMPARE(main->selectedMenuItems(), (QStringList { "Apple Pie", "Soda Bread" }));

    QTest::mouseClick(main->findChild<QPushButton*>("PlanMeals"), Qt::LeftButton);
    auto* persons = m_app->windows().existing<GetNoOfPeople>();
    QVERIFY(persons);
    // The plan is made for 2 people, and each selected item's row in the plan carries that number.
    QTest::keyClicks(persons->findChild<QLineEdit*>("NoPersons"), "2");
    QTest::mouseClick(persons->findChild<QPushButton*>("PushButton1"), Qt::LeftButton);
    auto* plan = m_app->windows().existing<ActivityMenu>();
    QTRY_VERIFY(plan && plan->isVisible());
    const QStringList planned = plan->findChild<RowTableView*>()->rowModel()->columnTexts(0);
    QCOMPARE(planned.filter("people"),
        (QStringList { "*      Apple Pie for 2 people", "*      Soda Bread for 2 people" }));

    // Alt+R opens the note of the row selected among those shown.
    main->activateWindow();
    type(main, "ham");
    selectShown(main, "Pea Soup");
    // CheckMIPrep takes the selected shown row as the meal and opens its note through the
    // fixture's desktop, which records the files it opens.
    main->CheckMIPrep();
    QCOMPARE(Module1::SelectedMeal, QString("Pea Soup"));
    QCOMPARE(m_env->desktop().openedFiles.size(), 1);
    QVERIFY(m_env->desktop().openedFiles.first().endsWith("/Pea Soup.txt"));
}

void TestCatalogueFind::escapeBringsTheWholeListBackWithSelection()
{
    MenuChoices* main = start();
    CatalogueFind* find = openFind(main);
    type(main, "bread");
    selectShown(main, "Soda Bread");
    // Escape in the field ends find. The selection moves to the same item in the whole list,
    // catalogue row 7.
    QTest::keyClick(find->bar()->field(), Qt::Key_Escape);
    QVERIFY(!find->isActive());
    QVERIFY(!find->bar()->isVisible());
    QCOMPARE(shown(main), m_rows);
    QCOMPARE(main->MenuItemChoices()->selectedRows(), QList<int> { 7 });
    QCOMPARE(main->selectedRow(), 7);

    // Opened again: the words typed are still there, ready to be typed over.
    main->menuBar()->findChild<QAction*>("FindMenuItems")->trigger();
    // The query stays in the field, selected, and the narrowed list and the selection come back
    // with it.
    QCOMPARE(find->bar()->field()->selectedText(), QString("bread"));
    QCOMPARE(shown(main), (QStringList { "* Breads", "Soda Bread" }));
    QCOMPARE(main->selectedRow(), 7);
    // Escape in the list ends it as well.
    main->MenuItemChoices()->setFocus();
    QTest::keyClick(main->MenuItemChoices(), Qt::Key_Escape);
    QVERIFY(!find->isActive());
}

void TestCatalogueFind::outsideChangeIsFoundNextTime()
{
    MenuChoices* main = start();
    CatalogueFind* find = openFind(main);
    // No file holds "cream" yet.
    type(main, "cream");
    QCOMPARE(shown(main), QStringList {});
    // Another program writes an item file over in place, and adds a note.
    QFile file(m_env->filePath("vorello-Pea Soup.plist"));
    // Appending changes the existing file in place instead of replacing it.
    QVERIFY(file.open(QIODevice::Append));
    file.write("Dairy - Cream - Heavy\t1\tcup\n");
    file.close();
    m_env->writeLines(NotesFolder::name() + "/Apple Pie.txt", { "Serve with whipped cream." });
    // Ending find and opening it again makes it read the changed files, which finds Pea Soup by
    // its new ingredient and Apple Pie by its new note.
    QTest::keyClick(find->bar()->field(), Qt::Key_Escape);
    main->menuBar()->findChild<QAction*>("FindMenuItems")->trigger();
    QTRY_COMPARE(shown(main), (QStringList { "* Desserts", "Apple Pie", "* Soups", "Pea Soup" }));
    QTRY_VERIFY(find->isIndexCurrent());
    // Shown row 3 is Pea Soup, and its tooltip names only the new ingredient.
    QCOMPARE(main->MenuItemChoices()->rowModel()->index(3, 0).data(Qt::ToolTipRole).toString(),
        QString("ingredient: Dairy - Cream - Heavy"));

    // While the bar is open: a file replaced by another program's save is found without reopening.
    QSaveFile save(m_env->filePath("vorello-Soda Bread.plist"));
    QVERIFY(save.open(QIODevice::WriteOnly));
    save.write("Soda Bread\t6\nDairy - Cream - Sour\t1\tcup\n");
    QVERIFY(save.commit());
    // The list updates while find is still open, adding Breads and Soda Bread.
    QTRY_COMPARE(shown(main),
        (QStringList { "* Desserts", "Apple Pie", "* Soups", "Pea Soup", "* Breads", "Soda Bread" }));
}

QTEST_MAIN(TestCatalogueFind)
#include "tst_cataloguefind.moc"
