/*
 * Tests the shopping list window from the outside by driving the real App through its windows over
 * a test data folder. Each test writes menu item, shop order, staple and option files through the
 * fixture's environment, starts the app, prepares a list from the plan window, and then reads back
 * what the screen, tooltips, print job, clipboard and option file show. The helpers share `m_app`,
 * `m_env` and `m_items`, so `start` (or `startBakery`) has to run before `prepare`, and `prepare`
 * before any helper that calls `window()`. The "Combine Units" tests also check that the tick is
 * written to, read from and left alone in the list options file.
 */
#include "AppFixture.h"
#include "app/App.h"
#include "catalogue/MenuChoices.h"
#include "plan/ActivityMenu.h"
#include "plan/ShList.h"
#include "plan/ShoppingListModel.h"
#include "plan/ShopsDialog.h"
#include "plan/StapleMenu.h"
#include "platform/RowTableModel.h"
#include "platform/RowTableView.h"
#include "shell/Module1.h"
#include "storage/MenuItemFile.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolTip>
#include <QtTest>

using Rows = QVector<QStringList>;

// The shopping list window as the user sees it: its title and "Combine Units", driven through
// the real windows.
class TestShoppingListWindow : public QObject, protected AppFixture
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void titleNamesTheChosenShop();
    void combineUnitsOnAndOff();
    void combineUnitsWithShopAndStaples();
    void combineUnitsIsRemembered();
    void combineUnitsKeepsLineEnds_data();
    void combineUnitsKeepsLineEnds();
    void combineUnitsFileNotOurs_data();
    void combineUnitsFileNotOurs();

private:
    // Writes one menu item file per key, with a first line of the name and 2 followed by the
    // ingredient lines, plus the choices list, then starts the app. QMap keys come out sorted, so
    // `m_items` is in alphabetical order.
    void start(const QMap<QString, QStringList>& items);
    // Quits and starts again over the same data folder.
    void restart();
    // Builds a fresh plan from the named items, sets its description and opens the shopping list.
    // Items must be among those given to `start`, because they are chosen by their index in
    // `m_items`.
    void prepare(const QStringList& items, const QString& description = "Lunch");
    // Null once no list window exists; the close-and-reprepare steps rely on this.
    ShList* window() const { return m_app->windows().existing<ShList>(); }
    // The prefix label joined to the title label, as the user reads them together.
    QString shownTitle() const;
    void click(QWidget* parent, const char* button);
    void choose(const QString& shop);
    QStringList printed();
    void startBakery();
    // Each row is the name, amount and unit texts, in the order shown.
    Rows shownRows() const { return window()->shoppingModel()->rows(); }
    // Returns the amount cell's tooltip for a row, or an empty string when none is shown.
    QString toolTipOf(int row);
    // Fails unless the box starts in the opposite state, so pass the state wanted, not the current
    // one.
    void setCombine(bool on);

    // Menu item names in the order `start` listed them; `prepare` selects by position in this
    // list.
    QStringList m_items;
};

void TestShoppingListWindow::init()
{
    setUpApp();
}

void TestShoppingListWindow::cleanup()
{
    tearDownApp();
}

void TestShoppingListWindow::start(const QMap<QString, QStringList>& items)
{
    m_items = items.keys();
    for (auto item = items.cbegin(); item != items.cend(); ++item)
        m_env->writeLines(
            MenuItemFile::fileName(item.key()), QStringList { item.key() + "\t2" } + item.value());
    // The choices list holds the same sorted names, so a choice's row index matches its index in
    // `m_items`.
    m_env->writeLines("vorello-MealChoices.plist", QStringList { "Meal Choices" } + m_items);
    // All files are written before this call, so the app sees them during start-up.
    m_app->start();
    m_app->completeStartUp();
}

void TestShoppingListWindow::restart()
{
    // Destroying the app has to close every top-level window; a survivor would leak into the new
    // app's lookups.
    m_app.reset();
    QVERIFY(TestEnvironment::liveTopLevelWindows().isEmpty());
    m_app = std::make_unique<App>();
    // A no-op quit handler, so this second app cannot end the test process.
    m_app->setQuitHandler([] {});
    m_app->start();
    m_app->completeStartUp();
}

