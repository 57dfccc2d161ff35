/*
 * GUI tests of the Menu Item editor, which builds or changes one item file holding a name, a feeds
 * count and tab-separated ingredient rows. Each test gets a fresh app from AppFixture; start
 * writes an optional catalogue, starts the app and waits until the hidden editor exists. Helpers
 * open the editor for a new item through AddItem or for a listed item through EditItem and its
 * prompt, then fill the entry row and add it to the table. The fake message boxes in m_env record
 * messages and answer questions with choices queued before the click.
 */
#include "AppFixture.h"
#include "app/App.h"
#include "catalogue/CatalogueModel.h"
#include "catalogue/EditPrompt.h"
#include "catalogue/MenuChoices.h"
#include "editor/IngredientsMaintenance.h"
#include "editor/MyMenuItem.h"
#include "plan/GetNoOfPeople.h"
#include "platform/RowTableModel.h"
#include "platform/RowTableView.h"
#include "platform/ShownText.h"
#include "shell/Module1.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolTip>
#include <QtTest>

namespace {
// Asked when saving an opened item, or a name set by the note command; choice 0 is Replace and 1
// is Create.
const QString SaveQuestion = "Do you want to Replace the old information or Create a new menu item?";
// Shown for a blank name, an empty Feeds field or zero feeds.
const QString NameMessage = "You must give a unique Menu Item name and enter a number in the Feeds field!";
const QString NoRowsMessage = "You need to have at least one ingredient before you can save a new Menu Item.";
const QString CharacterMessage
    = "Menu Item name can only include upper/lower case letters, numbers and spaces.  Try again.";
const QString ExistsMessage = "That name already exists.  Try again.";
// The message quotes the name as typed, so "myingredients" keeps its lower case.
QString reservedMessage(const QString& name)
{
    return "\"" + name
        + "\" is the name of one of Vorello's own files.  Please choose another Menu Item name.";
}
// Shown for any incomplete entry row: no ingredient, no unit, or a portion that is empty, zero or
// only the decimal point.
const QString EntryMessage
    = "Please select Ingredient from list, enter Portion and select Unit from drop-down list.";

// Typed key by key, letters beyond ASCII as well.
void typeText(QWidget* widget, const QString& text)
{
    // Each QChar goes out as a press and a release with Key_unknown and the character as the event
    // text, so the field inserts the text itself.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}
} // namespace

class TestMyMenuItem : public QObject, protected AppFixture
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void startUpLeavesBothWindowsHiddenWithTheVocabulary();
    void controlsAsTabled();
    void newItemIsSavedAndListedBelowTheSelection_data();
    void newItemIsSavedAndListedBelowTheSelection();
    void addToTableRefusals_data();
    void addToTableRefusals();
    void saveRefusals_data();
    void saveRefusals();
    void replaceRewritesTheFileOnly();
    void createOnAnExistingNameRefuses();
    void replaceOrCreateForANameNotListed_data();
    void replaceOrCreateForANameNotListed();
    void replaceAfterChangingOnlyTheLetterCaseWritesTheListedFile();
    void leavingTheQuestionSavesNothing();
    void saveComparesWithTheItemTheEditorOpened_data();
    void saveComparesWithTheItemTheEditorOpened();
    void renamingAnEditedItemAddsASecondItemBelowIt();
    void cellsEditedInPlaceAreSavedAsTyped();
    void failedWriteKeepsTheEdit();
    void deleteIngredient();
    void cancelAsksThenClearsAndHides();
    void returnInTheNameFieldSaves();
    void longItemKeepsItsFurtherLines();
    void unsafeSelectedNameCreatesNoFile();
    void missingFileWithTypedNameIsCreated();
    void reservedNameOfAListedRowAlreadyExists();
    void openingAndSavingUnchangedIsAFixedPoint();
    void pastedLineBreakInTheNameBecomesABlank();
    void tenMegabyteLinesShowAndSaveWhole_data();
    void tenMegabyteLinesShowAndSaveWhole();

private:
    // Writes the catalogue file only when rows are given, and then with the "Meal Choices" header
    // first.
    void start(const QStringList& catalogue = {});
    void click(QWidget* window, const char* name);
    void chooseIngredientRow(const QString& ingredient, const QString& portion, const QString& unit);
    void typeNewItem(const QString& name, const QString& feeds);
    QLineEdit* field(const char* name) const { return m_editor->findChild<QLineEdit*>(name); }
    QComboBox* combo(const char* name) const { return m_editor->findChild<QComboBox*>(name); }
    QStringList tableRows() const;
    void openForEditing(int row);

    // Set by start and put back to null in cleanup.
    MenuChoices* m_main = nullptr;
    MyMenuItem* m_editor = nullptr;
};

void TestMyMenuItem::init()
{
    setUpApp();
}

void TestMyMenuItem::cleanup()
{
    tearDownApp();
    m_main = nullptr;
    m_editor = nullptr;
}

void TestMyMenuItem::start(const QStringList& catalogue)
{
    if (!catalogue.isEmpty())
        m_env->writeLines("vorello-MealChoices.plist", QStringList { "Meal Choices" } + catalogue);
    m_app->start();
    m_main = m_app->windows().existing<MenuChoices>();
    QVERIFY(QTest::qWaitForWindowExposed(m_main));
    QTRY_VERIFY(m_app->startUpDone()); // the hidden windows come after the first paint
    m_editor = m_app->windows().existing<MyMenuItem>();
    QVERIFY(m_editor);
}

void TestMyMenuItem::click(QWidget* window, const char* name)
{
    auto* button = window->findChild<QPushButton*>(name);
    QVERIFY2(button, name);
    // The button must be visible, so a click meant for a window that is not shown fails the test.
    QVERIFY2(button->isVisible(), name);
    QTest::mouseClick(button, Qt::LeftButton);
}

