/*
 * Drives the whole program through its real windows to check the shop features of the shopping
 * list. These are a shop's remembered walking order, staples under their own heading, and the list
 * copied or saved as a Markdown checklist. Each test function gets a fresh program from AppFixture
 * through init() and cleanup(). start() writes three menu items and the meal choices and starts
 * it, and prepare() plans items and opens the list. Results are read from the shown rows, the
 * recorded print job, the messages and the shop orders and staples files.
 */
#include "AppFixture.h"
#include "ReferenceShoppingList.h"
#include "app/App.h"
#include "catalogue/MenuChoices.h"
#include "editor/IngredientsMaintenance.h"
#include "plan/ActivityMenu.h"
#include "plan/PlannedShoppingList.h"
#include "plan/ShList.h"
#include "plan/ShopControls.h"
#include "plan/ShoppingAggregation.h"
#include "plan/ShoppingListModel.h"
#include "plan/ShopsDialog.h"
#include "plan/StapleMenu.h"
#include "platform/Platform.h"
#include "platform/QtPrintService.h"
#include "platform/RowTableView.h"
#include "shell/Module1.h"
#include "storage/MenuItemFile.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QtTest>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using Rows = QVector<QStringList>;

// The shopping list in the walking order of a shop, staples set apart, and the list as a
// Markdown checklist, driven through the real windows.
class TestShoppingListShops : public QObject, protected AppFixture
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void noShopNoStaplesIsTheMerge();
    void rememberOrderPerShop();
    void renameAndDeleteShops();
    void foreignFilesAreLeftAlone();
    void fifoInPlaceOfAFile_data();
    void fifoInPlaceOfAFile();
    void tenMegabyteShopName();
    void staplesApartOnScreenAndInPrint();
    void staplesFromIngredientsMaintenance();
    void markdownToClipboardAndFile();
    void plannedMealsListIsTheSavedList_data();
    void plannedMealsListIsTheSavedList();
    void printWithShopAndStaplesToPdf();

private:
    void start();
    void prepare(const QStringList& items, const QString& description = "Lunch");
    ShList* window() const { return m_app->windows().existing<ShList>(); }
    // Column 0 of the shown rows, heading rows included, so these positions are the row numbers
    // drag() uses.
    QStringList shownNames() const { return window()->shoppingModel()->columnTexts(0); }
    void click(QWidget* parent, const char* button);
    ShopsDialog* openShops();
    void addShop(const QString& name);
    void choose(const QString& shop);
    void drag(const QString& name, int destination);
    void toggleStaple(const QString& name);
    QStringList printed();
};

void TestShoppingListShops::init()
{
    setUpApp();
}

void TestShoppingListShops::cleanup()
{
    tearDownApp();
}

void TestShoppingListShops::start()
{
    // Each item file starts with the item's name and 2, then has one tab-separated line per
    // ingredient: name, quantity, unit.
    const auto item = [this](const QString& name, const QStringList& lines) {
        m_env->writeLines(MenuItemFile::fileName(name), QStringList { name + "\t2" } + lines);
    };
    item("Salad", { "Lettuce\t1\tea", "Oil\t2\tTbs", "Tomato\t3\tea", "Salt\t1\ttsp" });
    // Soup's "salt" merges with Salad's Salt in the same unit, its Tomato in lb stays apart from
    // Salad's in ea, and its Butter merges with Cake's.
    item("Soup", { "Leek\t3\tea", "salt\t1\ttsp", "Butter\t1\tTbs", "Tomato\t1\tlb" });
    item("Cake", { "Flour\t2\tcup", "Butter\t2\tTbs", "Eggs\t3\tea", "Apples\t4\tea" });
    // The meal choices list the three items in the order prepare() indexes them.
    m_env->writeLines("vorello-MealChoices.plist", { "Meal Choices", "Salad", "Soup", "Cake" });
    m_app->start();
    m_app->completeStartUp(); // the ingredient windows, without waiting for the first paint
}