void TestShoppingListWindow::prepare(const QStringList& items, const QString& description)
{
    auto* main = m_app->windows().existing<MenuChoices>();
    auto* plan = m_app->windows().get<ActivityMenu>();
    // Clearing first stops items from an earlier `prepare` in the same test from adding to the
    // list.
    plan->planModel()->clear();
    for (const QString& item : items) {
        // An item not in `m_items` gives index -1 here.
        main->MenuItemChoices()->selectOnly(static_cast<int>(m_items.indexOf(item)));
        Module1::NP = "2";
        main->ShowMenuItemAndIngredients();
    }
    plan->ActivityDescription()->setText(description);
    // `click` fails the test if the button is missing or disabled.
    click(plan, "PrepareShList");
    QVERIFY(window() && window()->isVisible());
}

QString TestShoppingListWindow::shownTitle() const
{
    // With the shop chosen below this reads, for example, "Shopping List for Lunch (Corner
    // Market)".
    return window()->findChild<QLabel*>("StaticText4")->text() + window()->ShListTitle()->text();
}

void TestShoppingListWindow::click(QWidget* parent, const char* button)
{
    auto* pushButton = parent->findChild<QPushButton*>(QLatin1String(button));
    // QVERIFY in a helper returns only from the helper, so the calling test goes on after a
    // failure here.
    QVERIFY2(pushButton, button);
    QVERIFY2(pushButton->isEnabled(), button);
    QTest::mouseClick(pushButton, Qt::LeftButton);
}

void TestShoppingListWindow::choose(const QString& shop)
{
    QComboBox* choice = window()->findChild<QComboBox*>("Shop");
    // `findText` gives -1 for a shop the combo box does not list, which fails the check below.
    const int index = choice->findText(shop);
    QVERIFY2(index >= 0, qPrintable(shop));
    choice->setCurrentIndex(index);
}

QStringList TestShoppingListWindow::printed()
{
    click(window(), "Print");
    QStringList texts;
    // Collects the text items of the last print job in the order they were drawn, so indexes line
    // up with the page layout.
    for (const RecordingPageSurface::Text& text : m_env->printer().lastJob()->texts)
        texts << text.text;
    return texts;
}

void TestShoppingListWindow::titleNamesTheChosenShop()
{
    start({ { "Salad", { "Lettuce\t1\tea", "Oil\t2\tTbs" } } });
    // Two shops, one of which has a remembered item order, so the combo box offers a choice.
    m_env->writeLines("vorello-ShopOrders.txt",
        { "Vorello Shop Orders", "Shop\tCorner Market", "Item\tOil", "Shop\tBig Market" });
    prepare({ "Salad" });
    // No shop: the description alone, as ever.
    QCOMPARE(window()->ShListTitle()->text(), QString("Lunch"));

    // A shop chosen: the screen says what the print and the Markdown say.
    choose("Corner Market");
    // Choosing a shop adds its name in brackets after the description.
    QCOMPARE(shownTitle(), QString("Shopping List for Lunch (Corner Market)"));
    // The first printed text is the title.
    QCOMPARE(printed().first(), shownTitle());
    click(window(), "CopyList");
    // The Markdown copy starts with the same title as a level-one heading.
    QCOMPARE(QGuiApplication::clipboard()->text().section('\n', 0, 0), "# " + shownTitle());

    // It holds for the next preparation, follows a rename and goes with the shop.
    prepare({ "Salad" }, "Picnic");
    // The chosen shop carries over to a new preparation, with the new description.
    QCOMPARE(window()->ShListTitle()->text(), QString("Picnic (Corner Market)"));
    click(window(), "Shops");
    auto* dialog = window()->findChild<ShopsDialog*>("ShopsDialog");
    QVERIFY(dialog && dialog->isVisible());
    // Index 1 is the chosen shop here; the title change after the rename shows it.
    dialog->ShopNames()->selectOnly(1);
    dialog->ShopName()->setText("Market Hall");
    click(dialog, "RenameShop");
    QCOMPARE(window()->ShListTitle()->text(), QString("Picnic (Market Hall)"));
    dialog->ShopNames()->selectOnly(1);
    // The delete asks for confirmation; the queued answer accepts it.
    m_env->messages().queueConfirm(true);
    click(dialog, "DeleteShop");
    // Once its shop is deleted the title drops the brackets.
    QCOMPARE(window()->ShListTitle()->text(), QString("Picnic"));
    click(dialog, "CloseShops");

    choose("Big Market");
    QCOMPARE(window()->ShListTitle()->text(), QString("Picnic (Big Market)"));
    // Choosing "None" also removes the shop from the title.
    choose("None");
    QCOMPARE(window()->ShListTitle()->text(), QString("Picnic"));
    // None of these steps should have shown the user a message.
    QVERIFY(m_env->messages().messages().isEmpty());
}