void TestMyMenuItem::chooseIngredientRow(
    const QString& ingredient, const QString& portion, const QString& unit)
{
    // findText returns -1 when the text is absent, so an empty ingredient or unit leaves that box
    // with no selection; the unit list's blank entry is " ", not "".
    combo("Ingredients")->setCurrentIndex(combo("Ingredients")->findText(ingredient));
    // The Portion field carries an input mask, so it is cleared before each new portion is typed.
    field("Portion")->clear();
    QTest::keyClicks(field("Portion"), portion);
    combo("Unit")->setCurrentIndex(combo("Unit")->findText(unit));
    click(m_editor, "AddToTable");
}

void TestMyMenuItem::typeNewItem(const QString& name, const QString& feeds)
{
    click(m_main, "AddItem");
    QVERIFY(m_editor->isVisible());
    typeText(field("MenuItemName"), name);
    typeText(field("Feeds"), feeds);
}

QStringList TestMyMenuItem::tableRows() const
{
    QStringList rows;
    for (const QStringList& row : m_editor->ingredientRows()->rows())
        rows << row.join('|');
    return rows;
}

void TestMyMenuItem::openForEditing(int row)
{
    m_main->MenuItemChoices()->selectOnly(row);
    click(m_main, "EditItem");
    auto* prompt = m_app->windows().existing<EditPrompt>();
    QVERIFY(prompt && prompt->isVisible());
    // The prompt's PushButton1 opens the editor on the selected row.
    click(prompt, "PushButton1");
    QVERIFY(m_editor->isVisible());
}

void TestMyMenuItem::startUpLeavesBothWindowsHiddenWithTheVocabulary()
{
    start();
    auto* maintenance = m_app->windows().existing<IngredientsMaintenance>();
    QVERIFY(maintenance);
    QVERIFY(!maintenance->isVisible());
    QVERIFY(!m_editor->isVisible());
    QCOMPARE(m_editor->windowTitle(), QString("Menu Item"));
    QCOMPARE(maintenance->windowTitle(), QString("Ingredients Maintenance"));
    // What the user sees the first time the editor opens.
    click(m_main, "AddItem");
    QVERIFY(m_editor->isVisible());
    QComboBox* ingredients = combo("Ingredients");
    QCOMPARE(ingredients->count(), 404);
    QCOMPARE(ingredients->itemText(0), QString("Bakery - Bagels"));
    QCOMPARE(ingredients->currentIndex(), -1);
    // The start-up rebuild writes the user's (still empty) list.
    QCOMPARE(m_env->readLines("vorello-MyIngredients.plist"), QStringList { "My Ingredients" });
    QVERIFY(m_env->messages().texts().isEmpty());
}

void TestMyMenuItem::controlsAsTabled()
{
    start();
    m_editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_editor));
    // Masks allow up to three digits for Feeds, and up to five digits, a point and two decimals
    // for Portion.
    QCOMPARE(field("Feeds")->inputMask().section(';', 0, 0), QString("999"));
    QCOMPARE(field("Portion")->inputMask().section(';', 0, 0), QString("99999.99"));
    QCOMPARE(field("Feeds")->alignment(), Qt::AlignCenter);
    QCOMPARE(field("Portion")->alignment(), Qt::AlignCenter);
    // 28 units, with the blank " " first and tsp last.
    QCOMPARE(combo("Unit")->count(), 28);
    QCOMPARE(combo("Unit")->itemText(0), QString(" "));
    QCOMPARE(combo("Unit")->itemText(12), QString("leaf/leaves"));
    QCOMPARE(combo("Unit")->itemText(27), QString("tsp"));
    QComboBox* conversions = combo("Conversions");
    QCOMPARE(conversions->count(), 18);
    QCOMPARE(conversions->currentText(), QString("Handy Conversions"));
    QCOMPARE(conversions->itemText(7), QString());
    QCOMPARE(conversions->itemText(11), QString("  1 cup = 8.33 oz (U.K.)"));
    const QStringList captions { "AddToTable=Add to Table", "DeleteIngredient=Delete Ingredient",
        "SaveItem=Save Menu Item", "AddToIngList=Edit Ingredient List", "CloseWindow=Cancel" };
    for (const QString& entry : captions) {
        auto* button = m_editor->findChild<QPushButton*>(entry.section('=', 0, 0));
        QVERIFY2(button, qPrintable(entry));
        QCOMPARE(button->text(), entry.section('=', 1));
    }

    RowTableView* table = m_editor->IngredientsList();
    QCOMPARE(table->objectName(), QString("IngredientsList"));
    QCOMPARE(table->selectionMode(), QAbstractItemView::SingleSelection);
    m_editor->ingredientRows()->appendRow({ "Water", "1", "cup" });
    const int width = table->viewport()->width();
    // Column 0 takes 65% of the viewport and column 1 takes 15%, within one pixel for rounding; a
    // 400 px viewport, for example, gives 260 and 60.
    QVERIFY(qAbs(table->columnWidth(0) - width * 65 / 100) <= 1);
    QVERIFY(qAbs(table->columnWidth(1) - width * 15 / 100) <= 1);
    RowTableModel* rows = m_editor->ingredientRows();
    // Only the portion and unit cells can be edited in place; the ingredient name cannot.
    QVERIFY(!(rows->flags(rows->index(0, 0)) & Qt::ItemIsEditable));
    for (int column : { 1, 2 }) {
        QVERIFY(rows->flags(rows->index(0, column)) & Qt::ItemIsEditable);
        QCOMPARE(rows->data(rows->index(0, column), Qt::TextAlignmentRole).value<Qt::Alignment>(),
            Qt::AlignCenter);
    }
    QVERIFY(!m_editor->windowFlags().testFlag(Qt::WindowCloseButtonHint));

    // The headings Portion and Unit stand centred over their columns.
    int headings = 0;
    for (QLabel* label : m_editor->findChildren<QLabel*>()) {
        // Only bold labels reading Portion or Unit count as headings; any other label gets -1 and
        // is skipped.
        const int column = label->text() == "Portion" ? 1 : label->text() == "Unit" ? 2 : -1;
        if (column < 0 || !label->font().bold())
            continue;
        ++headings;
        // The column centre in the viewport and the label's centre are both mapped into the
        // editor's coordinates, and they must agree within 3 pixels.
        const QPoint columnCentre(table->columnViewportPosition(column) + table->columnWidth(column) / 2, 0);
        const int offset = table->viewport()->mapTo(m_editor, columnCentre).x()
            - label->mapTo(m_editor, label->rect().center()).x();
        QVERIFY2(qAbs(offset) <= 3, qPrintable(label->text() + QString(" off by %1").arg(offset)));
    }
    QCOMPARE(headings, 2);
}