void TestShoppingListShops::prepare(const QStringList& items, const QString& description)
{
    auto* main = m_app->windows().existing<MenuChoices>();
    auto* plan = m_app->windows().get<ActivityMenu>();
    // The plan is emptied first, so each call's list holds only the items given.
    plan->planModel()->clear();
    for (const QString& item : items) {
        // Each item is selected by its position among Salad, Soup and Cake, and Module1::NP is set
        // to "2" before it is shown.
        main->MenuItemChoices()->selectOnly(QStringList { "Salad", "Soup", "Cake" }.indexOf(item));
        Module1::NP = "2";
        main->ShowMenuItemAndIngredients();
    }
    plan->ActivityDescription()->setText(description);
    click(plan, "PrepareShList");
    QVERIFY(window() && window()->isVisible());
}

void TestShoppingListShops::click(QWidget* parent, const char* button)
{
    auto* pushButton = parent->findChild<QPushButton*>(QLatin1String(button));
    // The button's object name is the failure message, so a missing or disabled button is named in
    // the log; a failed check here returns from this helper only.
    QVERIFY2(pushButton, button);
    QVERIFY2(pushButton->isEnabled(), button);
    QTest::mouseClick(pushButton, Qt::LeftButton);
}

ShopsDialog* TestShoppingListShops::openShops()
{
    click(window(), "Shops");
    auto* dialog = window()->findChild<ShopsDialog*>("ShopsDialog");
    // The dialog counts as open only if it became visible; where the shop orders file cannot be
    // written it stays hidden and null is returned.
    return dialog && dialog->isVisible() ? dialog : nullptr;
}

void TestShoppingListShops::addShop(const QString& name)
{
    ShopsDialog* dialog = openShops();
    QVERIFY(dialog);
    dialog->ShopName()->setText(name);
    click(dialog, "AddShop");
    click(dialog, "CloseShops");
}

void TestShoppingListShops::choose(const QString& shop)
{
    QComboBox* choice = window()->findChild<QComboBox*>("Shop");
    // findText() matches the whole entry, so "None" can be chosen this way too.
    const int index = choice->findText(shop);
    QVERIFY2(index >= 0, qPrintable(shop));
    choice->setCurrentIndex(index);
}

void TestShoppingListShops::drag(const QString& name, int destination)
{
    // indexOf() takes the first shown row of that name, so of two Tomato rows the upper one moves;
    // the destination counts heading rows.
    window()->ShoppingList()->selectOnly(static_cast<int>(shownNames().indexOf(name)));
    window()->ShoppingList()->moveSelectedRowsTo(destination);
}

void TestShoppingListShops::toggleStaple(const QString& name)
{
    // The menu is deleted here once used; triggering At Home flips the staple as a click would.
    QMenu* menu = StapleMenu::make(name, window());
    QAction* atHome = menu->findChild<QAction*>("AtHome");
    QVERIFY(atHome);
    QCOMPARE(atHome->text(), QString("At Home"));
    atHome->trigger();
    delete menu;
}

QStringList TestShoppingListShops::printed()
{
    click(window(), "Print");
    QStringList texts;
    // Only the texts of the recorded job are kept, in drawing order: the title, three column
    // headings, then the name, quantity and unit of each row.
    for (const RecordingPageSurface::Text& text : m_env->printer().lastJob()->texts)
        texts << text.text;
    return texts;
}

void TestShoppingListShops::noShopNoStaplesIsTheMerge()
{
    start();
    prepare({ "Salad", "Soup", "Cake" });
    QComboBox* choice = window()->findChild<QComboBox*>("Shop");
    QCOMPARE(choice->currentText(), QString("None"));
    QVERIFY(!window()->findChild<QPushButton*>("RememberOrder")->isEnabled());
    // The new controls fit the window, captions whole, beside "Print Shopping List".
    for (const char* name : { "Shop", "Shops", "RememberOrder", "CopyList", "SaveListAs", "Print" }) {
        auto* control = window()->findChild<QWidget*>(name);
        const QRect shown(control->mapTo(window(), QPoint()), control->size());
        QVERIFY2(control->isVisible() && window()->rect().contains(shown), name);
        // A caption narrower than its button is shown whole.
        if (auto* button = qobject_cast<QPushButton*>(control))
            QVERIFY2(button->fontMetrics().horizontalAdvance(button->text()) < button->width(), name);
    }

    // Row for row what the merge gives, with nothing in between.
    QVector<ShoppingRow> rows;
    // The expected list is built on its own: the three items' rows at "2", then sorted and merged
    // by the reference.
    for (const char* item : { "Salad", "Soup", "Cake" })
        ShoppingAggregation::appendItemRows(rows, item, "2");
    Rows unmerged;
    for (const ShoppingRow& row : rows)
        unmerged.append({ row.name, row.quantity, row.unit });
    ReferenceShoppingList::sortMergeAndOrder(unmerged);
    QCOMPARE(window()->shoppingModel()->rows(), unmerged);
    QVERIFY(static_cast<ShoppingListModel*>(window()->shoppingModel())->headingRows().isEmpty());
    QCOMPARE(printed().first(), QString("Shopping List for Lunch"));
    // There are 4 texts before the rows and 3 for each row; with no headings, every row is an
    // ingredient.
    QCOMPARE(printed().size(), 4 + 3 * unmerged.size());
    // Nothing chosen means nothing written: neither file exists.
    QVERIFY(!m_env->exists("vorello-ShopOrders.txt"));
    QVERIFY(!m_env->exists("vorello-Staples.txt"));
}

