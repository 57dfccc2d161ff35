/*
 * Drives the real main window in the find bar's Have mode and checks how the menu items are ranked
 * by what they lack. init writes a catalogue of two categories holding Beef Stew, Pancakes, Toast
 * and Ghost, an item file for each but Ghost, and a staples file naming Salt. Each test calls
 * startInHaveMode to start the app and switch the bar's mode, then add to enter ingredients
 * through the bar's controls. shown and toolTip read the view's row model, and fileText reads the
 * have-list file from the test's data folder. The tests compare ranked rows, tooltips, the file's
 * text and the app's messages, also after other programs rewrite files.
 */
#include "AppFixture.h"
#include "app/App.h"
#include "catalogue/CatalogueFind.h"
#include "catalogue/FindBar.h"
#include "catalogue/HaveList.h"
#include "catalogue/MenuChoices.h"
#include "plan/Staples.h"
#include "platform/RowTableModel.h"
#include "platform/RowTableView.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSaveFile>
#include <QtTest>

using Have = QVector<QStringList>; // ingredient, amount, unit

// The find bar's "Have" mode on the real window: the items ranked by what they lack of what the
// user has, the list of what the user has kept in its file, and item files changed meanwhile.
class TestHaveMode : public QObject, protected AppFixture
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void ranksByWhatIsMissing_data();
    void ranksByWhatIsMissing();
    void listIsRememberedInItsFile();
    void changedItemFileIsRankedAgain();
    void foreignFileIsLeftAlone();

private:
    MenuChoices* startInHaveMode();
    void add(
        MenuChoices* main, const QString& ingredient, const QString& amount = {}, const QString& unit = {});
    QStringList shown(MenuChoices* main) const;
    QString toolTip(MenuChoices* main, const QString& row) const;
    QString fileText() const;
};

void TestHaveMode::init()
{
    setUpApp();
    m_env->writeLines("vorello-MealChoices.plist",
        { "Meal Choices", "* Mains", "Beef Stew", "Pancakes", "* Sides", "Toast", "Ghost" });
    m_env->writeLines("vorello-Beef Stew.plist", { "Beef Stew\t4", "Beef\t750\tgram", "Salt\t1\ttsp" });
    m_env->writeLines("vorello-Pancakes.plist", { "Pancakes\t2", "Flour\t1\tcup", "Milk\t1\tcup" });
    m_env->writeLines("vorello-Toast.plist", { "Toast\t1", "Bread\t2\tslice" });
    // Written under the name Staples::file() gives, so the app reads it; Salt is then never
    // missing from Beef Stew.
    m_env->writeLines(Staples::file().fileName(), { "Vorello Staples", "Staple\tSalt" });
}

void TestHaveMode::cleanup()
{
    tearDownApp();
}

MenuChoices* TestHaveMode::startInHaveMode()
{
    m_app->start();
    auto* main = m_app->windows().existing<MenuChoices>();
    // QVERIFY and QTRY_VERIFY return from the enclosing function, so they sit in a void lambda
    // while this method returns the window.
    [&] {
        QVERIFY(QTest::qWaitForWindowExposed(main));
        QTRY_VERIFY(m_app->startUpDone());
        main->menuBar()->findChild<QAction*>("FindMenuItems")->trigger();
        auto* modes = main->find()->bar()->findChild<QComboBox*>("FindMode");
        QVERIFY(modes && modes->isVisible());
        // The bar is as high as what it shows, in either mode; the list keeps the rest.
        FindBar* bar = main->find()->bar();
        // Before the switch, the bar is exactly as high as its size hint.
        QCOMPARE(bar->height(), bar->sizeHint().height());
        QCOMPARE(modes->itemText(1), QString("Have"));
        // Index 1 of the FindMode combo is the Have mode, as the line above checks.
        modes->setCurrentIndex(1);
        QVERIFY(main->findChild<QComboBox*>("HaveIngredient")->isVisible());
        // Waited for, since the bar's new height may be applied only after pending events.
        QTRY_COMPARE(bar->height(), bar->sizeHint().height());
        // The Have controls must leave most of the height to the list, so the bar stays under a
        // third of the list's height.
        QVERIFY(bar->height() < main->MenuItemChoices()->height() / 3);
        // Waits until the find reports its index current before any test reads the rows.
        QTRY_VERIFY(main->find()->isIndexCurrent());
    }();
    return main;
}