// Three items whose butter, eggs, flour and milk come in units of one kind.
void TestShoppingListWindow::startBakery()
{
    start({ { "Bread",
                { "Flour\t500\tgram", "Butter\t113.4\tgram", "Milk\t250\tml", "Eggs\t.5\tdoz",
                    "Salt\t1\ttsp" } },
        { "Cake", { "Flour\t2\tcup", "Butter\t2\tTbs", "Milk\t1\tcup", "Eggs\t6\tea", "Sugar\t100\tgram" } },
        { "Pancakes", { "Flour\t.5\tkg", "Butter\t1\ttsp", "Milk\t1\tcup" } } });
}

QString TestShoppingListWindow::toolTipOf(int row)
{
    // Hidden at once: QToolTip::hideText() lets the last tip linger.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // A tip left visible by an earlier call would make the visibility check below report a
        // stale tip.
        if (widget->inherits("QTipLabel"))
            widget->hide();
    }
    RowTableView* list = window()->ShoppingList();
    // Column 1 holds the amount, so that is where the tooltip is asked for.
    const QRect cell = list->visualRect(list->model()->index(row, 1));
    // A synthetic tooltip event at the centre of the cell, in both viewport and global
    // coordinates, as a hover would send.
    QHelpEvent help(QEvent::ToolTip, cell.center(), list->viewport()->mapToGlobal(cell.center()));
    QCoreApplication::sendEvent(list->viewport(), &help);
    // An empty string stands for "no tooltip shown".
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

void TestShoppingListWindow::setCombine(bool on)
{
    QCheckBox* combine = window()->findChild<QCheckBox*>("CombineUnits");
    QVERIFY(combine && combine->isVisible());
    QCOMPARE(combine->text(), QString("Combine Units"));
    // Confirms the starting state, so each click is known to toggle the box.
    QCOMPARE(combine->isChecked(), !on);
    // Clicked at mid-height, 8 pixels in from the left edge.
    QTest::mouseClick(combine, Qt::LeftButton, {}, QPoint(8, combine->height() / 2));
    QCOMPARE(combine->isChecked(), on);
}