void TestShoppingListShops::rememberOrderPerShop()
{
    start();
    prepare({ "Salad", "Soup" });
    addShop("Corner Market");
    choose("Corner Market");
    QVERIFY(window()->findChild<QPushButton*>("RememberOrder")->isEnabled());
    // A shop that knows nothing yet: everything under the divider, by name.
    QCOMPARE(shownNames(),
        (QStringList { "New to this shop", "Butter", "Leek", "Lettuce", "Oil", "Salt", "Tomato", "Tomato" }));
    QVERIFY(!window()
                 ->shoppingModel()
                 ->flags(window()->shoppingModel()->index(0, 0))
                 .testFlag(Qt::ItemIsDragEnabled));

    // The walk: vegetables first, then oil, salt, butter.
    for (const char* name : { "Tomato", "Tomato", "Lettuce", "Leek", "Oil", "Salt", "Butter" })
        drag(name, window()->shoppingModel()->rowCount());
    click(window(), "RememberOrder");
    // Dragging each name to the end in turn builds this order; the two Tomato rows move one after
    // the other, since drag() takes the upper one.
    const QStringList cornerOrder { "Tomato", "Tomato", "Lettuce", "Leek", "Oil", "Salt", "Butter" };
    QCOMPARE(shownNames(), cornerOrder);
    // The file names Tomato once, because one ingredient's rows count once in an order.
    QCOMPARE(m_env->readLines("vorello-ShopOrders.txt"),
        (QStringList { "Vorello Shop Orders", "Shop\tCorner Market", "Item\tTomato", "Item\tLettuce",
            "Item\tLeek", "Item\tOil", "Item\tSalt", "Item\tButter" }));

    // Another plan with new ingredients: the known ones in the walk's order, the new ones after
    // the divider by name. The choice of shop holds for the next preparation.
    prepare({ "Soup", "Cake" });
    QCOMPARE(window()->findChild<QComboBox*>("Shop")->currentText(), QString("Corner Market"));
    // Soup's "salt" now stands above, so the merged row keeps that spelling; Butter from Soup and
    // Cake is one row.
    QCOMPARE(shownNames(),
        (QStringList { "Tomato", "Leek", "salt", "Butter", "New to this shop", "Apples", "Eggs", "Flour" }));
    QCOMPARE(printed().first(), QString("Shopping List for Lunch (Corner Market)"));
    // Eggs goes between Leek and salt; Lettuce and Oil, not on this list, keep their places.
    drag("Eggs", 2);
    drag("Apples", 0);
    click(window(), "RememberOrder");
    // Remembering takes every row, those under the divider too, so the divider is gone.
    QCOMPARE(shownNames(), (QStringList { "Apples", "Tomato", "Leek", "Eggs", "salt", "Butter", "Flour" }));
    // The old order Tomato, Lettuce, Leek, Oil, Salt, Butter is merged with the shown one. Lettuce
    // follows Tomato and Oil follows Leek as before, so Eggs comes after Oil, and the shown "salt"
    // replaces "Salt".
    QCOMPARE(m_env->readLines("vorello-ShopOrders.txt").mid(2),
        (QStringList { "Item\tApples", "Item\tTomato", "Item\tLettuce", "Item\tLeek", "Item\tOil",
            "Item\tEggs", "Item\tsalt", "Item\tButter", "Item\tFlour" }));

    // A second shop keeps its own order.
    addShop("Big Market");
    choose("Big Market");
    drag("Flour", 1);
    click(window(), "RememberOrder");
    const QStringList bigOrder = shownNames();
    QCOMPARE(bigOrder.first(), QString("Flour"));
    choose("Corner Market");
    QCOMPARE(shownNames(), (QStringList { "Apples", "Tomato", "Leek", "Eggs", "salt", "Butter", "Flour" }));
    choose("Big Market");
    QCOMPARE(shownNames(), bigOrder);
    // Back to no shop: the merge's order.
    choose("None");
    QCOMPARE(shownNames(), (QStringList { "Apples", "Butter", "Eggs", "Flour", "Leek", "salt", "Tomato" }));
    QVERIFY(m_env->messages().texts().isEmpty());
}

