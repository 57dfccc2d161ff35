/*
 * GUI tests of the Ingredients Maintenance window, which is reached through the Menu Item editor.
 * Each test gets a fresh app from AppFixture in init and tears it down in cleanup. startAndShow
 * starts the app, waits for start-up, then opens the editor and the maintenance window through
 * their buttons, and keeps pointers to both. Added names stay in the window until Close Window,
 * which writes the user's file and rebuilds the editor's Ingredients pop-up; the helpers read the
 * Additional list and that pop-up to check each step.
 */
#include "AppFixture.h"
#include "app/App.h"
#include "catalogue/MenuChoices.h"
#include "editor/BuiltInIngredients.h"
#include "editor/IngredientsMaintenance.h"
#include "editor/ItemRules.h"
#include "editor/MyMenuItem.h"
#include "platform/RowTableModel.h"
#include "platform/RowTableView.h"
#include "storage/TextOrder.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {
// Shown for a name already on the built-in list, whatever its letter case.
const QString DefaultListMessage = "That ingredient is already on the Default Ingredients List; change the "
                                   "name for an Additional Ingredient.";
}

class TestIngredientsMaintenance : public QObject, protected AppFixture
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void shownFromTheEditorWithBothLists();
    void addRefusals_data();
    void addRefusals();
    void addSortsAllowsDuplicatesAndCloseRebuildsThePopUp();
    void deleteRemovesTheSelectedName();
    void doubleClickCopiesADefaultName();
    void userFileIsReadAndWhatIsNotShownKept();
    void pastedLineBreakStaysOneName();

private:
    void startAndShow();
    void click(const char* name);
    void add(const QString& name);
    // Texts of column 0 of the Additional Ingredients model, in display order.
    QStringList additional() const { return m_window->additionalIngredients()->columnTexts(0); }
    QStringList popUp() const;
    QLineEdit* newIngredient() const { return m_window->findChild<QLineEdit*>("NewIngredient"); }
    QPushButton* button(const char* name) const { return m_window->findChild<QPushButton*>(name); }

    // Set by startAndShow and null until then; every test here calls startAndShow before it uses
    // the helpers.
    IngredientsMaintenance* m_window = nullptr;
    MyMenuItem* m_editor = nullptr;
};

void TestIngredientsMaintenance::init()
{
    setUpApp();
}

void TestIngredientsMaintenance::cleanup()
{
    tearDownApp();
}

void TestIngredientsMaintenance::startAndShow()
{
    m_app->start();
    QTRY_VERIFY(m_app->startUpDone()); // the hidden windows come after the first paint
    auto* main = m_app->windows().existing<MenuChoices>();
    m_editor = m_app->windows().existing<MyMenuItem>();
    m_window = m_app->windows().existing<IngredientsMaintenance>();
    QVERIFY(m_editor && m_window);
    QTest::mouseClick(main->findChild<QPushButton*>("AddItem"), Qt::LeftButton);
    auto* conversions = m_editor->findChild<QComboBox*>("Conversions");
    // Moves the Handy Conversions box off its first row, so the check below shows that opening the
    // maintenance window puts it back to row 0.
    conversions->setCurrentIndex(4);
    QTest::mouseClick(m_editor->findChild<QPushButton*>("AddToIngList"), Qt::LeftButton);
    QVERIFY(m_window->isVisible());
    QVERIFY(m_editor->isVisible());
    QCOMPARE(conversions->currentIndex(), 0);
}

void TestIngredientsMaintenance::click(const char* name)
{
    QVERIFY2(button(name), name);
    QTest::mouseClick(button(name), Qt::LeftButton);
}

void TestIngredientsMaintenance::add(const QString& name)
{
    QTest::keyClicks(newIngredient(), name);
    click("Add");
}

QStringList TestIngredientsMaintenance::popUp() const
{
    auto* ingredients = m_editor->findChild<QComboBox*>("Ingredients");
    QStringList names;
    for (int i = 0; i < ingredients->count(); ++i)
        names << ingredients->itemText(i);
    return names;
}