void TestShoppingListWindow::combineUnitsOnAndOff()
{
    startBakery();
    prepare({ "Bread", "Cake", "Pancakes" });
    // With the tick off, each unit of an ingredient stays on its own row: 12 rows from three
    // items.
    const Rows merged { { "Butter", "113.40", "gram" }, { "Butter", "2.00", "Tbs" },
        { "Butter", "1.00", "tsp" }, { "Eggs", ".50", "doz" }, { "Eggs", "6.00", "ea" },
        { "Flour", "2.00", "cup" }, { "Flour", "500.00", "gram" }, { "Flour", ".50", "kg" },
        { "Milk", "2.0", "cup" }, { "Milk", "250.00", "ml" }, { "Salt", "1.00", "tsp" },
        { "Sugar", "100.00", "gram" } };
    // Off until ticked: the merge, row for row, in the print too, and no notes.
    QCOMPARE(shownRows(), merged);
    QVERIFY(toolTipOf(1).isEmpty());
    // The print holds four texts beside the rows plus three per row: 4 + 3 × 12 = 40, and no note
    // lines.
    QCOMPARE(printed().size(), 4 + 3 * merged.size());
    auto* combine = window()->findChild<QCheckBox*>("CombineUnits");
    // The box has to lie inside the window and its label has to fit, so the user can see "Combine
    // Units" in full.
    const QRect shown(combine->mapTo(window(), QPoint()), combine->size());
    QVERIFY(window()->rect().contains(shown));
    QVERIFY(combine->fontMetrics().horizontalAdvance(combine->text()) < combine->width());

    // Ticking it combines rows with compatible units: 12 rows become 8.
    setCombine(true);
    const Rows combined { { "Butter", "113.40", "gram" }, { "Butter", "2.33", "Tbs" },
        { "Eggs", "1.0", "doz" }, { "Flour", "2.00", "cup" }, { "Flour", "1.0", "kg" },
        { "Milk", "3.06", "cup" }, { "Salt", "1.00", "tsp" }, { "Sugar", "100.00", "gram" } };
    // Butter in gram and Flour in cup stay apart from the others; Tbs with tsp, doz with ea, gram
    // with kg and cup with ml are summed.
    QCOMPARE(shownRows(), combined);
    // What each sum was made of, in its tooltip and in the print under its row.
    QCOMPARE(toolTipOf(1), QString("2.00 Tbs + 1.00 tsp"));
    QCOMPARE(toolTipOf(2), QString(".50 doz + 6.00 ea"));
    QCOMPARE(toolTipOf(4), QString("500.00 gram + .50 kg"));
    QCOMPARE(toolTipOf(5), QString("2.0 cup + 250.00 ml"));
    QCOMPARE(toolTipOf(0), QString());
    click(window(), "Print");
    const QList<RecordingPageSurface::Text> texts = m_env->printer().lastJob()->texts;
    // Four combined rows each add one note line: 4 + 3 × 8 + 4 = 32 texts.
    QCOMPARE(texts.size(), 4 + 3 * combined.size() + 4);
    // Texts 4 and 7 are the names in the first two rows, so their gap is one line.
    const double lineHeight = texts.at(7).y - texts.at(4).y;
    // The note follows the Butter row's three texts at index 10, in brackets and indented to x =
    // 62.
    QCOMPARE(texts.at(10).text, QString("(2.00 Tbs + 1.00 tsp)"));
    QCOMPARE(texts.at(10).x, 62.0);
    // The note takes a line of its own, so the next row, Eggs, moves down one line.
    QCOMPARE(texts.at(10).y, 80 + 2 * lineHeight);
    QCOMPARE(texts.at(11).text, QString("Eggs"));
    QCOMPARE(texts.at(11).y, 80 + 3 * lineHeight);
    QCOMPARE(texts.at(14).text, QString("(.50 doz + 6.00 ea)"));
    QCOMPARE(texts.at(texts.size() - 3).text, QString("Sugar"));
    // Eight rows plus four notes fill twelve lines, so the last text sits 11 lines below the first
    // at y = 80.
    QCOMPARE(texts.last().y, 80 + 11 * lineHeight);
    click(window(), "CopyList");
    QCOMPARE(QGuiApplication::clipboard()->text(),
        QString("# Shopping List for Lunch\n\n"
                "- [ ] 113.40 gram Butter\n- [ ] 2.33 Tbs Butter\n- [ ] 1.0 doz Eggs\n- [ ] 2.00 cup Flour\n"
                "- [ ] 1.0 kg Flour\n- [ ] 3.06 cup Milk\n- [ ] 1.00 tsp Salt\n- [ ] 100.00 gram Sugar\n"));

    // Remembered: a new window prepares the list combined.
    window()->close();
    // Flushes the window's deferred deletion so that `window()` is null and the next `prepare`
    // builds a new window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!window());
    prepare({ "Bread", "Cake", "Pancakes" });
    // The new window starts ticked, because the option is kept from the earlier window.
    QVERIFY(window()->findChild<QCheckBox*>("CombineUnits")->isChecked());
    QCOMPARE(shownRows(), combined);
    QCOMPARE(toolTipOf(5), QString("2.0 cup + 250.00 ml"));

    // Off again: the merge as before, without notes.
    setCombine(false);
    QCOMPARE(shownRows(), merged);
    QVERIFY(toolTipOf(8).isEmpty());
    // Back to 40 texts: unticked, the print has no note lines.
    QCOMPARE(printed().size(), 4 + 3 * merged.size());
    QVERIFY(m_env->messages().messages().isEmpty());
}