void TestHaveMode::add(
    MenuChoices* main, const QString& ingredient, const QString& amount, const QString& unit)
{
    auto* name = main->findChild<QComboBox*>("HaveIngredient");
    // Both fields are cleared first, so a value from the previous entry doesn't run into the new
    // one.
    name->lineEdit()->clear();
    QTest::keyClicks(name->lineEdit(), ingredient);
    auto* amountField = main->findChild<QLineEdit*>("HaveAmount");
    amountField->clear();
    QTest::keyClicks(amountField, amount);
    auto* units = main->findChild<QComboBox*>("HaveUnit");
    // No unit picks the combo's first entry. A unit the combo lacks gives findText's -1, which
    // leaves no entry selected.
    units->setCurrentIndex(unit.isEmpty() ? 0 : units->findText(unit));
    QTest::mouseClick(main->findChild<QPushButton*>("HaveAdd"), Qt::LeftButton);
}

QStringList TestHaveMode::shown(MenuChoices* main) const
{
    QStringList rows;
    const RowTableModel* model = main->MenuItemChoices()->rowModel();
    // Rows come in the view's order, so the list reads as ranked.
    for (int row = 0; row < model->rowCount(); ++row)
        rows.append(model->cell(row, 0));
    return rows;
}

QString TestHaveMode::toolTip(MenuChoices* main, const QString& row) const
{
    const RowTableModel* model = main->MenuItemChoices()->rowModel();
    // A row not shown gives indexOf -1, which makes an invalid index and so an empty tooltip.
    return model->index(int(shown(main).indexOf(row)), 0).data(Qt::ToolTipRole).toString();
}