void TestMyMenuItem::newItemIsSavedAndListedBelowTheSelection_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<QStringList>("expected");
    // With row 1 ("Stew") selected, the new item goes right after it; with no selection (-1), it
    // goes to the top of the catalogue.
    QTest::newRow("below the selected row") << 1 << QStringList { "* Soups", "Stew", "Leek Soup", "Salad" };
    QTest::newRow("top with no selection") << -1 << QStringList { "Leek Soup", "* Soups", "Stew", "Salad" };
}

void TestMyMenuItem::newItemIsSavedAndListedBelowTheSelection()
{
    QFETCH(int, selected);
    QFETCH(QStringList, expected);
    start({ "* Soups", "Stew", "Salad" });
    m_main->MenuItemChoices()->selectOnly(selected);
    typeNewItem("Leek Soup", "4");
    chooseIngredientRow("Vegetables - Leeks", "2", "lb");
    chooseIngredientRow("Water", "1.5", " ");
    QCOMPARE(tableRows(), (QStringList { "Vegetables - Leeks|2|lb", "Water|1.5| " }));
    click(m_editor, "SaveItem");

    QVERIFY(m_env->messages().texts().isEmpty());
    QCOMPARE(m_main->catalogue()->columnTexts(0), expected);
    // The blank unit is an empty third field; the row keeps its three fields.
    QCOMPARE(m_env->readFile("vorello-Leek Soup.plist"),
        QByteArray("Leek Soup\t4\nVegetables - Leeks\t2\tlb\nWater\t1.5\t\n"));
    // The catalogue file waits for its next save point.
    QCOMPARE(m_env->readLines("vorello-MealChoices.plist"),
        (QStringList { "Meal Choices", "* Soups", "Stew", "Salad" }));

    QVERIFY(m_editor->isVisible());
    QCOMPARE(field("MenuItemName")->text(), QString());
    // After a save the name and the table are cleared, but Feeds keeps 4 until the next AddItem
    // clears it.
    QCOMPARE(field("Feeds")->text(), QString("4"));
    QCOMPARE(m_editor->ingredientRows()->rowCount(), 0);
    // The boxes return to row 0 here, unlike a fresh open, where they have no selection.
    QCOMPARE(combo("Ingredients")->currentIndex(), 0);
    QCOMPARE(combo("Unit")->currentIndex(), 0);
    // The Portion mask leaves its decimal point in the text, so the point is removed before the
    // check for empty.
    QCOMPARE(field("Portion")->text().remove('.'), QString());
    QVERIFY(!m_editor->findChild<QPushButton*>("SaveItem")->isDefault());
    // The catalogue window becomes active again while the editor stays shown.
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(m_main));

    // The next new item starts with the entry row and the feeds empty.
    click(m_main, "AddItem");
    QCOMPARE(field("Feeds")->text(), QString());
    QCOMPARE(combo("Ingredients")->currentIndex(), -1);
    QCOMPARE(combo("Unit")->currentIndex(), -1);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(field("MenuItemName")));
}

void TestMyMenuItem::addToTableRefusals_data()
{
    QTest::addColumn<QString>("ingredient");
    QTest::addColumn<QString>("portion");
    QTest::addColumn<QString>("unit");
    QTest::newRow("no ingredient") << ""
                                   << "2"
                                   << "cup";
    QTest::newRow("empty portion") << "Water"
                                   << ""
                                   << "cup";
    QTest::newRow("zero portion") << "Water"
                                  << "0"
                                  << "cup";
    QTest::newRow("point only") << "Water"
                                << "."
                                << "cup";
    QTest::newRow("no unit") << "Water"
                             << "2"
                             << "";
}

void TestMyMenuItem::addToTableRefusals()
{
    QFETCH(QString, ingredient);
    QFETCH(QString, portion);
    QFETCH(QString, unit);
    start();
    click(m_main, "AddItem");
    chooseIngredientRow(ingredient, portion, unit);
    // Every case shows the same single message and adds no row.
    QCOMPARE(m_env->messages().messages(), QStringList { EntryMessage });
    QCOMPARE(m_editor->ingredientRows()->rowCount(), 0);
}