void TestShoppingListShops::renameAndDeleteShops()
{
    start();
    prepare({ "Salad" });
    addShop("Corner Market");
    choose("Corner Market");
    drag("Tomato", 0);
    click(window(), "RememberOrder");
    const QStringList walked = shownNames();

    ShopsDialog* dialog = openShops();
    QVERIFY(dialog);
    // Window-modal: the shopping list is blocked while the dialog is open.
    QCOMPARE(dialog->windowModality(), Qt::WindowModal);
    QCOMPARE(dialog->ShopName()->text(), QString("Corner Market"));
    // Refused: an empty name, one in use (letter case ignored), no shop selected.
    dialog->ShopName()->setText("   ");
    click(dialog, "AddShop");
    // This add succeeds; only the next one, which differs in letter case, is refused.
    dialog->ShopName()->setText("Big Market");
    click(dialog, "AddShop");
    dialog->ShopName()->setText("big market");
    click(dialog, "AddShop");
    dialog->ShopNames()->clearSelection();
    click(dialog, "RenameShop");
    click(dialog, "DeleteShop");
    // Four refusals give four messages, in the order of the clicks.
    QCOMPARE(m_env->messages().messages(),
        (QStringList { "Please enter the name of a shop.", "There is already a shop named \"big market\".",
            "You must first select a shop.", "You must first select a shop." }));
    // Shops are listed by name, so Big Market is row 0 and Corner Market row 1.
    QCOMPARE(
        dialog->ShopNames()->rowModel()->columnTexts(0), (QStringList { "Big Market", "Corner Market" }));

    // Renamed: the order goes with it and the list keeps its shop.
    dialog->ShopNames()->selectOnly(1);
    // Blanks around the new name are dropped.
    dialog->ShopName()->setText("  Market Hall ");
    click(dialog, "RenameShop");
    QCOMPARE(window()->findChild<QComboBox*>("Shop")->currentText(), QString("Market Hall"));
    QCOMPARE(shownNames(), walked);
    QCOMPARE(m_env->readLines("vorello-ShopOrders.txt").mid(1, 2),
        (QStringList { "Shop\tMarket Hall", "Item\tTomato" }));

    // Deleted after "OK" only; the list goes back to no shop.
    dialog->ShopNames()->selectOnly(1);
    // The queued answer cancels the confirmation, so this first delete changes nothing.
    m_env->messages().queueConfirm(false);
    click(dialog, "DeleteShop");
    QCOMPARE(dialog->ShopNames()->rowModel()->rowCount(), 2);
    dialog->ShopNames()->selectOnly(1);
    m_env->messages().queueConfirm(true);
    click(dialog, "DeleteShop");
    QCOMPARE(m_env->messages().confirmations().last(),
        QString("Click on OK to delete the shop \"Market Hall\" and the order remembered for it."));
    QCOMPARE(dialog->ShopNames()->rowModel()->columnTexts(0), QStringList { "Big Market" });
    QCOMPARE(window()->findChild<QComboBox*>("Shop")->currentText(), QString("None"));
    QCOMPARE(shownNames(), (QStringList { "Lettuce", "Oil", "Salt", "Tomato" }));
    QCOMPARE(m_env->readLines("vorello-ShopOrders.txt"),
        (QStringList { "Vorello Shop Orders", "Shop\tBig Market" }));
    click(dialog, "CloseShops");
    QVERIFY(!dialog->isVisible());
}