void TestIngredientsMaintenance::shownFromTheEditorWithBothLists()
{
    startAndShow();
    QCOMPARE(m_window->defaultIngredients()->columnTexts(0), BuiltInIngredients::list());
    QCOMPARE(m_window->CombinedList(), BuiltInIngredients::list());
    QVERIFY(additional().isEmpty());
    QVERIFY(m_window->findChild<RowTableView*>("DefaultIngredients")->isVisible());
    QVERIFY(m_window->findChild<RowTableView*>("AdditionalIngredients")->isVisible());
    QCOMPARE(button("SaveList")->text(), QString("Close Window"));
    QStringList labels;
    for (QLabel* label : m_window->findChildren<QLabel*>())
        labels << label->text();
    QVERIFY(labels.contains("Default Ingredients List"));
    QVERIFY(labels.contains("Additional Ingredients"));
    // No close button: the window is left only through Close Window.
    QVERIFY(!m_window->windowFlags().testFlag(Qt::WindowCloseButtonHint));

    // Every built-in name is shown whole, the longest included.
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    auto* defaults = m_window->findChild<RowTableView*>("DefaultIngredients");
    // Room taken by the focus frame on both sides of a cell: twice the style's horizontal
    // focus-frame margin plus one.
    const int margins = 2 * (defaults->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
    for (const QString& name : BuiltInIngredients::list()) {
        // A name fits when its pixel width plus those margins is no wider than column 0.
        QVERIFY2(defaults->fontMetrics().horizontalAdvance(name) + margins <= defaults->columnWidth(0),
            qPrintable(name));
    }
}

void TestIngredientsMaintenance::addRefusals_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("fieldAfter");
    QTest::newRow("empty") << ""
                           << "You have not entered an ingredient to add."
                           << "";
    QTest::newRow("built-in name") << "Dairy - Butter" << DefaultListMessage << "Dairy - Butter";
    // The built-in check ignores letter case, and a refused name stays in the field for
    // correction; an empty entry leaves the field empty.
    QTest::newRow("built-in name in lower case")
        << "dairy - butter" << DefaultListMessage << "dairy - butter";
}

void TestIngredientsMaintenance::addRefusals()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, fieldAfter);
    startAndShow();
    add(typed);
    QCOMPARE(m_env->messages().messages(), QStringList { message });
    QVERIFY(additional().isEmpty());
    QCOMPARE(newIngredient()->text(), fieldAfter);
}

void TestIngredientsMaintenance::addSortsAllowsDuplicatesAndCloseRebuildsThePopUp()
{
    startAndShow();
    add("Zebra Cakes");
    // A successful add clears the field and gives up the default button.
    QCOMPARE(newIngredient()->text(), QString());
    QVERIFY(!button("Add")->isDefault());
    add("Dairy - Butter - Goat");
    // Typing makes Add the default button: Return adds.
    QTest::keyClicks(newIngredient(), "zebra cakes");
    QVERIFY(button("Add")->isDefault());
    QTest::keyClick(newIngredient(), Qt::Key_Return);
    // Sorted under TextOrder, with duplicates that differ only in case kept side by side: "Zebra
    // Cakes" comes before "zebra cakes".
    QCOMPARE(additional(), (QStringList { "Dairy - Butter - Goat", "Zebra Cakes", "zebra cakes" }));
    QVERIFY(m_env->messages().texts().isEmpty());

    // Nothing reaches the editor or the file before Close Window.
    QCOMPARE(popUp().size(), 404);
    // The file already exists, holding just its header, written at start-up.
    QCOMPARE(m_env->readLines("vorello-MyIngredients.plist"), QStringList { "My Ingredients" });

    click("SaveList");
    QVERIFY(!m_window->isVisible());
    QVERIFY(m_editor->isVisible());
    QCOMPARE(m_env->readLines("vorello-MyIngredients.plist"),
        (QStringList { "My Ingredients", "Dairy - Butter - Goat", "Zebra Cakes", "zebra cakes" }));
    // The pop-up becomes the built-in and additional names merged and sorted: 404 + 3 = 407.
    QStringList expected = BuiltInIngredients::list() + additional();
    TextOrder::sortAscending(expected);
    QCOMPARE(popUp(), expected);
    QCOMPARE(popUp().size(), 407);
    const int butter = static_cast<int>(popUp().indexOf("Dairy - Butter"));
    // A longer name with the same prefix sorts right after it, so the goat butter follows plain
    // butter.
    QCOMPARE(popUp().at(butter + 1), QString("Dairy - Butter - Goat"));
    // Both zebra names sort last, at positions 405 and 406.
    QCOMPARE(popUp().mid(405), (QStringList { "Zebra Cakes", "zebra cakes" }));
    QCOMPARE(m_window->CombinedList(), expected);
}