void TestMyMenuItem::saveRefusals_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("feeds");
    QTest::addColumn<bool>("withRow");
    QTest::addColumn<QString>("message");
    // A single space counts as a blank name, as in ItemRules::isBlankName.
    QTest::newRow("empty name") << ""
                                << "4" << true << NameMessage;
    QTest::newRow("one space") << " "
                               << "4" << true << NameMessage;
    QTest::newRow("no feeds") << "Stew"
                              << "" << true << NameMessage;
    QTest::newRow("zero feeds") << "Stew"
                                << "0" << true << NameMessage;
    QTest::newRow("no ingredient") << "Stew"
                                   << "4" << false << NoRowsMessage;
    QTest::newRow("accented letter") << QString::fromUtf8("Crème") << "4" << true << CharacterMessage;
    QTest::newRow("hyphen") << "Stir-fry"
                            << "4" << true << CharacterMessage;
    QTest::newRow("apostrophe") << "Mum's Pie"
                                << "4" << true << CharacterMessage;
    // The duplicate check ignores letter case.
    QTest::newRow("existing name in other case") << "leek soup"
                                                 << "4" << true << ExistsMessage;
    // The app's own file names are refused in any case, even when they are not in the catalogue.
    QTest::newRow("name of the catalogue file") << "MealChoices"
                                                << "4" << true << reservedMessage("MealChoices");
    QTest::newRow("name of the ingredients file, other case")
        << "myingredients"
        << "4" << true << reservedMessage("myingredients");
}

void TestMyMenuItem::saveRefusals()
{
    QFETCH(QString, name);
    QFETCH(QString, feeds);
    QFETCH(bool, withRow);
    QFETCH(QString, message);
    start({ "Leek Soup" });
    const QByteArray catalogueBefore = m_env->readFile("vorello-MealChoices.plist");
    typeNewItem(name, feeds);
    if (withRow)
        chooseIngredientRow("Water", "1", "cup");
    // Moved off row 0, so the final check shows whether the save put it back.
    combo("Conversions")->setCurrentIndex(3);
    click(m_editor, "SaveItem");

    QCOMPARE(m_env->messages().messages(), QStringList { message });
    QCOMPARE(m_main->catalogue()->columnTexts(0), QStringList { "Leek Soup" });
    // No item file is written: only the catalogue and the user's ingredient file are in the
    // folder.
    QCOMPARE(QDir(m_env->dataPath()).entryList(QDir::Files),
        (QStringList { "vorello-MealChoices.plist", "vorello-MyIngredients.plist" }));
    // The catalogue bytes are untouched, and the typed name stays for correction.
    QCOMPARE(m_env->readFile("vorello-MealChoices.plist"), catalogueBefore);
    QCOMPARE(field("MenuItemName")->text(), name);
    QCOMPARE(m_editor->ingredientRows()->rowCount(), withRow ? 1 : 0);
    // Past the first check the reminder box is back at its first row.
    QCOMPARE(combo("Conversions")->currentIndex(), message == NameMessage ? 3 : 0);
}

void TestMyMenuItem::replaceRewritesTheFileOnly()
{
    m_env->writeLines("vorello-Stew.plist", { "Stew\t4", "Meat - Beef - Chuck\t2\tlb" });
    start({ "* Mains", "Stew", "Salad" });
    openForEditing(1);
    // Opening a listed item sets SelectedMeal to its name, loads its feeds and rows, and puts the
    // focus on the table.
    QCOMPARE(Module1::SelectedMeal, QString("Stew"));
    QCOMPARE(field("MenuItemName")->text(), QString("Stew"));
    QCOMPARE(field("Feeds")->text(), QString("4"));
    QCOMPARE(tableRows(), QStringList { "Meat - Beef - Chuck|2|lb" });
    QCOMPARE(m_editor->focusWidget(), static_cast<QWidget*>(m_editor->IngredientsList()));

    chooseIngredientRow("Vegetables - Carrots", "3", "ea");
    // Queued before the click, so the fake box answers the coming question with button 0, Replace.
    m_env->messages().queueChoice(0);
    click(m_editor, "SaveItem");

    QCOMPARE(m_env->messages().dialogs().size(), 1);
    const MessageBoxes::Dialog& question = m_env->messages().dialogs().first();
    QCOMPARE(question.text, SaveQuestion);
    QCOMPARE(question.explanation, QString());
    QCOMPARE(question.icon, MessageBoxes::Icon::Caution);
    // Replace is the default button; the box has the caution icon and no further explanation.
    QCOMPARE(question.buttons, (QStringList { "Replace", "Create" }));
    QCOMPARE(question.defaultButton, 0);
    QCOMPARE(m_env->readLines("vorello-Stew.plist"),
        (QStringList { "Stew\t4", "Meat - Beef - Chuck\t2\tlb", "Vegetables - Carrots\t3\tea" }));
    // Replace rewrites only the item file; the catalogue keeps its rows and their order.
    QCOMPARE(m_main->catalogue()->columnTexts(0), (QStringList { "* Mains", "Stew", "Salad" }));
    QCOMPARE(field("MenuItemName")->text(), QString());
}

void TestMyMenuItem::createOnAnExistingNameRefuses()
{
    m_env->writeLines("vorello-Stew.plist", { "Stew\t4", "Meat - Beef - Chuck\t2\tlb" });
    start({ "Stew" });
    openForEditing(0);
    chooseIngredientRow("Water", "1", "cup");
    m_env->messages().queueChoice(1);
    click(m_editor, "SaveItem");
    // Create on a name that is already listed refuses, writes nothing, and leaves the editor with
    // its two rows.
    QCOMPARE(m_env->messages().messages(), QStringList { "Please use a unique Menu Item name!" });
    QCOMPARE(
        m_env->readLines("vorello-Stew.plist"), (QStringList { "Stew\t4", "Meat - Beef - Chuck\t2\tlb" }));
    QCOMPARE(m_main->rowCount(), 1);
    QCOMPARE(m_editor->ingredientRows()->rowCount(), 2);
}

void TestMyMenuItem::replaceOrCreateForANameNotListed_data()
{
    QTest::addColumn<int>("choice");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("Replace writes the file only") << 0 << QStringList { "Stew", "Salad" };
    QTest::newRow("Create lists it below the selection") << 1 << QStringList { "Stew", "Tea", "Salad" };
}