void TestShoppingListShops::foreignFilesAreLeftAlone()
{
    start();
    // The first line is not the expected header, so both files count as foreign.
    const QByteArray foreign = "Some other program\nShop\tX\n";
    m_env->writeFile("vorello-ShopOrders.txt", foreign);
    m_env->writeFile("vorello-Staples.txt", foreign);
    prepare({ "Salad" });
    // Preparing gives one message for each file, shop orders first.
    QCOMPARE(m_env->messages().messages().size(), 2);
    QVERIFY(m_env->messages().messages().at(0).contains("vorello-ShopOrders.txt"));
    QVERIFY(m_env->messages().messages().at(1).contains("vorello-Staples.txt"));
    // Neither the shops dialog nor a staple writes over them; the list is the merge's.
    QVERIFY(!openShops());
    QVERIFY(!StapleMenu::setStaple("Oil", true));
    // Each refused attempt adds a message of its own.
    QCOMPARE(m_env->messages().messages().size(), 4);
    QCOMPARE(shownNames(), (QStringList { "Lettuce", "Oil", "Salt", "Tomato" }));
    QCOMPARE(m_env->readFile("vorello-ShopOrders.txt"), foreign);
    QCOMPARE(m_env->readFile("vorello-Staples.txt"), foreign);
}

void TestShoppingListShops::fifoInPlaceOfAFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("shop orders") << "vorello-ShopOrders.txt";
    QTest::newRow("staples") << "vorello-Staples.txt";
}

