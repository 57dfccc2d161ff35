/*
 * Drives the whole application through AppFixture. Each test writes the catalogue and menu item
 * files through m_env and starts m_app. It then clicks buttons found by object name and checks the
 * plan and shopping models, the messages and confirmations that m_env recorded, and the printer's
 * jobs. Windows are looked up again through m_app->windows() each time, and a closed one reads as
 * null. Module1 holds values shared between windows (persons text, last planned item, adding mode,
 * activity description) that the tests read directly. init and cleanup set up and tear down the
 * app around every test slot.
 */
#include "AppFixture.h"
#include "app/App.h"
#include "catalogue/MenuChoices.h"
#include "plan/ActivityMenu.h"
#include "plan/ColumnHeading.h"
#include "plan/GetNoOfPeople.h"
#include "plan/ShList.h"
#include "platform/RowTableModel.h"
#include "platform/RowTableView.h"
#include "shell/Module1.h"
#include "storage/MenuItemFile.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using Rows = QVector<QStringList>;

// The road of planning: menu items picked in the catalogue, the persons dialog, the plan window,
// the shopping list and the printing of both.
class TestMealPlan : public QObject, protected AppFixture
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void planTwoRunsWithTheirOwnPersons();
    void planMealsWithoutSelection();
    void rowNamedLikeOwnFileIsAnItemWithoutFile();
    void personsDialog();
    void closingThePlanEndsAddingMode();
    void deleteMenuItem();
    void deleteRefusals();
    void deleteLastItemEmptiesShoppingList();
    void prepareShoppingList();
    void prepareRefusals();
    void dragThenPrintShoppingList();
    void printPlan();
    void cancelLongPrintAfterFirstPage();
    void headingsAndTitleInPlace();

private:
    // The catalogue file's first line is the list's title, and the given lines follow as its rows.
    MenuChoices* start(const QStringList& catalogue);
    // An item file starts with the name and the number it feeds, tab-separated, then one
    // "name\tquantity\tunit" line per ingredient.
    void writeItem(const QString& name, const QString& feeds, const QStringList& ingredients);
    // Rows are added with Select, so several can be picked at once, in any order.
    void select(MenuChoices* main, const QList<int>& rows);
    // Picks the rows, asks for a plan, types the persons and presses Enter. It waits until the
    // dialog has gone, since the run finishes only then.
    void planFor(MenuChoices* main, const QList<int>& rows, const QString& persons);
    // existing gives null while no such window is open, which is how the tests see a closed dialog
    // or plan.
    GetNoOfPeople* dialog() const { return m_app->windows().existing<GetNoOfPeople>(); }
    ActivityMenu* plan() const { return m_app->windows().existing<ActivityMenu>(); }
    ShList* shoppingWindow() const { return m_app->windows().existing<ShList>(); }
    // Fails with the button's object name when the window has no such button.
    void click(QWidget* window, const char* button);
    Rows shoppingCells() const;
    void checkHeading(QWidget* window, const char* heading, const char* list);
};

void TestMealPlan::init()
{
    setUpApp();
}

void TestMealPlan::cleanup()
{
    tearDownApp();
}

MenuChoices* TestMealPlan::start(const QStringList& catalogue)
{
    m_env->writeLines("vorello-MealChoices.plist", QStringList { "Meal Choices" } + catalogue);
    m_app->start();
    return m_app->windows().existing<MenuChoices>();
}

void TestMealPlan::writeItem(const QString& name, const QString& feeds, const QStringList& ingredients)
{
    m_env->writeLines(MenuItemFile::fileName(name), QStringList { name + '\t' + feeds } + ingredients);
}