void TestMyMenuItem::replaceOrCreateForANameNotListed()
{
    QFETCH(int, choice);
    QFETCH(QStringList, expected);
    start({ "Stew", "Salad" });
    m_main->MenuItemChoices()->selectOnly(0);
    typeNewItem("Tea", "2");
    // The note command: SelectedMeal becomes the name typed so far.
    Module1::CheckPrepFolder();
    m_editor->CheckMIPrep();
    QCOMPARE(Module1::SelectedMeal, QString("Tea"));
    chooseIngredientRow("Water", "1", "cup");
    m_env->messages().queueChoice(choice);
    click(m_editor, "SaveItem");
    QCOMPARE(m_env->messages().dialogs().size(), 1);
    // The question is asked although Tea is not listed, and neither answer shows a message:
    // Replace writes the file without listing it, while Create also lists it after row 0.
    QVERIFY(m_env->messages().messages().isEmpty());
    QCOMPARE(m_env->readLines("vorello-Tea.plist"), (QStringList { "Tea\t2", "Water\t1\tcup" }));
    QCOMPARE(m_main->catalogue()->columnTexts(0), expected);
    QCOMPARE(field("MenuItemName")->text(), QString());
}

void TestMyMenuItem::replaceAfterChangingOnlyTheLetterCaseWritesTheListedFile()
{
    m_env->writeLines("vorello-Stew.plist", { "Stew\t4", "Meat - Beef - Chuck\t2\tlb" });
    start({ "Stew" });
    openForEditing(0);
    field("MenuItemName")->selectAll();
    // Retypes the same name in capitals only.
    QTest::keyClicks(field("MenuItemName"), "STEW");
    chooseIngredientRow("Water", "1", "cup");
    m_env->messages().queueChoice(0);
    click(m_editor, "SaveItem");
    QCOMPARE(m_env->messages().dialogs().size(), 1);
    // The row "Stew" opens the edited item; no file stands beside it that nothing opens.
    QCOMPARE(m_env->readLines("vorello-Stew.plist"),
        (QStringList { "STEW\t4", "Meat - Beef - Chuck\t2\tlb", "Water\t1\tcup" }));
    QVERIFY(!m_env->exists("vorello-STEW.plist"));
    // The catalogue row keeps its own spelling "Stew"; only the item file's first line takes the
    // new case.
    QCOMPARE(m_main->catalogue()->columnTexts(0), QStringList { "Stew" });
    openForEditing(0);
    // Reopening reads the rewritten file: the old row plus the added Water.
    QCOMPARE(m_editor->ingredientRows()->rowCount(), 2);
}

void TestMyMenuItem::leavingTheQuestionSavesNothing()
{
    m_env->writeLines("vorello-Stew.plist", { "Stew\t4", "Water\t1\tcup" });
    start({ "Stew" });
    openForEditing(0);
    field("Feeds")->selectAll();
    QTest::keyClicks(field("Feeds"), "8");
    click(m_editor, "SaveItem"); // nothing queued: the question is left without a choice
    QCOMPARE(m_env->messages().dialogs().size(), 1);
    // With no choice made, the file stays as it was and the typed Feeds value 8 stays in the
    // editor.
    QCOMPARE(m_env->readLines("vorello-Stew.plist"), (QStringList { "Stew\t4", "Water\t1\tcup" }));
    QCOMPARE(field("Feeds")->text(), QString("8"));
}

// Other windows set SelectedMeal for their own commands while the editor stays open on an item.
void TestMyMenuItem::saveComparesWithTheItemTheEditorOpened_data()
{
    QTest::addColumn<QString>("otherCommand");
    QTest::newRow("the catalogue's note command") << "note";
    QTest::newRow("a cancelled delete") << "delete";
    QTest::newRow("planning") << "plan";
}

void TestMyMenuItem::saveComparesWithTheItemTheEditorOpened()
{
    QFETCH(QString, otherCommand);
    m_env->writeLines("vorello-Stew.plist", { "Stew\t4", "Meat - Beef - Chuck\t2\tlb" });
    m_env->writeLines("vorello-Salad.plist", { "Salad\t2", "Lettuce\t1\tea" });
    start({ "* Mains", "Stew", "Salad" });
    openForEditing(1);
    // Selecting Salad and running another command moves SelectedMeal to Salad while the editor
    // still shows Stew.
    m_main->MenuItemChoices()->selectOnly(2);
    if (otherCommand == "note") {
        Module1::CheckPrepFolder();
        m_main->CheckMIPrep();
    } else if (otherCommand == "delete") {
        // The delete confirmation is answered no, so Salad stays listed.
        m_env->messages().queueConfirm(false);
        click(m_main, "DeleteItem");
    } else {
        m_main->PlanMeals_Action();
        auto* persons = m_app->windows().existing<GetNoOfPeople>();
        QVERIFY(persons);
        // Two persons, confirmed with that window's PushButton1.
        QTest::keyClicks(persons->findChild<QLineEdit*>("NoPersons"), "2");
        click(persons, "PushButton1");
    }
    QCOMPARE(Module1::SelectedMeal, QString("Salad"));
    // Stew is selected again before saving.
    m_main->MenuItemChoices()->selectOnly(1);

    chooseIngredientRow("Vegetables - Carrots", "3", "ea");
    m_env->messages().queueChoice(0); // Replace
    click(m_editor, "SaveItem");
    QCOMPARE(m_env->messages().dialogs().size(), 1);
    QCOMPARE(m_env->messages().dialogs().first().text, SaveQuestion);
    QVERIFY(m_env->messages().messages().isEmpty());
    // Replace writes Stew, the item the editor opened, and leaves Salad as it was, whatever
    // SelectedMeal holds.
    QCOMPARE(m_env->readLines("vorello-Stew.plist"),
        (QStringList { "Stew\t4", "Meat - Beef - Chuck\t2\tlb", "Vegetables - Carrots\t3\tea" }));
    QCOMPARE(m_env->readLines("vorello-Salad.plist"), (QStringList { "Salad\t2", "Lettuce\t1\tea" }));
}

