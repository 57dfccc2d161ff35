/*
 * Exercises the catalogue window's buttons through the running app: editing, deleting, adding and
 * renaming categories, double-clicks and the support link. Each test calls start() with its rows,
 * which writes the catalogue file behind its header line, starts the app and waits for the main
 * window and the rest of start-up. Messages and confirmations go through the fixture's
 * environment, which records their texts and answers confirmations from a queue, so a test queues
 * answers before clicking and reads the texts afterwards. Rows that begin with an asterisk are
 * categories; other rows are menu items, each with a file named after it.
 */
#include "AppFixture.h"
#include "app/App.h"
#include "catalogue/CatalogueModel.h"
#include "catalogue/ChangeCategory.h"
#include "catalogue/EditPrompt.h"
#include "catalogue/MenuChoices.h"
#include "catalogue/NewCategory.h"
#include "catalogue/SupportPage.h"
#include "editor/MyMenuItem.h"
#include "platform/RowTableModel.h"
#include "platform/RowTableView.h"
#include "shell/Module1.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

class TestCatalogueCommands : public QObject, protected AppFixture
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void editRefusals_data();
    void editRefusals();
    void editPromptOpensTheRowSelectedAtOk();
    void doubleClick();
    void deletingThreeItemsAsksBottomUp();
    void deletingWithoutSelectionRefuses();
    void deletingAnUnsafeRowRemovesNoFile();
    void addCategoryAtTheSelectedRow_data();
    void addCategoryAtTheSelectedRow();
    void newCategoryDialogFollowsTheField();
    void pastedLineBreaksStayOnOneRow_data();
    void pastedLineBreaksStayOnOneRow();
    void editCategory();
    void editCategoryWithoutSelectionAtEnterAddsNothing();
    void deleteCategory();
    void supportOpensTheOrderPage();

private:
    void start(const QStringList& catalogue);
    void click(QWidget* window, const char* name);
    void select(const QList<int>& rows);
    // rows() reads the model; savedRows() reads the file and drops its header line.
    QStringList rows() const { return m_main->catalogue()->columnTexts(0); }
    QStringList savedRows() const { return m_env->readLines("vorello-MealChoices.plist").mid(1); }

    // Set by start(), so it is valid only after a test has called it.
    MenuChoices* m_main = nullptr;
};

void TestCatalogueCommands::init()
{
    setUpApp();
}

void TestCatalogueCommands::cleanup()
{
    tearDownApp();
}

void TestCatalogueCommands::start(const QStringList& catalogue)
{
    m_env->writeLines("vorello-MealChoices.plist", QStringList { "Meal Choices" } + catalogue);
    m_app->start();
    m_main = m_app->windows().existing<MenuChoices>();
    QVERIFY(QTest::qWaitForWindowExposed(m_main));
    QTRY_VERIFY(m_app->startUpDone()); // the hidden windows come after the first paint
}

void TestCatalogueCommands::click(QWidget* window, const char* name)
{
    auto* button = window->findChild<QPushButton*>(name);
    // Fails when the button is missing or hidden, so a click never goes nowhere.
    QVERIFY2(button, name);
    QVERIFY2(button->isVisible(), name);
    QTest::mouseClick(button, Qt::LeftButton);
}