void TestIngredientsMaintenance::deleteRemovesTheSelectedName()
{
    m_env->writeLines("vorello-MyIngredients.plist", { "My Ingredients", "Amaranth", "Quinoa" });
    startAndShow();
    click("Delete");
    // Delete with no row selected only warns.
    QCOMPARE(m_env->messages().messages(),
        QStringList { "You must first select one of the Additional Ingredients." });
    QVERIFY(!button("Delete")->isDefault());

    auto* list = m_window->findChild<RowTableView*>("AdditionalIngredients");
    QTest::mouseClick(
        list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(1, 0)).center());
    // Selecting a row makes Delete the default button.
    QVERIFY(button("Delete")->isDefault());
    click("Delete");
    QCOMPARE(additional(), QStringList { "Amaranth" });
    // Removes row 1, Quinoa, without asking for confirmation.
    QVERIFY(m_env->messages().confirmations().isEmpty());
    QVERIFY(!button("Delete")->isDefault());
}

void TestIngredientsMaintenance::doubleClickCopiesADefaultName()
{
    startAndShow();
    auto* list = m_window->findChild<RowTableView*>("DefaultIngredients");
    const QRect rect = list->visualRect(list->model()->index(2, 0));
    // A real double-click: the press of the first click, then the double-click.
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    // Row 2 of the built-in list; the double-click puts its name in the field, where more text can
    // be appended before adding.
    QCOMPARE(newIngredient()->text(), QString("Bakery - Bread - French"));
    QTest::keyClicks(newIngredient(), " - Baguette");
    click("Add");
    QCOMPARE(additional(), QStringList { "Bakery - Bread - French - Baguette" });
}

void TestIngredientsMaintenance::userFileIsReadAndWhatIsNotShownKept()
{
    m_env->writeLines(
        "vorello-MyIngredients.plist", { "old header", "quinoa", "Amaranth", "", "Kept One", "Kept Two" });
    startAndShow();
    // The header is ignored, and the names are shown in file order, unsorted, until something is
    // saved.
    QCOMPARE(additional(), (QStringList { "quinoa", "Amaranth" }));
    QTRY_COMPARE(m_env->messages().messages().size(), 1);
    // One notice at start-up gives the count of kept names, here the 2 lines after the empty line.
    QVERIFY(m_env->messages().messages().first().contains(" 2 "));
    QVERIFY(popUp().contains("quinoa"));
    QVERIFY(!popUp().contains("Kept One"));
    // Nothing changed at start-up: the file is left exactly as it was.
    const QStringList expected { "old header", "quinoa", "Amaranth", "", "Kept One", "Kept Two" };
    QCOMPARE(m_env->readLines("vorello-MyIngredients.plist"), expected);

    add("Teff");
    click("SaveList");
    QCOMPARE(m_env->readLines("vorello-MyIngredients.plist"),
        (QStringList { "My Ingredients", "Amaranth", "quinoa", "Teff", "", "Kept One", "Kept Two" }));
    QCOMPARE(m_env->messages().messages().size(), 1);
}

void TestIngredientsMaintenance::pastedLineBreakStaysOneName()
{
    startAndShow();
    newIngredient()->insert("Teff\nFlour\r\tBrown");
    click("Add");
    click("SaveList");
    QCOMPARE(m_env->readLines("vorello-MyIngredients.plist"),
        (QStringList { "My Ingredients", "Teff Flour  Brown" }));
}

QTEST_MAIN(TestIngredientsMaintenance)
#include "tst_ingredientsmaintenance.moc"