void TestMyMenuItem::renamingAnEditedItemAddsASecondItemBelowIt()
{
    m_env->writeLines("vorello-Stew.plist", { "Stew\t4", "Meat - Beef - Chuck\t2\tlb" });
    start({ "* Mains", "Stew", "Salad" });
    openForEditing(1);
    field("MenuItemName")->selectAll();
    QTest::keyClicks(field("MenuItemName"), "Stew Deluxe");
    click(m_editor, "SaveItem");
    // A new name is saved as a new item, with no Replace-or-Create question and no text shown.
    QVERIFY(m_env->messages().texts().isEmpty());
    QCOMPARE(
        m_main->catalogue()->columnTexts(0), (QStringList { "* Mains", "Stew", "Stew Deluxe", "Salad" }));
    QCOMPARE(m_env->readLines("vorello-Stew Deluxe.plist"),
        (QStringList { "Stew Deluxe\t4", "Meat - Beef - Chuck\t2\tlb" }));
    QCOMPARE(
        m_env->readLines("vorello-Stew.plist"), (QStringList { "Stew\t4", "Meat - Beef - Chuck\t2\tlb" }));
}

void TestMyMenuItem::cellsEditedInPlaceAreSavedAsTyped()
{
    start();
    typeNewItem("Tea", "2");
    chooseIngredientRow("Beverages - Tea", "1", "tsp");
    RowTableView* table = m_editor->IngredientsList();
    table->selectOnly(0);
    table->setCurrentIndex(m_editor->ingredientRows()->index(0, 1));
    // F2 opens the table's line editor on the portion cell, which takes free text such as "a
    // little".
    QTest::keyClick(table, Qt::Key_F2);
    auto* editor = table->findChild<QLineEdit*>();
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, "a little");
    QTest::keyClick(editor, Qt::Key_Return);
    // The delegate commits on its next turn of the event loop.
    QTRY_COMPARE(tableRows(), QStringList { "Beverages - Tea|a little|tsp" });
    click(m_editor, "SaveItem");
    // The row's portion field is written exactly as typed.
    QCOMPARE(
        m_env->readLines("vorello-Tea.plist"), (QStringList { "Tea\t2", "Beverages - Tea\ta little\ttsp" }));
}

void TestMyMenuItem::failedWriteKeepsTheEdit()
{
    // A folder standing where the item file must go: the write fails.
    QVERIFY(QDir(m_env->dataPath()).mkpath("vorello-Tea.plist/keep"));
    start({ "Stew" });
    typeNewItem("Tea", "2");
    chooseIngredientRow("Beverages - Tea", "1", "tsp");
    click(m_editor, "SaveItem");
    // One message names the item file; nothing is listed, and the name and the row stay in the
    // editor for another try.
    QCOMPARE(m_env->messages().messages().size(), 1);
    QVERIFY(m_env->messages().messages().first().contains("vorello-Tea.plist"));
    QCOMPARE(m_main->catalogue()->columnTexts(0), QStringList { "Stew" });
    QCOMPARE(field("MenuItemName")->text(), QString("Tea"));
    QCOMPARE(tableRows(), QStringList { "Beverages - Tea|1|tsp" });
    // The folder in the way is left in place.
    QVERIFY(QFileInfo(m_env->filePath("vorello-Tea.plist/keep")).isDir());
}

void TestMyMenuItem::deleteIngredient()
{
    start();
    typeNewItem("Tea", "2");
    chooseIngredientRow("Beverages - Tea", "1", "tsp");
    chooseIngredientRow("Water", "1", "cup");
    click(m_editor, "DeleteIngredient");
    // With no row selected, Delete only warns.
    QCOMPARE(m_env->messages().messages(), QStringList { "You must first select an ingredient to delete." });

    m_editor->IngredientsList()->selectOnly(0);
    combo("Conversions")->setCurrentIndex(5);
    // With no answer queued, the confirmation returns Cancel: both rows stay, yet the reminder box
    // is still put back to row 0.
    click(m_editor, "DeleteIngredient"); // answered Cancel
    QCOMPARE(m_env->messages().confirmations(),
        QStringList { "Last chance - I'm going to delete the selected ingredient row!" });
    QCOMPARE(m_editor->ingredientRows()->rowCount(), 2);
    QCOMPARE(combo("Conversions")->currentIndex(), 0);

    m_env->messages().queueConfirm(true);
    click(m_editor, "DeleteIngredient");
    QCOMPARE(tableRows(), QStringList { "Water|1|cup" });
}

void TestMyMenuItem::cancelAsksThenClearsAndHides()
{
    start();
    // Set here so the end can show that Cancel leaves SelectedMeal as it was.
    Module1::SelectedMeal = "Stew";
    typeNewItem("Tea", "2");
    chooseIngredientRow("Beverages - Tea", "1", "tsp");
    // Refused once: the window and its text stay.
    click(m_editor, "CloseWindow"); // answered Cancel
    QCOMPARE(m_env->messages().confirmations(), QStringList { "Is it really OK to lose this information?" });
    QVERIFY(m_editor->isVisible());
    QCOMPARE(field("MenuItemName")->text(), QString("Tea"));

    m_env->messages().queueConfirm(true);
    combo("Conversions")->setCurrentIndex(4);
    click(m_editor, "CloseWindow");
    QVERIFY(!m_editor->isVisible());
    QCOMPARE(combo("Conversions")->currentIndex(), 0);
    // Once confirmed, the editor hides and clears every field, the table and both entry boxes, and
    // writes no item file, so only the two files from start-up remain.
    QCOMPARE(m_editor->portionText(), QString());
    QCOMPARE(field("MenuItemName")->text(), QString());
    QCOMPARE(field("Feeds")->text(), QString());
    QCOMPARE(m_editor->ingredientRows()->rowCount(), 0);
    QCOMPARE(combo("Ingredients")->currentIndex(), -1);
    QCOMPARE(combo("Unit")->currentIndex(), -1);
    QCOMPARE(Module1::SelectedMeal, QString("Stew"));
    QCOMPARE(QDir(m_env->dataPath()).entryList(QDir::Files).size(), 2);
}