void TestCatalogueCommands::select(const QList<int>& rows)
{
    // Clears, then selects each listed row whole; an empty list leaves nothing selected.
    RowTableView* list = m_main->MenuItemChoices();
    list->clearSelection();
    for (int row : rows)
        list->selectionModel()->select(
            m_main->catalogue()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void TestCatalogueCommands::editRefusals_data()
{
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<QString>("message");
    QTest::newRow("no selection") << QList<int> {} << "You must first select a Menu Item.";
    QTest::newRow("category row") << QList<int> { 0 }
                                  << "You have selected a Category.  Click on  Menu Item to edit!";
}

void TestCatalogueCommands::editRefusals()
{
    QFETCH(QList<int>, selected);
    QFETCH(QString, message);
    start({ "* Soups", "Leek Soup" });
    select(selected);
    click(m_main, "EditItem");
    QCOMPARE(m_env->messages().messages(), QStringList { message });
    // Neither the prompt nor the item editor opens; the editor exists from start-up but stays
    // hidden.
    QVERIFY(!m_app->windows().existing<EditPrompt>());
    QVERIFY(!m_app->windows().existing<MyMenuItem>()->isVisible());
}

void TestCatalogueCommands::editPromptOpensTheRowSelectedAtOk()
{
    // The item file: name and persons first, then one ingredient line.
    m_env->writeLines("vorello-Stew.plist", { "Stew\t6", "Water\t1\tcup" });
    start({ "Leek Soup", "Stew" });
    select({ 0 });
    click(m_main, "EditItem");
    // Pressing Edit records the selected row's name at once, before OK is pressed.
    QCOMPARE(Module1::SelectedMeal, QString("Leek Soup"));
    QPointer<EditPrompt> prompt = m_app->windows().existing<EditPrompt>();
    QVERIFY(prompt && prompt->isVisible());
    QCOMPARE(prompt->windowTitle(), QString());
    QCOMPARE(prompt->findChild<QLabel*>("StaticText1")->text(),
        QString("If you prefer, you may double-click a Menu Item to edit it."));
    QVERIFY(prompt->findChild<QPushButton*>("PushButton1")->font().bold());
    // The main window stays usable while the hint is open.
    QVERIFY(!prompt->isModal());

    // The selection changes while the hint is open: OK opens the row selected then, not the one
    // selected at the first click.
    select({ 1 });
    click(prompt, "PushButton1");
    // The prompt deletes itself on OK, so the guarded pointer turns null.
    QTRY_VERIFY(!prompt);
    auto* editor = m_app->windows().existing<MyMenuItem>();
    QVERIFY(editor->isVisible());
    QCOMPARE(Module1::SelectedMeal, QString("Stew"));
    QCOMPARE(editor->MenuItemName()->text(), QString("Stew"));
    QCOMPARE(editor->Feeds()->text(), QString("6"));
    QCOMPARE(editor->ingredientRows()->rowCount(), 1);
}

void TestCatalogueCommands::doubleClick()
{
    m_env->writeLines("vorello-Stew.plist", { "Stew\t6", "Water\t1\tcup" });
    start({ "* Mains", "Stew" });
    RowTableView* list = m_main->MenuItemChoices();
    // A press first, then the double-click, at the row's centre.
    auto doubleClickRow = [&](int row) {
        const QPoint centre = list->visualRect(m_main->catalogue()->index(row, 0)).center();
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre);
    };
    auto* editor = m_app->windows().existing<MyMenuItem>();

    doubleClickRow(0);
    // A category row is refused with a message, and the editor stays hidden.
    QCOMPARE(m_env->messages().messages(), QStringList { "You selected a Category, not a Menu Item!" });
    QVERIFY(!editor->isVisible());

    // While AddItemFlag is set, a double-click on an item does nothing, not even a message.
    Module1::AddItemFlag = true;
    doubleClickRow(1);
    QVERIFY(!editor->isVisible());
    QCOMPARE(m_env->messages().messages().size(), 1);

    Module1::AddItemFlag = false;
    doubleClickRow(1);
    QVERIFY(editor->isVisible());
    QCOMPARE(editor->MenuItemName()->text(), QString("Stew"));
    QCOMPARE(m_env->messages().messages().size(), 1);

    // Below the last row the click clears the selection, and the double-click is refused.
    editor->hide();
    // A point 30 pixels under the last row, where there is no item.
    const QPoint below(20, list->visualRect(m_main->catalogue()->index(1, 0)).bottom() + 30);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, below);
    QCOMPARE(m_main->selectedRow(), -1);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, below);
    QCOMPARE(m_main->selectedRow(), -1);
    QCOMPARE(m_env->messages().messages(),
        (QStringList { "You selected a Category, not a Menu Item!", "You must first select a Menu Item." }));
    QVERIFY(!editor->isVisible());
}