void TestShoppingListWindow::combineUnitsWithShopAndStaples()
{
    startBakery();
    // The shop orders Milk, Flour and Eggs; Salt and Sugar are new to it, and Butter is a staple.
    m_env->writeLines("vorello-ShopOrders.txt",
        { "Vorello Shop Orders", "Shop\tCorner Market", "Item\tMilk", "Item\tFlour", "Item\tEggs" });
    m_env->writeLines("vorello-Staples.txt", { "Vorello Staples", "Staple\tButter" });
    prepare({ "Bread", "Cake", "Pancakes" }, "Baking Day");
    // Without an options file the tick starts off.
    QVERIFY(!window()->findChild<QCheckBox*>("CombineUnits")->isChecked());
    choose("Corner Market");
    setCombine(true);
    // The shop's order and the staples work on the combined rows as on any.
    const Rows arranged { { "Milk", "3.06", "cup" }, { "Flour", "2.00", "cup" }, { "Flour", "1.0", "kg" },
        { "Eggs", "1.0", "doz" }, { "New to this shop", "", "" }, { "Salt", "1.00", "tsp" },
        { "Sugar", "100.00", "gram" }, { "Check at home", "", "" }, { "Butter", "113.40", "gram" },
        { "Butter", "2.33", "Tbs" } };
    // Shop-ordered rows come first, then the "New to this shop" heading and the items outside the
    // order, then the "Check at home" heading and the staples.
    QCOMPARE(shownRows(), arranged);
    // Rows 4 and 7 are the two heading rows in the list above.
    QCOMPARE(window()->shoppingModel()->headingRows(), (QSet<int> { 4, 7 }));
    QCOMPARE(toolTipOf(9), QString("2.00 Tbs + 1.00 tsp"));

    const QStringList texts = printed();
    QCOMPARE(texts.at(0), QString("Shopping List for Baking Day (Corner Market)"));
    // In the print, the Milk note follows its row's three texts, before Flour.
    QCOMPARE(texts.mid(4, 7),
        (QStringList { "Milk", "3.06", "cup", "(2.0 cup + 250.00 ml)", "Flour", "2.00", "cup" }));
    // The last four texts are the last row and its note.
    QCOMPARE(texts.mid(texts.size() - 4), (QStringList { "Butter", "2.33", "Tbs", "(2.00 Tbs + 1.00 tsp)" }));
    click(window(), "CopyList");
    QCOMPARE(QGuiApplication::clipboard()->text(),
        QString("# Shopping List for Baking Day (Corner Market)\n\n"
                "- [ ] 3.06 cup Milk\n- [ ] 2.00 cup Flour\n- [ ] 1.0 kg Flour\n- [ ] 1.0 doz Eggs\n"
                "\n## New to this shop\n\n- [ ] 1.00 tsp Salt\n- [ ] 100.00 gram Sugar\n"
                "\n## Check at home\n\n- [ ] 113.40 gram Butter\n- [ ] 2.33 Tbs Butter\n"));

    // A row dragged and remembered, a staple taken back: the notes go with their rows.
    window()->ShoppingList()->selectOnly(6);
    // Row 6, Sugar, is moved to the top.
    window()->ShoppingList()->moveSelectedRowsTo(0);
    click(window(), "RememberOrder");
    // Skipping the file's first two lines, the saved order is Sugar first and includes Salt, which
    // is now placed in the order.
    QCOMPARE(m_env->readLines("vorello-ShopOrders.txt").mid(2),
        (QStringList { "Item\tSugar", "Item\tMilk", "Item\tFlour", "Item\tEggs", "Item\tSalt" }));
    // Taking Butter off the staples moves it from the "Check at home" group to the end of the "New
    // to this shop" group.
    QVERIFY(StapleMenu::setStaple("Butter", false));
    // Rows 0–5 are now the ordered items, so the heading is row 6 and Butter is rows 7 and 8.
    QCOMPARE(shownRows().mid(6),
        (Rows {
            { "New to this shop", "", "" }, { "Butter", "113.40", "gram" }, { "Butter", "2.33", "Tbs" } }));
    // Tooltips follow their rows to the new indexes: Milk at 1 and the combined Butter at 8, while
    // the plain Butter at 7 has none.
    QCOMPARE(toolTipOf(1), QString("2.0 cup + 250.00 ml"));
    QCOMPARE(toolTipOf(8), QString("2.00 Tbs + 1.00 tsp"));
    QVERIFY(toolTipOf(7).isEmpty());

    // Off: every unit on its own row again, in the shop's order.
    setCombine(false);
    // Unticked, the 13 rows are the merged rows again, still in the shop's order, with Butter's
    // three units last.
    QCOMPARE(window()->shoppingModel()->columnTexts(0),
        (QStringList { "Sugar", "Milk", "Milk", "Flour", "Flour", "Flour", "Eggs", "Eggs", "Salt",
            "New to this shop", "Butter", "Butter", "Butter" }));
    QCOMPARE(window()->shoppingModel()->columnTexts(2).mid(10), (QStringList { "gram", "Tbs", "tsp" }));
    QVERIFY(m_env->messages().messages().isEmpty());
}