void TestMyMenuItem::returnInTheNameFieldSaves()
{
    start();
    click(m_main, "AddItem");
    // Feeds and a row come first, so the name is the last field filled in.
    QTest::keyClicks(field("Feeds"), "2");
    chooseIngredientRow("Water", "1", "cup");
    QVERIFY(!m_editor->findChild<QPushButton*>("SaveItem")->isDefault());
    QTest::keyClicks(field("MenuItemName"), "Tea");
    // Typing in the name field makes Save Menu Item the default button, so Return there saves.
    QVERIFY(m_editor->findChild<QPushButton*>("SaveItem")->isDefault());
    QTest::keyClick(field("MenuItemName"), Qt::Key_Return);
    QVERIFY(m_env->exists("vorello-Tea.plist"));
    QCOMPARE(m_main->catalogue()->columnTexts(0), QStringList { "Tea" });
    // After the save it is no longer the default.
    QVERIFY(!m_editor->findChild<QPushButton*>("SaveItem")->isDefault());
}

void TestMyMenuItem::longItemKeepsItsFurtherLines()
{
    // 103 ingredient rows after the header line.
    QStringList file { "Feast\t50" };
    for (int i = 1; i <= 103; ++i)
        file << QString("Ingredient %1\t%1\tcup").arg(i);
    m_env->writeLines("vorello-Feast.plist", file);
    start({ "Feast" });
    openForEditing(0);
    // The table shows 100 rows, and one notice gives the count of rows not shown, 3.
    QCOMPARE(m_editor->ingredientRows()->rowCount(), 100);
    QCOMPARE(m_env->messages().messages().size(), 1);
    QVERIFY(m_env->messages().messages().first().contains(" 3 "));

    m_editor->ingredientRows()->removeRowAt(0);
    m_env->messages().queueChoice(0);
    click(m_editor, "SaveItem");
    // Replace writes the 99 shown rows and then the 3 kept lines unchanged, so only Ingredient 1
    // is gone.
    QStringList expected = file;
    expected.removeAt(1);
    QCOMPARE(m_env->readLines("vorello-Feast.plist"), expected);

    // The next item starts without them.
    typeNewItem("Tea", "2");
    chooseIngredientRow("Water", "1", "cup");
    click(m_editor, "SaveItem");
    // A header and the one Water row: Feast's kept lines are not carried into the next item.
    QCOMPARE(m_env->readLines("vorello-Tea.plist").size(), 2);
}