void TestCatalogueCommands::deletingThreeItemsAsksBottomUp()
{
    // An item file for each of the three rows to be deleted.
    for (const QString name : { "Apple Pie", "Bean Stew", "Corn Bread" }) {
        m_env->writeLines("vorello-" + name + ".plist", { name + "\t4", "Water\t1\tcup" });
    }
    // Notes for two of them; Corn Bread has none.
    QVERIFY(QDir(m_env->dataPath()).mkdir("VorelloPrep"));
    m_env->writeLines("VorelloPrep/Apple Pie.txt", { "Bake well." });
    m_env->writeLines("VorelloPrep/Bean Stew.txt", { "Soak overnight." });
    // Keep Me sits unselected between the rows to delete.
    start({ "Apple Pie", "Keep Me", "Bean Stew", "Corn Bread" });
    select({ 0, 2, 3 });
    // Answers are used in the order asked, and asking goes from the bottom row up: Corn Bread yes,
    // Bean Stew no, Apple Pie yes.
    m_env->messages().queueConfirm(true);
    m_env->messages().queueConfirm(false);
    m_env->messages().queueConfirm(true);
    click(m_main, "DeleteItem");

    QCOMPARE(m_env->messages().confirmations(),
        (QStringList { "Click on OK to delete Corn Bread", "Click on OK to delete Bean Stew",
            "Click on OK to delete Apple Pie" }));
    // Only the declined row and the unselected one stay, and the saved file matches the list.
    QCOMPARE(rows(), (QStringList { "Keep Me", "Bean Stew" }));
    QCOMPARE(savedRows(), rows());
    QVERIFY(!m_env->exists("vorello-Apple Pie.plist"));
    QVERIFY(!m_env->exists("VorelloPrep/Apple Pie.txt"));
    QVERIFY(!m_env->exists("vorello-Corn Bread.plist")); // it had no note: deleted without complaint
    QVERIFY(m_env->exists("vorello-Bean Stew.plist"));
    QVERIFY(m_env->exists("VorelloPrep/Bean Stew.txt"));
    // No message was shown on the way.
    QVERIFY(m_env->messages().messages().isEmpty());
}

void TestCatalogueCommands::deletingWithoutSelectionRefuses()
{
    start({ "Apple Pie" });
    click(m_main, "DeleteItem");
    // A message only: no confirmation is asked and the list is unchanged.
    QCOMPARE(m_env->messages().messages(), QStringList { "You must first select a Menu Item to delete." });
    QVERIFY(m_env->messages().confirmations().isEmpty());
    QCOMPARE(rows(), QStringList { "Apple Pie" });
}

void TestCatalogueCommands::deletingAnUnsafeRowRemovesNoFile()
{
    // Files that the unsafe rows would name if they were used as they are.
    QDir data(m_env->dataPath());
    // These sit where the first row's name, joined into a path as it is, would point.
    QVERIFY(data.mkpath("vorello-../VorelloPrep"));
    m_env->writeLines("vorello-../Secret.plist", { "keep" });
    m_env->writeLines("Secret.txt", { "keep" });
    // A file of another kind, with its own header, whose name matches the second row.
    m_env->writeLines("vorello-MyIngredients.plist", { "My Ingredients", "Teff" });
    start({ "../Secret", "MyIngredients", "Stew" });
    select({ 0, 1 });
    m_env->messages().queueConfirm(true);
    m_env->messages().queueConfirm(true);
    click(m_main, "DeleteItem");
    // Both rows leave the list and the saved file, yet none of those files is removed or changed.
    QCOMPARE(rows(), QStringList { "Stew" });
    QCOMPARE(savedRows(), QStringList { "Stew" });
    QVERIFY(m_env->exists("vorello-../Secret.plist"));
    QVERIFY(m_env->exists("Secret.txt"));
    QCOMPARE(m_env->readLines("vorello-MyIngredients.plist"), (QStringList { "My Ingredients", "Teff" }));
}

void TestCatalogueCommands::addCategoryAtTheSelectedRow_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<QStringList>("expected");
    // The category goes in at the selected row, pushing that row down; the typed text keeps its
    // spaces behind the asterisk and space.
    QTest::newRow("third row selected") << 2 << QStringList { "A", "B", "*  Puddings ", "C" };
    // With no row selected it goes in at the top.
    QTest::newRow("no selection: at the top") << -1 << QStringList { "*  Puddings ", "A", "B", "C" };
}

void TestCatalogueCommands::addCategoryAtTheSelectedRow()
{
    QFETCH(int, selected);
    QFETCH(QStringList, expected);
    start({ "A", "B", "C" });
    click(m_main, "AddCategory");
    QPointer<NewCategory> dialog = m_app->windows().existing<NewCategory>();
    QVERIFY(dialog && dialog->isVisible());
    // The selection is made after the dialog opened: the row selected when Enter is pressed
    // decides the place.
    m_main->MenuItemChoices()->selectOnly(selected);
    QTest::keyClicks(dialog->findChild<QLineEdit*>("Category"), " Puddings ");
    click(dialog, "Enter");
    QCOMPARE(rows(), expected);
    QCOMPARE(savedRows(), expected);
    QTRY_VERIFY(!dialog);
}