void TestShoppingListShops::fifoInPlaceOfAFile()
{
    QFETCH(QString, file);
    start();
    const QString path = m_env->filePath(file);
    const QByteArray nativePath = QFile::encodeName(path);
    // A FIFO stands where the data file would be; opening it to read would block until some writer
    // came.
    QCOMPARE(::mkfifo(nativePath.constData(), 0644), 0);
    // Anything written into the FIFO would wait here.
    const int reader = ::open(nativePath.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    // The FIFO is held open without blocking, so read() later shows whether anything was written
    // into it.
    QVERIFY(reader >= 0);

    // Preparing does not wait for a writer: the list comes, with one message that says why.
    prepare({ "Salad" });
    QCOMPARE(shownNames(), (QStringList { "Lettuce", "Oil", "Salt", "Tomato" }));
    QCOMPARE(m_env->messages().messages().size(), 1);
    const QString message = m_env->messages().messages().first();
    // The message gives the path with native separators.
    QVERIFY2(message.contains("could not read the file \"" + QDir::toNativeSeparators(path) + "\""),
        qPrintable(message));
    QVERIFY2(message.contains("not an ordinary file"), qPrintable(message));
    QVERIFY2(message.contains("left untouched"), qPrintable(message));

    // Neither the shops dialog nor a staple writes to it or over it.
    if (file == "vorello-ShopOrders.txt")
        QVERIFY(!openShops());
    else
        QVERIFY(!StapleMenu::setStaple("Oil", true));
    // The refused dialog or staple adds one message, again saying why.
    QCOMPARE(m_env->messages().messages().size(), 2);
    QVERIFY(m_env->messages().messages().last().contains("not an ordinary file"));
    char buffer[16];
    // read() returning 0, with no writer and nothing buffered, shows that nothing was written into
    // the FIFO.
    QCOMPARE(::read(reader, buffer, sizeof buffer), ssize_t(0));
    ::close(reader);
    struct stat status = {};
    // lstat() does not follow links, so S_ISFIFO shows the FIFO itself was not replaced by an
    // ordinary file.
    QCOMPARE(::lstat(nativePath.constData(), &status), 0);
    QVERIFY(S_ISFIFO(status.st_mode));
}

void TestShoppingListShops::tenMegabyteShopName()
{
    // A damaged file: a 10 MB shop name. The list, the pop-up and the title show its start; the
    // shop works as any other and its name goes back whole.
    start();
    // 10 * 1024 * 1024 gives 10,485,760 x's after "Long "; the Note line after the only item is an
    // unread line.
    const QByteArray longShop = "Long " + QByteArray(10 * 1024 * 1024, 'x');
    const QByteArray orders = "Vorello Shop Orders\nShop\t" + longShop + "\nItem\tTomato\nNote\tkept\n";
    m_env->writeFile("vorello-ShopOrders.txt", orders);
    prepare({ "Salad" });
    QComboBox* choice = window()->findChild<QComboBox*>("Shop");
    // None plus the one shop.
    QCOMPARE(choice->count(), 2);
    choice->setCurrentIndex(1);
    // The window with the long name chosen must still render to a non-null image, and so must the
    // pop-up below.
    QVERIFY(!window()->grab().isNull());
    choice->showPopup();
    // QTRY_VERIFY waits until the pop-up shows.
    QTRY_VERIFY(choice->view()->isVisible());
    QVERIFY(!choice->view()->grab().isNull());
    choice->hidePopup();
    // Tomato is the shop's only known item, and the rest fall under the divider by name.
    QCOMPARE(shownNames(), (QStringList { "Tomato", "New to this shop", "Lettuce", "Oil", "Salt" }));
    QVERIFY(printed().first().startsWith("Shopping List for Lunch (Long xxx"));

    click(window(), "RememberOrder");
    // Remember Order appends Lettuce, Oil and Salt after Tomato, writes the name back whole and
    // keeps the Note line at the end.
    QCOMPARE(m_env->readFile("vorello-ShopOrders.txt"),
        "Vorello Shop Orders\nShop\t" + longShop
            + "\nItem\tTomato\nItem\tLettuce\nItem\tOil\nItem\tSalt\nNote\tkept\n");
    QVERIFY(m_env->messages().texts().isEmpty());
}

void TestShoppingListShops::staplesApartOnScreenAndInPrint()
{
    start();
    prepare({ "Salad", "Soup" });
    // The file keeps "SALT" as given here while the list shows the row's own "Salt"; staples match
    // in any letter case.
    toggleStaple("SALT");
    toggleStaple("Oil");
    // Marked in the open list: each new staple joins the end of the staples.
    QCOMPARE(shownNames(),
        (QStringList { "Butter", "Leek", "Lettuce", "Tomato", "Tomato", "Check at home", "Salt", "Oil" }));
    QCOMPARE(m_env->readLines("vorello-Staples.txt"),
        (QStringList { "Vorello Staples", "Staple\tSALT", "Staple\tOil" }));
    const QModelIndex heading = window()->shoppingModel()->index(5, 0);
    QVERIFY(heading.data(Qt::FontRole).value<QFont>().bold());
    QVERIFY(!window()->shoppingModel()->flags(heading).testFlag(Qt::ItemIsSelectable));

    // With a shop: the divider, then the staples at the end; print follows what is shown.
    addShop("Corner Market");
    choose("Corner Market");
    // Choosing the shop puts every row under the divider and the staples in name order, Oil then
    // Salt; the upper Tomato dragged to row 1 lands just below the divider.
    drag("Tomato", 1);
    const QStringList shown = shownNames();
    QCOMPARE(shown,
        (QStringList { "New to this shop", "Tomato", "Butter", "Leek", "Lettuce", "Tomato", "Check at home",
            "Oil", "Salt" }));
    const QStringList texts = printed();
    QCOMPARE(texts.first(), QString("Shopping List for Lunch (Corner Market)"));
    QStringList printedNames;
    // The names are every third text from the fifth on, after the title and the three column
    // headings.
    for (int i = 4; i < texts.size(); i += 3)
        printedNames << texts.at(i);
    QCOMPARE(printedNames, shown);
    // Text 22 is the name of row 6, the "Check at home" heading, which is drawn at x = 50.
    QCOMPARE(m_env->printer().lastJob()->texts.at(4 + 3 * 6).x, 50.0);

    // A staple is not part of a shop's order; unmarked, it joins the walk's end (new to the
    // shop: after the divider). The rows of one ingredient stand together in a remembered order.
    click(window(), "RememberOrder");
    // Remember Order leaves staples out of the shop's order.
    QVERIFY(!m_env->readLines("vorello-ShopOrders.txt").contains("Item\tOil"));
    toggleStaple("oil");
    // Unmarking "oil" in lower case frees Oil; it is not in the shop's order, so it joins the rows
    // after the divider, and the two Tomato rows now stand together.
    QCOMPARE(shownNames(),
        (QStringList { "Tomato", "Tomato", "Butter", "Leek", "Lettuce", "New to this shop", "Oil",
            "Check at home", "Salt" }));
    toggleStaple("Salt");
    QCOMPARE(shownNames().mid(5), (QStringList { "New to this shop", "Oil", "Salt" }));
    // With both staples unmarked, only the header line remains.
    QCOMPARE(m_env->readLines("vorello-Staples.txt"), QStringList { "Vorello Staples" });
}

void TestShoppingListShops::staplesFromIngredientsMaintenance()
{
    start();
    prepare({ "Salad" });
    auto* maintenance = m_app->windows().showWindow<IngredientsMaintenance>();
    QVERIFY(maintenance);
    auto* defaults = maintenance->findChild<RowTableView*>("DefaultIngredients");
    // The table asks for its menu through customContextMenuRequested.
    QCOMPARE(defaults->contextMenuPolicy(), Qt::CustomContextMenu);
    const int row = defaults->rowModel()->columnTexts(0).indexOf("Spices - Salt");
    defaults->scrollTo(defaults->model()->index(row, 0));
    const QPoint position = defaults->visualRect(defaults->model()->index(row, 0)).center();
    bool wasChecked = true;
    // wasChecked starts true, so the check after the emit fails unless this zero-delay timer has
    // run while the menu was shown; closing the menu lets the emit return.
    QTimer::singleShot(0, this, [&wasChecked] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QAction* atHome = menu->findChild<QAction*>("AtHome");
        wasChecked = atHome->isChecked();
        atHome->trigger();
        menu->close();
    });
    Q_EMIT defaults->customContextMenuRequested(position);
    QVERIFY(!wasChecked);
    QCOMPARE(m_env->readLines("vorello-Staples.txt"),
        (QStringList { "Vorello Staples", "Staple\tSpices - Salt" }));

    // The open shopping list sets a staple apart at once.
    m_env->writeLines(
        MenuItemFile::fileName("Salad"), { "Salad\t2", "Spices - Salt\t1\ttsp", "Oil\t1\tTbs" });
    // Salad now uses the staple, so the new list sets it under "Check at home".
    prepare({ "Salad" });
    QCOMPARE(shownNames(), (QStringList { "Oil", "Check at home", "Spices - Salt" }));
    // setStaple() unmarks it in other letter case, and the open list drops the heading at once.
    QVERIFY(StapleMenu::setStaple("spices - salt", false));
    QCOMPARE(shownNames(), (QStringList { "Oil", "Spices - Salt" }));
}