void TestMyMenuItem::unsafeSelectedNameCreatesNoFile()
{
    // A folder named "vorello-.." makes a path built from the listed name "../Stew" point inside
    // it; the folder must stay empty.
    QDir(m_env->dataPath()).mkdir("vorello-..");
    start({ "../Stew" });
    const QStringList before = QDir(m_env->dataPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    openForEditing(0);
    // The unsafe name loads nothing, so the name and the table are empty.
    QCOMPARE(field("MenuItemName")->text(), QString());
    QCOMPARE(m_editor->ingredientRows()->rowCount(), 0);

    // With a name typed the editor keeps it, as for a missing file, but nothing is created.
    QTest::keyClicks(field("MenuItemName"), "Stew");
    openForEditing(0);
    // A typed name is kept and Feeds is left empty, and no entry in the folder appears or changes.
    QCOMPARE(field("MenuItemName")->text(), QString("Stew"));
    QCOMPARE(field("Feeds")->text(), QString());
    QCOMPARE(QDir(m_env->dataPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    QVERIFY(QDir(m_env->filePath("vorello-..")).isEmpty());
}

void TestMyMenuItem::missingFileWithTypedNameIsCreated()
{
    start({ "Stew" });
    click(m_main, "AddItem");
    QTest::keyClicks(field("MenuItemName"), "Typed");
    openForEditing(0);
    // For a safe listed name with no file, opening writes a file holding the typed name and an
    // empty Feeds field, and the editor keeps that name.
    QCOMPARE(m_env->readFile("vorello-Stew.plist"), QByteArray("Typed\t\n"));
    QCOMPARE(field("MenuItemName")->text(), QString("Typed"));
    QCOMPARE(field("Feeds")->text(), QString());
}

void TestMyMenuItem::reservedNameOfAListedRowAlreadyExists()
{
    start({ "MealChoices" });
    typeNewItem("mealchoices", "4");
    chooseIngredientRow("Water", "1", "cup");
    click(m_editor, "SaveItem");
    // The duplicate message is shown rather than the reserved-name one.
    QCOMPARE(m_env->messages().messages(), QStringList { ExistsMessage });
}

void TestMyMenuItem::openingAndSavingUnchangedIsAFixedPoint()
{
    // An empty line, 99 rows, then a line with a fourth field and a Latin-1 line after it.
    QByteArray file = "Feast\t50\n\n";
    for (int i = 1; i <= 99; ++i)
        file += QByteArray("Ingredient ") + QByteArray::number(i) + "\t1\tcup\n";
    file += "Fourth\t1\tcup\tkept\nCr\xe8me\t2\t  dl\n";
    m_env->writeFile("vorello-Feast.plist", file);
    start({ "Feast" });

    QByteArray saved;
    // Three rounds of opening and Replace; from the second round on, the bytes written must equal
    // those of the round before.
    for (int round = 0; round < 3; ++round) {
        m_env->messages().clear();
        openForEditing(0);
        QCOMPARE(m_editor->ingredientRows()->rowCount(), 100);
        // The empty line after the header is not a row, so the fourth-field line is the 100th row
        // and the Latin-1 line falls among the kept lines.
        QCOMPARE(m_editor->ingredientRows()->cell(99, 0), QString("Fourth"));
        m_env->messages().queueChoice(0);
        click(m_editor, "SaveItem");
        QCOMPARE(m_env->messages().dialogs().size(), 1);
        const QByteArray now = m_env->readFile("vorello-Feast.plist");
        if (round > 0)
            QCOMPARE(now, saved);
        saved = now;
    }
    QVERIFY(saved.contains("\nFourth\t1\tcup\tkept\nCr\xe8me\t2\t  dl\n"));
    // The empty line is dropped on save, while the shown row's fourth field and the Latin-1 bytes
    // come back unchanged.
    QVERIFY(!saved.contains("\n\n"));
}

void TestMyMenuItem::pastedLineBreakInTheNameBecomesABlank()
{
    start();
    click(m_main, "AddItem");
    field("MenuItemName")->insert("Leek\nSoup\r\t2");
    // The line feed, the carriage return and the tab each become one space.
    QCOMPARE(field("MenuItemName")->text(), QString("Leek Soup  2"));
}

void TestMyMenuItem::tenMegabyteLinesShowAndSaveWhole_data()
{
    QTest::addColumn<bool>("inItem");
    QTest::newRow("ingredient row of the item") << true;
    QTest::newRow("user ingredient in the pop-up") << false;
}

void TestMyMenuItem::tenMegabyteLinesShowAndSaveWhole()
{
    // A damaged file: a 10 MB line where an ingredient stands. The windows that show it come up
    // and paint, and what they save holds the whole line.
    QFETCH(bool, inItem);
    // "Long " followed by 10 MiB of 'x'.
    const QByteArray longName = "Long " + QByteArray(10 * 1024 * 1024, 'x');
    const QByteArray item = "Feast\t4\n" + longName + "\t1\tcup\nWater\t2\tcup\n";
    const QByteArray userIngredients = "My Ingredients\n" + longName + "\n";
    if (inItem)
        m_env->writeFile("vorello-Feast.plist", item);
    else
        m_env->writeFile("vorello-MyIngredients.plist", userIngredients);
    // The catalogue lists Feast only when the long line is in the item file; otherwise Feast is
    // typed in as a new item.
    start(inItem ? QStringList { "Feast" } : QStringList());

    if (inItem) {
        openForEditing(0);
    } else {
        click(m_main, "AddItem");
        typeText(field("MenuItemName"), "Feast");
        typeText(field("Feeds"), "4");
    }
    QVERIFY(QTest::qWaitForWindowExposed(m_editor));
    QVERIFY(!m_editor->grab().isNull());

    if (!inItem) {
        // Chosen from the pop-up, which opens, and added to the table.
        QComboBox* ingredients = combo("Ingredients");
        int index = -1;
        // Finds the long name by its prefix, among the built-in names that share the pop-up.
        for (int i = 0; i < ingredients->count() && index < 0; ++i) {
            if (ingredients->itemText(i).startsWith("Long xxx"))
                index = i;
        }
        QVERIFY(index >= 0);
        ingredients->setCurrentIndex(index);
        ingredients->showPopup();
        // The pop-up view must open and paint with the long entry current.
        QTRY_VERIFY(ingredients->view()->isVisible());
        QVERIFY(!ingredients->view()->grab().isNull());
        ingredients->hidePopup();
        QTest::keyClicks(field("Portion"), "1");
        combo("Unit")->setCurrentIndex(combo("Unit")->findText("cup"));
        click(m_editor, "AddToTable");
        chooseIngredientRow("Water", "2", "cup");
        QVERIFY(!m_editor->grab().isNull());
    }
    QCOMPARE(m_editor->ingredientRows()->cell(0, 0), QString::fromLatin1(longName));
    // Resting the mouse on the row shows the start of it in a tip.
    RowTableView* table = m_editor->IngredientsList();
    const QPoint cell = table->visualRect(table->model()->index(0, 0)).center();
    QHelpEvent tip(QEvent::ToolTip, cell, table->viewport()->mapToGlobal(cell));
    QApplication::sendEvent(table->viewport(), &tip);
    QTRY_VERIFY(QToolTip::isVisible());
    // Compared with ShownText::bounded of the full name.
    QCOMPARE(QToolTip::text(), ShownText::bounded(QString::fromLatin1(longName)));
    QToolTip::hideText();

    // The maintenance window lists it too.
    click(m_editor, "AddToIngList");
    auto* maintenance = m_app->windows().existing<IngredientsMaintenance>();
    QVERIFY(QTest::qWaitForWindowExposed(maintenance));
    QVERIFY(!maintenance->grab().isNull());
    // Close Window saves the user's list, which must keep the long name whole.
    click(maintenance, "SaveList");

    if (inItem)
        m_env->messages().queueChoice(0); // Replace
    click(m_editor, "SaveItem");
    // In both cases the item file matches the built item byte for byte, long line included.
    QCOMPARE(m_env->readFile("vorello-Feast.plist"), item);
    if (!inItem)
        QCOMPARE(m_env->readFile("vorello-MyIngredients.plist"), userIngredients);
}

QTEST_MAIN(TestMyMenuItem)
#include "tst_mymenuitem.moc"