void TestCatalogueCommands::pastedLineBreaksStayOnOneRow_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("row");
    // The line break becomes a space, so both parts stay on one row.
    QTest::newRow("LF") << "Soups\nLeek Soup"
                        << "* Soups Leek Soup";
    // Each break becomes its own space, so an empty line gives two.
    QTest::newRow("empty line") << "Soups\n\nBread"
                                << "* Soups  Bread";
    // CR and TAB each become a space too.
    QTest::newRow("CR and TAB") << "Soups\r\tBread"
                                << "* Soups  Bread";
}

void TestCatalogueCommands::pastedLineBreaksStayOnOneRow()
{
    QFETCH(QString, pasted);
    QFETCH(QString, row);
    start({ "A", "B" });
    click(m_main, "AddCategory");
    QPointer<NewCategory> dialog = m_app->windows().existing<NewCategory>();
    m_main->MenuItemChoices()->selectOnly(1);
    auto* field = dialog->findChild<QLineEdit*>("Category");
    field->insert(pasted); // as a paste does
    QVERIFY(!field->text().contains('\n') && !field->text().contains('\t'));
    click(dialog, "Enter");
    // Row 1 was selected at Enter, so the category goes between A and B.
    QCOMPARE(savedRows(), (QStringList { "A", row, "B" }));
    QTRY_VERIFY(!dialog);

    // Renamed the same way.
    m_main->MenuItemChoices()->selectOnly(1);
    click(m_main, "EditCategory");
    QPointer<ChangeCategory> change = m_app->windows().existing<ChangeCategory>();
    auto* changeField = change->findChild<QLineEdit*>("Category");
    changeField->clear();
    // The field was cleared first, so the rename is made from the pasted text alone.
    changeField->insert(pasted);
    click(change, "Enter");
    QCOMPARE(savedRows(), (QStringList { "A", row, "B" }));
}

void TestCatalogueCommands::newCategoryDialogFollowsTheField()
{
    start({ "A" });
    click(m_main, "AddCategory");
    QPointer<NewCategory> dialog = m_app->windows().existing<NewCategory>();
    QCOMPARE(dialog->windowTitle(), QString("New Category"));
    QVERIFY(!dialog->isModal());
    auto* field = dialog->findChild<QLineEdit*>("Category");
    auto* enter = dialog->findChild<QPushButton*>("Enter");
    auto* cancel = dialog->findChild<QPushButton*>("MyCancel");
    QCOMPARE(field->alignment(), Qt::AlignCenter);
    QVERIFY(dialog->findChild<QLabel*>("StaticText1")->font().bold());
    QVERIFY(enter->font().bold() && cancel->font().bold());
    // With the field empty, Enter is disabled and Cancel is the default button.
    QVERIFY(!enter->isEnabled());
    QVERIFY(cancel->isDefault());

    QTest::keyClicks(field, "Pi");
    // Any text enables Enter and makes it the default instead of Cancel.
    QVERIFY(enter->isEnabled());
    QVERIFY(enter->isDefault());
    QVERIFY(!cancel->isDefault());
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClick(field, Qt::Key_Backspace);
    // Emptying the field again turns both back.
    QVERIFY(!enter->isEnabled());
    QVERIFY(cancel->isDefault());

    // Return presses the default button: Cancel now, which changes nothing.
    QTest::keyClick(field, Qt::Key_Return);
    QTRY_VERIFY(!dialog);
    QCOMPARE(rows(), QStringList { "A" });

    // A new dialog starts empty; Return with a name enters it.
    click(m_main, "AddCategory");
    dialog = m_app->windows().existing<NewCategory>();
    field = dialog->findChild<QLineEdit*>("Category");
    QCOMPARE(field->text(), QString());
    QTest::keyClicks(field, "Pies");
    QTest::keyClick(field, Qt::Key_Return);
    // Without spaces of its own the row is an asterisk, a space and the name.
    QCOMPARE(rows(), (QStringList { "* Pies", "A" }));
}