QString TestHaveMode::fileText() const
{
    QFile file(m_env->filePath(HaveList::file().fileName()));
    // A missing file reads as an empty string.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void TestHaveMode::ranksByWhatIsMissing_data()
{
    QTest::addColumn<Have>("have");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("tipped");
    QTest::addColumn<QString>("tooltip");

    // Salt is a staple; Ghost has no file and comes last.
    QTest::newRow("nothing at hand") << Have {} << QStringList { "Beef Stew", "Toast", "Pancakes", "Ghost" }
                                     << "Pancakes"
                                     << "Missing:\nFlour\nMilk";
    // .5 kg is 500 gram, short of 750. Beef Stew and Toast still lack one each and Pancakes lacks
    // two, so equal items keep catalogue order.
    QTest::newRow("beef below what the stew needs, in kg")
        << Have { { "Beef", ".5", "kg" } } << QStringList { "Beef Stew", "Toast", "Pancakes", "Ghost" }
        << "Beef Stew"
        << "Missing:\nBeef: 750.00 gram needed, .5 kg at hand";
    // .75 kg equals the 750 gram needed, and the lower-case beef still matches.
    QTest::newRow("beef at what it needs")
        << Have { { "beef", ".75", "kg" } } << QStringList { "Beef Stew", "Toast", "Pancakes", "Ghost" }
        << "Beef Stew"
        << "Nothing missing.";
    // 2 lb is about 907 gram, over the 750 needed.
    QTest::newRow("beef above, in lb")
        << Have { { "Beef", "2", "lb" } } << QStringList { "Beef Stew", "Toast", "Pancakes", "Ghost" }
        << "Beef Stew"
        << "Nothing missing.";
    // Flour and milk with no amount count as there, so Pancakes lacks nothing and comes first;
    // Beef Stew and Toast each lack one.
    QTest::newRow("without amounts: there")
        << Have { { "Flour", "", "" }, { "Milk", "", "" } }
        << QStringList { "Pancakes", "Beef Stew", "Toast", "Ghost" } << "Pancakes"
        << "Nothing missing.";
    // 15 Tbs is one short of the 16 in a cup. So Beef Stew, Pancakes and Toast each lack one and
    // stay in catalogue order.
    QTest::newRow("milk short in Tbs")
        << Have { { "Flour", "", "" }, { "Milk", "15", "Tbs" } }
        << QStringList { "Beef Stew", "Pancakes", "Toast", "Ghost" } << "Pancakes"
        << "Missing:\nMilk: 1.00 cup needed, 15 Tbs at hand";
    // A cup can't be set against gram, so the milk counts as there and Pancakes lacks nothing; the
    // tooltip lists the milk under its own heading.
    QTest::newRow("milk as a mass is not compared")
        << Have { { "Flour", "", "" }, { "Milk", "100", "gram" } }
        << QStringList { "Pancakes", "Beef Stew", "Toast", "Ghost" } << "Pancakes"
        << "Nothing missing.\nNot compared (units of another kind), counted as there:\n"
           "Milk: 1.00 cup, 100 gram at hand";
}

void TestHaveMode::ranksByWhatIsMissing()
{
    QFETCH(Have, have);
    MenuChoices* main = startInHaveMode();
    // Before anything is added, the rows follow the catalogue, items only.
    QCOMPARE(shown(main), (QStringList { "Beef Stew", "Toast", "Pancakes", "Ghost" }));
    for (const QStringList& entry : have)
        add(main, entry.at(0), entry.at(1), entry.at(2));
    QTEST(shown(main), "rows");
    QFETCH(QString, tipped);
    QTEST(toolTip(main, tipped), "tooltip");
    // Ranking reorders but hides nothing, so all four items stay counted.
    QCOMPARE(main->find()->bar()->count(), QString("4 of 4"));
}

void TestHaveMode::listIsRememberedInItsFile()
{
    // Written before start, so the list is loaded from the file: Flour with no amount, and Milk at
    // 1 cup.
    m_env->writeLines(HaveList::file().fileName(), { "Vorello Have", "Have\tFlour", "Have\tMilk\t1\tcup" });
    MenuChoices* main = startInHaveMode();
    // Pancakes lacks nothing and is the only item ready, which the status label reports.
    QCOMPARE(shown(main), (QStringList { "Pancakes", "Beef Stew", "Toast", "Ghost" }));
    auto* entries = main->findChild<QComboBox*>("HaveEntries");
    QCOMPARE(entries->count(), 2);
    // The entry at index 1 shows Milk with its amount and unit.
    QCOMPARE(entries->itemText(1), QString("Milk (1 cup)"));
    QCOMPARE(main->findChild<QLabel*>("HaveStatus")->text(), QString("1 ready to cook"));

    // A new amount for one the list has changes its line; Remove takes the one shown away.
    add(main, "milk", ".5", "cup");
    add(main, "Bread", "2", "slice");
    QCOMPARE(fileText(), QString("Vorello Have\nHave\tFlour\nHave\tMilk\t.5\tcup\nHave\tBread\t2\tslice\n"));
    // Toast now lacks nothing. Beef Stew lacks beef, and Pancakes lacks milk, since .5 cup is
    // under 1; Beef Stew comes first of those two by catalogue order.
    QCOMPARE(shown(main), (QStringList { "Toast", "Beef Stew", "Pancakes", "Ghost" }));
    // The commands take the rows as ranked.
    main->MenuItemChoices()->selectOnly(2);
    // Row 2 of the ranked view is Pancakes.
    QCOMPARE(main->selectedMenuItems(), QStringList { "Pancakes" });
    entries->setCurrentIndex(0);
    // Index 0 is Flour, so Remove drops the Flour line.
    QTest::mouseClick(main->findChild<QPushButton*>("HaveRemove"), Qt::LeftButton);
    QCOMPARE(fileText(), QString("Vorello Have\nHave\tMilk\t.5\tcup\nHave\tBread\t2\tslice\n"));

    // The whole list comes back on closing the bar; the file stays for the next time.
    QTest::mouseClick(main->find()->bar()->findChild<QPushButton*>("FindClose"), Qt::LeftButton);
    // Six rows: the two category rows and the four items.
    QCOMPARE(shown(main).size(), 6);
    QVERIFY(fileText().contains("Bread"));
}

void TestHaveMode::changedItemFileIsRankedAgain()
{
    MenuChoices* main = startInHaveMode();
    // Bread with no amount covers Toast, which moves to the top.
    add(main, "Bread");
    QCOMPARE(shown(main), (QStringList { "Toast", "Beef Stew", "Pancakes", "Ghost" }));
    // Another program saves Toast with butter, and gives Ghost a file.
    QSaveFile toast(m_env->filePath("vorello-Toast.plist"));
    QVERIFY(toast.open(QIODevice::WriteOnly));
    toast.write("Toast\t1\nBread\t2\tslice\nButter\t1\tTbs\nJam\t1\tTbs\n");
    QVERIFY(toast.commit());
    m_env->writeLines("vorello-Ghost.plist", { "Ghost\t1", "Bread\t1\tslice" });
    // Ghost now needs only bread, which is at hand, so it leads. Toast lacks Butter and Jam, two
    // like Pancakes, and follows Pancakes by catalogue order. QTRY waits for the window to notice
    // the change.
    QTRY_COMPARE(shown(main), (QStringList { "Ghost", "Beef Stew", "Pancakes", "Toast" }));
    QCOMPARE(toolTip(main, "Toast"), QString("Missing:\nButter\nJam"));

    // Another program adds to the have-list.
    QSaveFile have(m_env->filePath(HaveList::file().fileName()));
    QVERIFY(have.open(QIODevice::WriteOnly));
    have.write("Vorello Have\nHave\tBread\nHave\tButter\nHave\tJam\t1\tTbs\n");
    QVERIFY(have.commit());
    // Bread, Butter and Jam leave both Toast and Ghost lacking nothing, with Toast first by
    // catalogue order; the entries box now holds three.
    QTRY_COMPARE(shown(main), (QStringList { "Toast", "Ghost", "Beef Stew", "Pancakes" }));
    QCOMPARE(main->findChild<QComboBox*>("HaveEntries")->count(), 3);
}

void TestHaveMode::foreignFileIsLeftAlone()
{
    // The first line is not the header the app expects, so the file is treated as foreign.
    const QStringList foreign { "Things in the fridge", "Have\tBeef" };
    m_env->writeLines(HaveList::file().fileName(), foreign);
    MenuChoices* main = startInHaveMode();
    QCOMPARE(m_env->messages().messages().size(), 1);
    // There is exactly one message, and it names the file.
    QVERIFY(m_env->messages().messages().first().contains(HaveList::file().fileName()));
    QTest::keyClicks(main->findChild<QComboBox*>("HaveIngredient")->lineEdit(), "Milk");
    // Add stays disabled even with a name typed, so nothing can reach the file.
    QVERIFY(!main->findChild<QPushButton*>("HaveAdd")->isEnabled());
    QCOMPARE(fileText(), foreign.join('\n') + '\n');
    // The rows rank as with nothing at hand, so the file's Beef line is not used.
    QCOMPARE(shown(main), (QStringList { "Beef Stew", "Toast", "Pancakes", "Ghost" }));
}

// A full application, since the test shows windows.
QTEST_MAIN(TestHaveMode)
#include "tst_havemode.moc"