void TestShoppingListShops::markdownToClipboardAndFile()
{
    start();
    prepare({ "Salad" }, "Picnic");
    addShop("Corner Market");
    choose("Corner Market");
    // Tomato dragged to row 0, above the divider, stands first; Salt, marked as a staple, goes
    // under its own heading.
    drag("Tomato", 0);
    toggleStaple("Salt");
    const QString expected = "# Shopping List for Picnic (Corner Market)\n\n"
                             "- [ ] 3.00 ea Tomato\n"
                             "\n## New to this shop\n\n"
                             "- [ ] 1.00 ea Lettuce\n"
                             "- [ ] 2.00 Tbs Oil\n"
                             "\n## Check at home\n\n"
                             "- [ ] 1.00 tsp Salt\n";
    click(window(), "CopyList");
    QCOMPARE(QGuiApplication::clipboard()->text(), expected);

    // Cancelled: nothing written. Chosen: the same text in the file.
    click(window(), "SaveListAs");
    // No answer is queued, so this dialog is cancelled and nothing is written; the suggested file
    // is still named after the title, with .md.
    QCOMPARE(m_env->fileDialogs().suggestedPaths.size(), 1);
    QVERIFY(
        m_env->fileDialogs().suggestedPaths.first().endsWith("/Shopping List for Picnic (Corner Market).md"));
    const QString path = m_env->filePath("phone/list.md");
    m_env->fileDialogs().answers << path;
    click(window(), "SaveListAs");
    QCOMPARE(m_env->readFile("phone/list.md"), expected.toUtf8());

    // A file that cannot be written: told which and why; nothing else changes.
    QDir(m_env->dataPath()).mkpath("taken.md");
    // A directory named taken.md cannot be written as a file, so saving there gives one message
    // that names it.
    m_env->fileDialogs().answers << m_env->filePath("taken.md");
    click(window(), "SaveListAs");
    QCOMPARE(m_env->messages().messages().size(), 1);
    QVERIFY(m_env->messages().messages().first().contains("taken.md"));
}