void TestCatalogueCommands::editCategory()
{
    start({ "* Soups", "Leek Soup", "* Pies" });
    select({ 1 });
    click(m_main, "EditCategory");
    // An item row is refused with a message, and no dialog opens.
    QCOMPARE(m_env->messages().messages(),
        QStringList { "That is not a Category!  Select a Category and try again." });
    QVERIFY(!m_app->windows().existing<ChangeCategory>());

    select({ 2 });
    click(m_main, "EditCategory");
    QPointer<ChangeCategory> dialog = m_app->windows().existing<ChangeCategory>();
    QVERIFY(dialog && dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), QString("Edit Category"));
    auto* field = dialog->findChild<QLineEdit*>("Category");
    // The field shows the category without its asterisk and space.
    QCOMPARE(field->text(), QString("Pies"));
    QVERIFY(dialog->findChild<QPushButton*>("Enter")->isEnabled());
    QVERIFY(dialog->findChild<QPushButton*>("Enter")->isDefault());

    // Asked again while open: the same dialog, its field as the user left it.
    QTest::keyClicks(field, " and Tarts");
    select({ 0 });
    click(m_main, "EditCategory");
    // Asking again with another category selected keeps the open dialog and its text.
    QCOMPARE(m_app->windows().existing<ChangeCategory>(), dialog.data());
    QCOMPARE(field->text(), QString("Pies and Tarts"));

    // The row renamed is the one selected when Enter is pressed.
    select({ 2 });
    click(dialog, "Enter");
    QCOMPARE(rows(), (QStringList { "* Soups", "Leek Soup", "* Pies and Tarts" }));
    QCOMPARE(savedRows(), rows());
    QTRY_VERIFY(!dialog);

    select({ 0 });
    click(m_main, "EditCategory");
    dialog = m_app->windows().existing<ChangeCategory>();
    QCOMPARE(dialog->findChild<QLineEdit*>("Category")->text(), QString("Soups"));
    // Cancel closes the dialog and changes no row.
    click(dialog, "MyCancel");
    QTRY_VERIFY(!dialog);
    QCOMPARE(rows(), (QStringList { "* Soups", "Leek Soup", "* Pies and Tarts" }));
}

void TestCatalogueCommands::editCategoryWithoutSelectionAtEnterAddsNothing()
{
    start({ "* Soups", "Leek Soup" });
    select({ 0 });
    click(m_main, "EditCategory");
    QPointer<ChangeCategory> dialog = m_app->windows().existing<ChangeCategory>();
    // The selection is cleared before Enter: the dialog closes and no row is added or changed.
    select({});
    click(dialog, "Enter");
    QTRY_VERIFY(!dialog);
    QCOMPARE(rows(), (QStringList { "* Soups", "Leek Soup" }));
}

void TestCatalogueCommands::deleteCategory()
{
    start({ "* Soups", "Leek Soup" });
    select({ 1 });
    click(m_main, "DeleteCategory");
    select({});
    click(m_main, "DeleteCategory");
    // An item row or no selection: nothing is done and nothing is shown at all.
    QVERIFY(m_env->messages().texts().isEmpty());
    QCOMPARE(rows(), (QStringList { "* Soups", "Leek Soup" }));

    select({ 0 });
    // No answer is queued, so the confirmation is declined.
    click(m_main, "DeleteCategory"); // answered Cancel
    QCOMPARE(m_env->messages().confirmations(), QStringList { "Is it really OK to delete this Category?" });
    QCOMPARE(rows(), (QStringList { "* Soups", "Leek Soup" }));

    m_env->messages().queueConfirm(true);
    click(m_main, "DeleteCategory");
    QCOMPARE(rows(), QStringList { "Leek Soup" });
    // Once confirmed, the category row goes from the list and the file, and its items stay.
    QCOMPARE(savedRows(), QStringList { "Leek Soup" });
}

void TestCatalogueCommands::supportOpensTheOrderPage()
{
    start({});
    click(m_main, "Kagi");
    // The support button hands the desktop service exactly SupportPage::Address, an https address
    // whose lang query item is "en".
    QCOMPARE(m_env->desktop().openedUrls, QList<QUrl> { QUrl(QString::fromLatin1(SupportPage::Address)) });
    const QUrl url = m_env->desktop().openedUrls.first();
    QCOMPARE(url.scheme(), QString("https"));
    QVERIFY(QUrlQuery(url).queryItemValue("lang") == "en");
}

QTEST_MAIN(TestCatalogueCommands)
#include "tst_cataloguecommands.moc"