void TestShoppingListWindow::combineUnitsIsRemembered()
{
    startBakery();
    prepare({ "Bread", "Cake" });
    // Preparing the list does not create the options file; only changing the tick writes it.
    QVERIFY(!m_env->exists("vorello-ListOptions.txt"));
    setCombine(true);
    // A new file has a header line and one option line, each ending in "\n".
    QCOMPARE(m_env->readFile("vorello-ListOptions.txt"),
        QByteArray("Vorello List Options\nOption\tCombineUnits\n"));

    // Lines of a newer Vorello, and the option twice over, as another copy might leave it.
    const QByteArray unknown = "Columns\tPortion  Unit \nremember this\n";
    // Unknown lines and a repeated option line, to check that reading accepts them and that
    // writing keeps the unknown ones.
    m_env->writeFile("vorello-ListOptions.txt",
        "Vorello List Options\nOption\tCombineUnits\n" + unknown + "Option\tCombineUnits\n");
    // The new app reads the file afresh from the same folder.
    restart();
    prepare({ "Bread", "Cake" });
    QVERIFY(window()->findChild<QCheckBox*>("CombineUnits")->isChecked());
    // From Bread and Cake, the 10 merged rows combine into these 8.
    QCOMPARE(window()->shoppingModel()->columnTexts(0),
        (QStringList { "Butter", "Butter", "Eggs", "Flour", "Flour", "Milk", "Salt", "Sugar" }));

    // Off: every line of the option goes, the rest stays as it was.
    setCombine(false);
    // Both option lines are removed; the unknown lines stay unchanged and in place.
    QCOMPARE(m_env->readFile("vorello-ListOptions.txt"), "Vorello List Options\n" + unknown);
    // The merged Bread and Cake list has 10 rows.
    QCOMPARE(shownRows().size(), 10);
    window()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Reprepared after the close, the list reads the option file again and starts unticked.
    prepare({ "Bread", "Cake" });
    QVERIFY(!window()->findChild<QCheckBox*>("CombineUnits")->isChecked());
    QVERIFY(m_env->messages().messages().isEmpty());
}