void TestShoppingListShops::plannedMealsListIsTheSavedList_data()
{
    QTest::addColumn<bool>("combine");
    QTest::newRow("units as merged") << false;
    QTest::newRow("Combine Units") << true;
}

void TestShoppingListShops::plannedMealsListIsTheSavedList()
{
    // The list of meals from the calendar is the one the windows save for the same blocks: with
    // the staples apart, Combine Units as remembered, and the same item planned twice.
    QFETCH(bool, combine);
    start();
    // Cake's Oil in tsp differs in unit from Salad's Oil in Tbs, so the two stay apart unless
    // Combine Units joins them.
    m_env->writeLines(
        MenuItemFile::fileName("Cake"), { "Cake\t2", "Flour\t2\tcup", "Oil\t3\ttsp", "Eggs\t3\tea" });
    // Salad is planned twice; the description is reused below so that both titles match.
    prepare({ "Salad", "Soup", "Salad", "Cake" }, "2026-03-14 to 2026-03-15");
    toggleStaple("Salt");
    auto* combineUnits = window()->findChild<QCheckBox*>("CombineUnits");
    QVERIFY(combineUnits);
    combineUnits->setChecked(combine);
    const QString path = m_env->filePath("list.md");
    m_env->fileDialogs().answers << path;
    click(window(), "SaveListAs");
    const QByteArray saved = m_env->readFile("list.md");
    QVERIFY(saved.contains("## Check at home"));
    // With Combine Units there is one Oil line, without it two.
    QCOMPARE(saved.count("Oil\n"), combine ? 1 : 2);

    // The same items as two meals on consecutive days, each at "2".
    const QDate day(2026, 3, 14);
    const QList<PlannedMeal> meals { { day, "Lunch", { { "Salad", "2" }, { "Soup", "2" } } },
        { day.addDays(1), "Supper", { { "Salad", "2" }, { "Cake", "2" } } } };
    QStringList problems;
    // The calendar's text must equal the saved file byte for byte, and problems, filled with any
    // trouble met, must stay empty.
    QCOMPARE(
        PlannedShoppingList::markdown("2026-03-14 to 2026-03-15", meals, nullptr, &problems).toUtf8(), saved);
    QVERIFY(problems.isEmpty());
}

void TestShoppingListShops::printWithShopAndStaplesToPdf()
{
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (pdftotext.isEmpty())
        QSKIP("pdftotext is not installed");
    start();
    // Both files are written before preparing: Corner Market knows Tomato and Oil, and Salt is a
    // staple.
    m_env->writeLines("vorello-ShopOrders.txt",
        { "Vorello Shop Orders", "Shop\tCorner Market", "Item\tTomato", "Item\tOil" });
    m_env->writeLines("vorello-Staples.txt", { "Vorello Staples", "Staple\tSalt" });
    prepare({ "Salad" }, "Harvest Supper");
    choose("Corner Market");
    QCOMPARE(shownNames(),
        (QStringList { "Tomato", "Oil", "New to this shop", "Lettuce", "Check at home", "Salt" }));
    const QString pdfPath = m_env->filePath("list.pdf");
    // From here printing goes to a real PDF file instead of the recorded job.
    Platform::setPrintService(std::make_unique<QtPrintService>(pdfPath));
    click(window(), "Print");
    QProcess process;
    process.start(pdftotext, { "-layout", pdfPath, "-" });
    // Waits up to 30 seconds for the text.
    QVERIFY(process.waitForFinished(30000));
    const QStringList lines
        = QString::fromUtf8(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    QStringList words;
    // simplified() folds the layout's runs of blanks to one, so a table row reads "Tomato 3.00
    // ea".
    for (const QString& line : lines)
        words << line.simplified();
    QCOMPARE(words.mid(0, 8),
        (QStringList { "Shopping List for Harvest Supper (Corner Market)", "Item Quantity Unit",
            "Tomato 3.00 ea", "Oil 2.00 Tbs", "New to this shop", "Lettuce 1.00 ea", "Check at home",
            "Salt 1.00 tsp" }));
}

// Creates a full application object, as the windows, clipboard and printing need.
QTEST_MAIN(TestShoppingListShops)
#include "tst_shoppinglistshops.moc"