void TestMealPlan::select(MenuChoices* main, const QList<int>& rows)
{
    RowTableView* list = main->MenuItemChoices();
    list->clearSelection();
    for (const int row : rows)
        list->selectionModel()->select(
            list->model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void TestMealPlan::click(QWidget* window, const char* button)
{
    auto* pushButton = window->findChild<QPushButton*>(QLatin1String(button));
    QVERIFY2(pushButton, button);
    QTest::mouseClick(pushButton, Qt::LeftButton);
}

void TestMealPlan::planFor(MenuChoices* main, const QList<int>& rows, const QString& persons)
{
    select(main, rows);
    click(main, "PlanMeals");
    QVERIFY(dialog());
    QTest::keyClicks(dialog()->findChild<QLineEdit*>("NoPersons"), persons);
    click(dialog(), "PushButton1");
    QTRY_VERIFY(!dialog());
}

Rows TestMealPlan::shoppingCells() const
{
    return shoppingWindow()->shoppingModel()->rows();
}

// Names that match the application's own catalogue and ingredients files get their headers alone,
// like items without a file, and no separator.
void TestMealPlan::rowNamedLikeOwnFileIsAnItemWithoutFile()
{
    m_env->writeLines("vorello-MyIngredients.plist", { "My Ingredients", "Quinoa\t2\tcup" });
    MenuChoices* main = start({ "MealChoices", "myingredients" });
    planFor(main, { 0, 1 }, "2");
    const Rows expected { { "*      MealChoices for 2 people", "", "", "MealChoices", "2" },
        { "*      myingredients for 2 people", "", "", "myingredients", "2" } };
    QCOMPARE(plan()->planModel()->rows(), expected);
}

void TestMealPlan::planTwoRunsWithTheirOwnPersons()
{
    // Lasagne feeds 4, and every quantity is scaled by persons / feeds.
    writeItem("Lasagne", "4", { "Pasta\t2\tCup", "Tomato\t1\t TBS", "Cheese\t.5\tlb " });
    writeItem("Soup", "2", { "Leek\t3\tea" });
    MenuChoices* main = start({ "* Mains", "Lasagne", "Salad", "Soup" });

    // Categories are skipped; an item without a file gets its header alone. Items picked from
    // the bottom up are still planned in the order of the list.
    planFor(main, { 2, 1, 0 }, "6");
    QVERIFY(plan());
    QVERIFY(plan()->isVisible());
    QCOMPARE(plan()->windowTitle(), QString("Meal/Activity Menu"));
    // For 6 persons the factor is 6/4 = 1.5: Pasta 2 → 3.00, Tomato 1 → 1.50, Cheese .5 → .75.
    // "Cup" and " TBS" come out as cup and Tbs, while "lb " keeps its blank. The fileless Salad
    // gets its header and no separator. A header row holds the item's name and persons in cells 3
    // and 4.
    const Rows firstRun { { "*      Lasagne for 6 people", "", "", "Lasagne", "6" },
        { "Pasta", "3.00", "cup", "", "" }, { "Tomato", "1.50", "Tbs", "", "" },
        { "Cheese", ".75", "lb ", "", "" }, { " ", "", "", "", "" },
        { "*      Salad for 6 people", "", "", "Salad", "6" } };
    QCOMPARE(plan()->planModel()->rows(), firstRun);
    // NP and SelectedMeal hold the persons text and the last item of the latest run.
    QCOMPARE(Module1::NP, QString("6"));
    QCOMPARE(Module1::SelectedMeal, QString("Salad"));
    QVERIFY(plan()->ExtendedIngredients()->hasFocus()
        || QApplication::focusWidget() == plan()->ExtendedIngredients());
    const QModelIndex quantity = plan()->planModel()->index(1, 1);
    QCOMPARE(quantity.data(Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::Alignment(Qt::AlignCenter));
    // Columns 3 and 4 are hidden, with a width of 0.
    QCOMPARE(plan()->ExtendedIngredients()->columnWidth(3), 0);
    QCOMPARE(plan()->ExtendedIngredients()->columnWidth(4), 0);

    // "Add Menu Item": back to the catalogue in adding mode, then a run for another number.
    click(plan(), "AddMenuItem");
    // Adding mode disables the catalogue's item buttons until a run ends.
    QVERIFY(Module1::AddItemFlag);
    for (const char* name : { "AddItem", "EditItem", "DeleteItem" })
        QVERIFY(!main->findChild<QPushButton*>(name)->isEnabled());
    // The persons text is kept as typed, "0012". Soup feeds 2, so Leek 3 × 12 / 2 = 18.00.
    planFor(main, { 3 }, "0012");
    QVERIFY(!Module1::AddItemFlag);
    for (const char* name : { "AddItem", "EditItem", "DeleteItem" })
        QVERIFY(main->findChild<QPushButton*>(name)->isEnabled());
    const Rows secondRun { { "*      Soup for 0012 people", "", "", "Soup", "0012" },
        { "Leek", "18.00", "ea", "", "" }, { " ", "", "", "", "" } };
    // A further run is appended after the earlier rows.
    QCOMPARE(plan()->planModel()->rows(), firstRun + secondRun);
    QVERIFY(m_env->messages().texts().isEmpty());
}

void TestMealPlan::planMealsWithoutSelection()
{
    MenuChoices* main = start({ "Soup" });
    // Set by hand, to show that a refusal clears adding mode.
    Module1::AddItemFlag = true;
    click(main, "PlanMeals");
    QCOMPARE(m_env->messages().messages(),
        QStringList { "You must first select a Menu Item.  If you wish to select additional Menu Items for "
                      "the Meal, hold down the Command key while selecting." });
    QVERIFY(!Module1::AddItemFlag);
    QVERIFY(!dialog());

    // Only categories selected: the plan window comes up with nothing in it.
    m_env->messages().clear();
    // The fileless Soup adds its header. The category planned next adds nothing, so the single row
    // left is Soup's header.
    planFor(main, { 0 }, "2");
    main->insertRow(0, "* Soups");
    planFor(main, { 0 }, "2");
    QVERIFY(plan()->isVisible());
    QCOMPARE(plan()->planModel()->rowCount(), 1);
}

void TestMealPlan::personsDialog()
{
    writeItem("Soup", "2", { "Leek\t3\tea" });
    MenuChoices* main = start({ "Soup" });
    // Disabled here, to see later that Cancel leaves them as they are.
    main->setItemButtonsEnabled(false);
    select(main, { 0 });
    click(main, "PlanMeals");
    GetNoOfPeople* persons = dialog();
    QVERIFY(persons);
    QVERIFY(persons->isVisible());
    QCOMPARE(persons->windowModality(), Qt::ApplicationModal);
    QVERIFY(!persons->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QCOMPARE(persons->findChild<QLabel*>("StaticText1")->text(), QString("Plan for how many persons?"));
    auto* field = persons->findChild<QLineEdit*>("NoPersons");
    auto* enter = persons->findChild<QPushButton*>("PushButton1");
    QCOMPARE(enter->text(), QString("Enter"));
    QCOMPARE(persons->findChild<QPushButton*>("Cancel")->text(), QString("Cancel"));
    // Enter is not the default while the field is empty.
    QVERIFY(!enter->isDefault());

    // Empty and zero are refused; the dialog stays.
    click(persons, "PushButton1");
    // Zero is refused like the empty field: two clicks give two messages.
    QTest::keyClicks(field, "0");
    QVERIFY(!enter->isDefault());
    click(persons, "PushButton1");
    QCOMPARE(m_env->messages().messages(), QStringList(2, "Please enter the number of persons to be fed."));
    QVERIFY(dialog());
    QVERIFY(!plan());

    // Digits only, four at most; a number above 0 makes "Enter" the default for Return.
    field->clear();
    // Letters and the minus are dropped and only four digits are kept.
    QTest::keyClicks(field, "1x2-34567");
    QCOMPARE(field->text(), QString("1234"));
    QVERIFY(enter->isDefault());
    field->clear();
    QTest::keyClicks(field, "3");
    QVERIFY(enter->isDefault());
    // Return presses Enter, since it has become the default.
    QTest::keyClick(field, Qt::Key_Return);
    QTRY_VERIFY(!dialog());
    QCOMPARE(plan()->planModel()->cell(0, 0), QString("*      Soup for 3 people"));

    // "Cancel" closes and changes nothing: the plan and the buttons stay as they are.
    main->setItemButtonsEnabled(false);
    click(main, "PlanMeals");
    QVERIFY(dialog());
    QTest::keyClicks(dialog()->findChild<QLineEdit*>("NoPersons"), "5");
    click(dialog(), "Cancel");
    QTRY_VERIFY(!dialog());
    // The plan keeps its header, Leek and separator from before.
    QCOMPARE(plan()->planModel()->rowCount(), 3);
    QVERIFY(!main->findChild<QPushButton*>("AddItem")->isEnabled());
}

void TestMealPlan::closingThePlanEndsAddingMode()
{
    writeItem("Soup", "2", { "Leek\t3\tea" });
    MenuChoices* main = start({ "Soup" });
    planFor(main, { 0 }, "2");
    click(plan(), "AddMenuItem");
    auto* editItem = main->findChild<QPushButton*>("EditItem");
    QVERIFY(Module1::AddItemFlag);
    QVERIFY(!editItem->isEnabled());

    // Closing the plan ends adding mode and enables the item buttons again.
    plan()->close();
    QTRY_VERIFY(!plan());
    QVERIFY(!Module1::AddItemFlag);
    QVERIFY(editItem->isEnabled());
    QVERIFY(main->findChild<QPushButton*>("AddItem")->isEnabled());
    QVERIFY(main->findChild<QPushButton*>("DeleteItem")->isEnabled());
}

void TestMealPlan::deleteMenuItem()
{
    writeItem("Soup", "2", { "Leek\t3\tea", "Salt\t1\ttsp" });
    writeItem("Stew", "1", { "Beef\t1\tlb" });
    MenuChoices* main = start({ "Soup", "Stew", "Missing" });
    // Blocks: Soup (header, Leek, Salt, separator) = 4, Stew = 3, Soup = 4, the fileless Missing =
    // 1, Soup = 4, which is 16 rows.
    planFor(main, { 0 }, "4");
    planFor(main, { 1 }, "2");
    planFor(main, { 0 }, "2");
    planFor(main, { 2 }, "1");
    planFor(main, { 0 }, "1");
    RowTableModel* model = plan()->planModel();
    const Rows before = model->rows();
    QCOMPARE(before.size(), 4 + 3 + 4 + 1 + 4);

    // The middle of the first three blocks, taken out as one change of the list.
    plan()->ExtendedIngredients()->selectOnly(4);
    // Row 4 is Stew's header. The queued answer confirms the delete.
    m_env->messages().queueConfirm(true);
    // Counts rowsRemoved signals: the whole block goes in one removal.
    QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
    click(plan(), "DeleteMenuItem");
    // The confirmation names the header's item and persons.
    QCOMPARE(m_env->messages().confirmations(), QStringList { "Click on OK to delete  Stew for 2 people." });
    Rows expected = before;
    expected.remove(4, 3);
    QCOMPARE(model->rows(), expected);
    QCOMPARE(removed.size(), 1);
    // The signal's arguments give the first and last rows removed, 4 to 6.
    QCOMPARE(removed.first().at(1).toInt(), 4);
    QCOMPARE(removed.first().at(2).toInt(), 6);

    // A header without a separator takes nothing of the next block with it.
    plan()->ExtendedIngredients()->selectOnly(8);
    // After the removal, row 8 is Missing's header, which has no separator.
    QCOMPARE(model->cell(8, 3), QString("Missing"));
    m_env->messages().queueConfirm(true);
    click(plan(), "DeleteMenuItem");
    expected.remove(8, 1);
    QCOMPARE(model->rows(), expected);

    // "Cancel" changes nothing.
    plan()->ExtendedIngredients()->selectOnly(0);
    // A false answer cancels the confirmation.
    m_env->messages().queueConfirm(false);
    click(plan(), "DeleteMenuItem");
    QCOMPARE(model->rows(), expected);
    // One confirmation for each of the three deletes, and no messages.
    QCOMPARE(m_env->messages().confirmations().size(), 3);
    QVERIFY(m_env->messages().messages().isEmpty());
}

void TestMealPlan::deleteRefusals()
{
    writeItem("Soup", "2", { "Leek\t3\tea" });
    MenuChoices* main = start({ "Soup" });
    planFor(main, { 0 }, "4");
    const Rows before = plan()->planModel()->rows();
    plan()->ExtendedIngredients()->clearSelection();
    click(plan(), "DeleteMenuItem");
    // Row 1 is an ingredient and row 2 a separator; neither is a header.
    for (const int row : { 1, 2 }) {
        plan()->ExtendedIngredients()->selectOnly(row);
        click(plan(), "DeleteMenuItem");
    }
    QCOMPARE(m_env->messages().messages(),
        (QStringList { "You must first select the Name of a Menu Item to delete.",
            "That is not the name of a Menu Item!", "That is not the name of a Menu Item!" }));
    QVERIFY(m_env->messages().confirmations().isEmpty());
    QCOMPARE(plan()->planModel()->rows(), before);
}

void TestMealPlan::deleteLastItemEmptiesShoppingList()
{
    writeItem("Soup", "2", { "Leek\t3\tea" });
    MenuChoices* main = start({ "Soup" });
    planFor(main, { 0 }, "4");
    // Preparing the list needs an activity description.
    plan()->ActivityDescription()->setText("Lunch");
    click(plan(), "PrepareShList");
    QVERIFY(shoppingWindow()->isVisible());
    QCOMPARE(shoppingCells().size(), 1);

    plan()->ExtendedIngredients()->selectOnly(0);
    m_env->messages().queueConfirm(true);
    click(plan(), "DeleteMenuItem");
    QCOMPARE(plan()->planModel()->rowCount(), 0);
    // Emptying the plan hides the shopping list and clears its rows.
    QVERIFY(!shoppingWindow()->isVisible());
    QCOMPARE(shoppingCells().size(), 0);
}

void TestMealPlan::prepareShoppingList()
{
    // Cake feeds 4 and is planned for 4, a factor of 1. Bread feeds 2 and is planned for 1, a
    // factor of .5. Gone has no file.
    writeItem("Cake", "4", { "Flour\t2\tcup", "sugar\t1\tCUP", "Salt\t.1\ttsp", "Zucchini\t1\tea" });
    writeItem("Bread", "2", { "flour\t1\tcup", "Flour\t1\ttsp", "Zucchini\t2\tlb", "zucchini\t1\tea" });
    MenuChoices* main = start({ "Cake", "Bread", "Gone" });
    planFor(main, { 0, 2 }, "4");
    planFor(main, { 1 }, "1");
    plan()->ActivityDescription()->setText("Birthday");

    // The files as they are now count, not the quantities in the plan.
    writeItem(
        "Cake", "4", { "Flour\t2\tcup", "sugar\t1\tCUP", "Salt\t.1\ttsp", "Zucchini\t1\tea", "Eggs\t3\tea" });
    // The item files are read again when preparing, so Eggs counts even though it was added after
    // planning.
    click(plan(), "PrepareShList");
    ShList* window = shoppingWindow();
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QCOMPARE(window->windowTitle(), QString("Shopping List"));
    QCOMPARE(window->ShListTitle()->text(), QString("Birthday"));
    QCOMPARE(Module1::ActDescription, QString("Birthday"));
    // Flour 2 cup + .5 cup = 2.5 cup, and Zucchini 1 ea + .5 ea = 1.5 ea, 2 lb × .5 = 1.00 lb. The
    // rows are sorted by name ignoring case, then by unit. Merged rows keep the first row's name,
    // and single rows show two decimals.
    const Rows expected { { "Eggs", "3.00", "ea" }, { "Flour", "2.5", "cup" }, { "Flour", ".50", "tsp" },
        { "Salt", ".10", "tsp" }, { "sugar", "1.00", "cup" }, { "Zucchini", "1.5", "ea" },
        { "Zucchini", "1.00", "lb" } };
    QCOMPARE(shoppingCells(), expected);
    QCOMPARE(window->shoppingModel()->index(0, 2).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
        Qt::Alignment(Qt::AlignCenter));

    // Preparing again gives the same list, whatever order dragging gave it.
    window->ShoppingList()->selectOnly(0);
    // Drags the first row down to position 5.
    window->ShoppingList()->moveSelectedRowsTo(5);
    // Preparing again builds the list anew, undoing the drag.
    click(plan(), "PrepareShList");
    QCOMPARE(shoppingCells(), expected);

    // A new run hides the list until it is prepared again.
    planFor(main, { 1 }, "2");
    QVERIFY(!shoppingWindow()->isVisible());
    QVERIFY(m_env->messages().texts().isEmpty());
}

void TestMealPlan::prepareRefusals()
{
    writeItem("Soup", "2", { "Leek\t3\tea" });
    MenuChoices* main = start({ "Soup", "Gone" });

    // An empty plan: told, and the (empty) list is shown all the same.
    auto* emptyPlan = m_app->windows().get<ActivityMenu>();
    click(emptyPlan, "PrepareShList");
    QCOMPARE(m_env->messages().messages(), QStringList { "So far, there is nothing on the list to buy." });
    QVERIFY(shoppingWindow() && shoppingWindow()->isVisible());
    QCOMPARE(shoppingCells().size(), 0);
    shoppingWindow()->close();
    QTRY_VERIFY(!shoppingWindow());

    planFor(main, { 0 }, "4");
    // The empty text and a single blank are refused. At 847, two blanks pass.
    for (const char* description : { "", " " }) {
        m_env->messages().clear();
        plan()->ActivityDescription()->setText(description);
        click(plan(), "PrepareShList");
        QCOMPARE(m_env->messages().messages(), QStringList { "Please give the Activity a name." });
        QVERIFY(!shoppingWindow() || !shoppingWindow()->isVisible());
    }
    m_env->messages().clear();
    plan()->ActivityDescription()->setText("  ");
    click(plan(), "PrepareShList");
    QVERIFY(m_env->messages().texts().isEmpty());
    // Leek: 3 for 2, at 4 persons gives 6.00.
    QCOMPARE(shoppingCells(), (Rows { { "Leek", "6.00", "ea" } }));

    // No planned item has a file: an empty list.
    shoppingWindow()->close();
    plan()->close();
    QTRY_VERIFY(!plan());
    // The only planned item has no file, so the list is empty and no message is given.
    planFor(main, { 1 }, "4");
    plan()->ActivityDescription()->setText("Nothing");
    click(plan(), "PrepareShList");
    QVERIFY(shoppingWindow()->isVisible());
    QCOMPARE(shoppingCells().size(), 0);
    QVERIFY(m_env->messages().texts().isEmpty());
}

void TestMealPlan::dragThenPrintShoppingList()
{
    writeItem("Salad", "1", { "Lettuce\t1\tea", "Oil\t2\tTbs", "Tomato\t3\tea", "Vinegar\t1\ttsp" });
    MenuChoices* main = start({ "Salad" });
    planFor(main, { 0 }, "1");
    plan()->ActivityDescription()->setText("Lunch");
    click(plan(), "PrepareShList");
    ShList* window = shoppingWindow();
    // The list is reordered only by dragging one row at a time within the view, and cells cannot
    // be edited.
    QCOMPARE(window->ShoppingList()->dragDropMode(), QAbstractItemView::InternalMove);
    QCOMPARE(window->ShoppingList()->selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(window->ShoppingList()->editTriggers(), QAbstractItemView::NoEditTriggers);

    // Tomato is fetched first in this shop.
    window->ShoppingList()->selectOnly(2);
    // Tomato, the third row, goes to the top.
    window->ShoppingList()->moveSelectedRowsTo(0);
    QCOMPARE(
        window->shoppingModel()->columnTexts(0), (QStringList { "Tomato", "Lettuce", "Oil", "Vinegar" }));

    // The plan print takes the description; the list's title label keeps the one it was given.
    plan()->ActivityDescription()->setText("Lunch for the team");
    // The plan print takes the new description, and the shopping print's title below uses it,
    // while the list's label stays as prepared.
    click(plan(), "PrintMealActivity");
    QCOMPARE(window->ShListTitle()->text(), QString("Lunch"));

    click(window, "Print");
    auto job = m_env->printer().lastJob();
    QVERIFY(job && job->finished);
    QStringList printed;
    for (const RecordingPageSurface::Text& text : job->texts.mid(4))
        printed << text.text;
    // Texts 0 to 3 are the title and headings; cells start at text 4.
    QCOMPARE(job->texts.at(0).text, QString("Shopping List for Lunch for the team"));
    QCOMPARE(printed,
        (QStringList { "Tomato", "3.00", "ea", "Lettuce", "1.00", "ea", "Oil", "2.00", "Tbs", "Vinegar",
            "1.00", "tsp" }));
    QCOMPARE(job->texts.at(4).x, 50.0);
    QCOMPARE(job->texts.at(5).x, 350.0);
    QCOMPARE(job->texts.at(6).x, 440.0);

    // A cancelled dialog prints nothing and says nothing.
    const int dialogs = m_env->printer().dialogsShown();
    // Makes the print dialog answer cancel.
    m_env->printer().setCancel(true);
    click(window, "Print");
    QCOMPARE(m_env->printer().dialogsShown(), dialogs + 1);
    // The last job is still the earlier one, so no job was started.
    QCOMPARE(m_env->printer().lastJob(), job);
    QVERIFY(m_env->messages().texts().isEmpty());
}

void TestMealPlan::printPlan()
{
    writeItem("Lasagne", "6", { "Pasta\t1\tlb" });
    MenuChoices* main = start({ "Lasagne" });
    auto* emptyPlan = m_app->windows().get<ActivityMenu>();
    emptyPlan->ActivityDescription()->setText(" ");
    // For an empty plan, a single blank passes the name check and gives "nothing to print", while
    // the empty text is refused first. Neither opens a print dialog.
    click(emptyPlan, "PrintMealActivity");
    emptyPlan->ActivityDescription()->clear();
    click(emptyPlan, "PrintMealActivity");
    QCOMPARE(m_env->messages().messages(),
        (QStringList { "So far, there is nothing to print.", "Please give the Activity a name." }));
    QCOMPARE(m_env->printer().dialogsShown(), 0);

    planFor(main, { 0 }, "6");
    plan()->ActivityDescription()->setText(" ");
    click(plan(), "PrintMealActivity");
    // Printing stores the description, blank included.
    QCOMPARE(Module1::ActDescription, QString(" "));
    auto job = m_env->printer().lastJob();
    QVERIFY(job);
    QStringList cells;
    for (const RecordingPageSurface::Text& text : job->texts)
        cells << QString("%1@%2,%3").arg(text.text).arg(text.x).arg(text.y);
    // Plan layout: headings at 348, cells at 350 and 400. The header's empty cells are still
    // drawn, and the separator " " comes last at y 110.
    QCOMPARE(cells,
        (QStringList { " @50,40", "Item@50,60", "Quantity@348,60", "Unit@400,60",
            "*      Lasagne for 6 people@50,80", "@350,80", "@400,80", "Pasta@50,95", "1.00@350,95",
            "lb@400,95", " @50,110", "@350,110", "@400,110" }));
}

void TestMealPlan::cancelLongPrintAfterFirstPage()
{
    QStringList lines;
    // Zero-padded numbers keep the name sort in numeric order.
    for (int i = 0; i < 200; ++i)
        lines << QString("Ingredient %1\t1\tcup").arg(i, 3, 10, QChar('0'));
    writeItem("Feast", "1", lines);
    MenuChoices* main = start({ "Feast" });
    planFor(main, { 0 }, "1");
    plan()->ActivityDescription()->setText("Feast");
    click(plan(), "PrepareShList");
    QCOMPARE(shoppingWindow()->shoppingModel()->rowCount(), 200);

    // 44 rows a page: five pages, each reported when it is done.
    click(shoppingWindow(), "Print");
    // 200 rows at 44 a page: 4 × 44 = 176, so a fifth page is needed.
    QCOMPARE(m_env->printer().lastJob()->pages, 5);
    QCOMPARE(m_env->printer().progressReports(), (QStringList { "1/5", "2/5", "3/5", "4/5", "5/5" }));

    // Cancel while the first page prints: that page goes to the printer, nothing after it.
    m_env->printer().setCancelAtPage(1);
    click(shoppingWindow(), "Print");
    auto job = m_env->printer().lastJob();
    QVERIFY(job->finished);
    QCOMPARE(job->pages, 1);
    // The first five reports belong to the earlier job.
    QCOMPARE(m_env->printer().progressReports().mid(5), QStringList { "1/5" });
    // One page: the title, the headings and 44 rows.
    QCOMPARE(job->texts.size(), 4 + 44 * 3);
    QCOMPARE(job->texts.last().text, QString("cup"));
    // The page's last row is the 44th, Ingredient 043.
    QCOMPARE(job->texts.at(job->texts.size() - 3).text, QString("Ingredient 043"));

    // The plan's print stops the same way: 1 header, 200 rows and a separator make five pages.
    m_env->printer().setCancelAtPage(1);
    // The plan has 1 header + 200 rows + 1 separator = 202 rows, which still makes five pages.
    click(plan(), "PrintMealActivity");
    QCOMPARE(m_env->printer().lastJob()->pages, 1);
    QCOMPARE(m_env->printer().progressReports().last(), QString("1/5"));
    QVERIFY(m_env->messages().texts().isEmpty());
}

// Each word of the heading over its column, whole: "Ingredient" where the names begin, the
// others centred like the cells below them.
void TestMealPlan::checkHeading(QWidget* window, const char* heading, const char* list)
{
    auto* words = window->findChild<ColumnHeading*>(heading);
    auto* view = window->findChild<RowTableView*>(list);
    QVERIFY2(words && view, heading);
    QCOMPARE(words->words().size(), 3);
    // Column positions are relative to the viewport, so its origin in window coordinates is the
    // base.
    const int listStart = view->viewport()->mapTo(window, QPoint()).x();
    const QStringList expected { "Ingredient", "Portion", "Unit" };
    for (int column = 0; column < 3; ++column) {
        const QLabel* word = words->words().at(column);
        QCOMPARE(word->text(), expected.at(column));
        QVERIFY(word->isVisible());
        // A label's geometry is relative to its parent, hence the mapping into window coordinates.
        const QRect shown = word->geometry().translated(word->parentWidget()->mapTo(window, QPoint()));
        const int start = listStart + view->columnViewportPosition(column);
        const int end = start + view->columnWidth(column);
        const int textWidth = word->fontMetrics().horizontalAdvance(word->text());
        QVERIFY2(shown.left() >= start && shown.right() < end, qPrintable(expected.at(column)));
        QVERIFY2(textWidth <= shown.width(), qPrintable(expected.at(column)));
        // The first word may start at most 7 pixels into its column. The others must be centred
        // within a pixel.
        if (column == 0)
            QVERIFY(shown.left() - start < 8);
        else
            QVERIFY(qAbs(shown.center().x() - (start + end) / 2) <= 1);
    }
}

void TestMealPlan::headingsAndTitleInPlace()
{
    writeItem("Soup", "2", { "Leek\t3\tea" });
    MenuChoices* main = start({ "Soup" });
    planFor(main, { 0 }, "2");
    // Object names of the plan's heading and list.
    checkHeading(plan(), "StaticText7", "ExtendedIngredients");
    plan()->ActivityDescription()->setText("Lunch");
    click(plan(), "PrepareShList");
    checkHeading(shoppingWindow(), "StaticText5", "ShoppingList");

    // A description too long for one line is shown whole, inside the window, above the heading.
    const QString longDescription
        = "Grandmother's eightieth birthday garden party with all the cousins and the neighbours";
    plan()->ActivityDescription()->setText(longDescription);
    click(plan(), "PrepareShList");
    ShList* window = shoppingWindow();
    QLabel* title = window->ShListTitle();
    QCOMPARE(title->text(), longDescription);
    // The space the text needs when wrapped at the label's width.
    const QRect needed = title->fontMetrics().boundingRect(
        QRect(0, 0, title->width(), 10000), Qt::TextWordWrap, longDescription);
    // QTRY, because the label's size may settle only after the layout updates.
    QTRY_VERIFY(needed.width() <= title->width() && needed.height() <= title->height());
    const QRect shown(title->mapTo(window, QPoint()), title->size());
    QVERIFY(window->rect().contains(shown));
    const QWidget* heading = window->findChild<QWidget*>("StaticText5");
    // The whole title stays above the column heading.
    QVERIFY(shown.bottom() < heading->mapTo(window, QPoint()).y());
    checkHeading(shoppingWindow(), "StaticText5", "ShoppingList");
}

QTEST_MAIN(TestMealPlan)
#include "tst_mealplan.moc"