void TestShoppingListWindow::combineUnitsKeepsLineEnds_data()
{
    // The file as another program wrote it, the tick set, and the file after.
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<bool>("on");
    QTest::addColumn<QByteArray>("after");
    // Removing the option keeps CRLF endings on every remaining line.
    QTest::newRow("CRLF, ticked off")
        << QByteArray("Vorello List Options\r\nColumns\tPortion\r\n"
                      "Option\tCombineUnits\r\nremember this\r\n")
        << false << QByteArray("Vorello List Options\r\nColumns\tPortion\r\nremember this\r\n");
    // An added option line takes the CRLF the file already uses.
    QTest::newRow("CRLF, ticked on: the new line ends as the others")
        << QByteArray("Vorello List Options\r\nColumns\tPortion\r\n") << true
        << QByteArray("Vorello List Options\r\nColumns\tPortion\r\nOption\tCombineUnits\r\n");
    // Files using a lone CR as the line end keep it.
    QTest::newRow("lone CR") << QByteArray("Vorello List Options\rOption\tCombineUnits\rkeep\r") << false
                             << QByteArray("Vorello List Options\rkeep\r");
    // Here the unended last line gets "\n", and the added line ends in "\n" like the header, not
    // in the "\r\n" of the line before it.
    QTest::newRow("mixed, the last line without an end")
        << QByteArray("Vorello List Options\nColumns\tPortion\r\nkeep") << true
        << QByteArray("Vorello List Options\nColumns\tPortion\r\nkeep\nOption\tCombineUnits\n");
    // Removing a line does not add an end to an unended last line.
    QTest::newRow("the last line without an end stays so")
        << QByteArray("Vorello List Options\r\nOption\tCombineUnits\r\nkeep") << false
        << QByteArray("Vorello List Options\r\nkeep");
}

void TestShoppingListWindow::combineUnitsKeepsLineEnds()
{
    QFETCH(QByteArray, before);
    QFETCH(bool, on);
    QFETCH(QByteArray, after);
    startBakery();
    // The file is written before the list is prepared, so the window starts from it.
    m_env->writeFile("vorello-ListOptions.txt", before);
    prepare({ "Bread", "Cake" });
    // Each row's starting tick is the opposite of `on`, taken from the option line in `before`.
    QCOMPARE(window()->findChild<QCheckBox*>("CombineUnits")->isChecked(), !on);
    setCombine(on);
    // The file is compared byte for byte, so line ends count.
    QCOMPARE(m_env->readFile("vorello-ListOptions.txt"), after);
    QVERIFY(m_env->messages().messages().isEmpty());
}

void TestShoppingListWindow::combineUnitsFileNotOurs_data()
{
    QTest::addColumn<bool>("folder");
    QTest::addColumn<QString>("reason");
    // Header text that differs from the expected list options header.
    QTest::newRow("another header") << false << "not a file Vorello wrote";
    // A directory in the place of the options file.
    QTest::newRow("a folder") << true << "folder";
}

// A file the list cannot read or did not write: the tick starts off, works for the window and
// leaves the file alone; the user is told once.
void TestShoppingListWindow::combineUnitsFileNotOurs()
{
    QFETCH(bool, folder);
    QFETCH(QString, reason);
    startBakery();
    // The option line is there, but under an unexpected header, so it must not switch the tick on.
    const QByteArray content = "Vorello Options\nOption\tCombineUnits\n";
    // A directory with the file's name makes the file impossible to read or write as a file.
    if (folder)
        QVERIFY(QDir(m_env->dataPath()).mkdir("vorello-ListOptions.txt"));
    else
        m_env->writeFile("vorello-ListOptions.txt", content);
    prepare({ "Bread", "Cake" });
    // Exactly one message, naming the file and giving the reason for this row.
    QCOMPARE(m_env->messages().messages().size(), 1);
    QVERIFY(m_env->messages().messages().first().contains("vorello-ListOptions.txt"));
    QVERIFY2(m_env->messages().messages().first().contains(reason),
        qPrintable(m_env->messages().messages().first()));

    setCombine(true);
    // The tick still changes the list: 8 rows combined, 10 merged.
    QCOMPARE(shownRows().size(), 8);
    setCombine(false);
    QCOMPARE(shownRows().size(), 10);
    setCombine(true);
    // The toggles left the file or directory exactly as it was.
    if (folder)
        QVERIFY(QFileInfo(m_env->filePath("vorello-ListOptions.txt")).isDir());
    else
        QCOMPARE(m_env->readFile("vorello-ListOptions.txt"), content);
    // Toggling adds no further message; the user was told once.
    QCOMPARE(m_env->messages().messages().size(), 1);
}

// Creates the application object the widgets need and runs every private slot as a test.
QTEST_MAIN(TestShoppingListWindow)
#include "tst_shoppinglistwindow.moc"
