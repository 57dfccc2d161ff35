/*
 * Checks that RowTableView shows quantities whole, shows names that are cut short in a tooltip,
 * keeps catalogue rows readable under a dark palette, and re-measures a whole column after its
 * rows change. init and cleanup wrap every test in setUpApp and tearDownApp. planAndList writes a
 * menu item and a catalogue, starts the app, and walks from the catalogue to the plan window and
 * then to the shopping list. The column test runs without the app: it builds two views over
 * RowTableModel and compares a changed view with one built fresh.
 */
#include "AppFixture.h"
#include "app/App.h"
#include "catalogue/MenuChoices.h"
#include "plan/ActivityMenu.h"
#include "plan/ShList.h"
#include "platform/RowTableModel.h"
#include "platform/RowTableView.h"
#include "shell/Module1.h"
#include "storage/MenuItemFile.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolTip>
#include <QtTest>
#include <memory>

// What the lists show: numbers whole, names cut short whole in their tooltips, and rows
// readable whatever the theme.
class TestNothingHidden : public QObject, protected AppFixture
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void quantitiesShownWhole_data();
    void quantitiesShownWhole();
    void catalogueRowsReadableUnderDarkTheme();
    void wholeColumnFollowsRowsAddedAndTakenOut_data();
    void wholeColumnFollowsRowsAddedAndTakenOut();

private:
    // Returns the plan's ingredient view for "ActivityMenu", otherwise the shopping list's view,
    // or null when no ShList window opened.
    RowTableView* planAndList(const QString& window);
};

void TestNothingHidden::init()
{
    setUpApp();
}

void TestNothingHidden::cleanup()
{
    tearDownApp();
}

namespace {

// Too long for column 0 at any width the view gives it, which the test asserts before checking the
// tooltip.
const QString LongName = QStringLiteral("Very finely chopped sun-dried tomatoes preserved in extra virgin "
                                        "olive oil with basil, garlic and oregano");

// The room a cell needs to show its text whole.
int roomFor(const RowTableView* view, const QString& text)
{
    // Focus-frame margin plus one pixel, added on both sides of the text's advance.
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    return view->fontMetrics().horizontalAdvance(text) + 2 * margin;
}

QString toolTipAt(RowTableView* view, int row, int column)
{
    // Hides any earlier tooltip and waits until it is gone, so a tooltip seen afterwards comes
    // from this event; if the old one stays, the returned text makes the comparison fail.
    QToolTip::hideText();
    if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }))
        return QStringLiteral("(an earlier tooltip stayed)");
    const QPoint pos = view->visualRect(view->model()->index(row, column)).center();
    // A ToolTip help event at the cell's centre, sent to the viewport the way hovering sends it;
    // an empty string means no tooltip appeared.
    QHelpEvent event(QEvent::ToolTip, pos, view->viewport()->mapToGlobal(pos));
    QApplication::sendEvent(view->viewport(), &event);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

} // namespace

RowTableView* TestNothingHidden::planAndList(const QString& window)
{
    // Salt's 99999999 becomes the twelve-digit quantity checked later; Pepper is a short name that
    // fits, for the no-tooltip case.
    m_env->writeLines(MenuItemFile::fileName("Feast"),
        { "Feast\t1", "Salt\t99999999\tcup", LongName + "\t2\tcup", "Pepper\t1\ttsp" });
    m_env->writeLines("vorello-MealChoices.plist", { "Meal Choices", "Feast" });
    m_app->start();
    auto* main = m_app->windows().existing<MenuChoices>();
    main->MenuItemChoices()->selectOnly(0);
    Module1::NP = "9999";
    main->ShowMenuItemAndIngredients();
    auto* plan = m_app->windows().showWindow<ActivityMenu>();
    if (window == "ActivityMenu")
        return plan->ExtendedIngredients();
    plan->ActivityDescription()->setText("Banquet");
    // A description is entered before the click; the view is then read from whatever ShList window
    // the click opened.
    QTest::mouseClick(plan->findChild<QPushButton*>("PrepareShList"), Qt::LeftButton);
    ShList* list = m_app->windows().existing<ShList>();
    return list ? list->ShoppingList() : nullptr;
}

void TestNothingHidden::quantitiesShownWhole_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("plan") << "ActivityMenu";
    QTest::newRow("shopping list") << "ShList";
}

void TestNothingHidden::quantitiesShownWhole()
{
    QFETCH(QString, window);
    RowTableView* view = planAndList(window);
    QVERIFY(view);
    // Column widths are only final once the window is laid out and exposed.
    QVERIFY(QTest::qWaitForWindowExposed(view->window()));
    const RowTableModel* model = view->rowModel();

    // Rows are found by name, so nothing depends on the order the list sorts them into.
    int saltRow = -1, longRow = -1, pepperRow = -1;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QString name = model->cell(row, 0);
        if (name == "Salt")
            saltRow = row;
        else if (name == LongName)
            longRow = row;
        else if (name == "Pepper")
            pepperRow = row;
    }
    QVERIFY(saltRow >= 0 && longRow >= 0 && pepperRow >= 0);
    // 99999999 x 9999 persons: a twelve-digit whole number, all of it on screen.
    QCOMPARE(model->cell(saltRow, 1), QStringLiteral("999899990001"));
    QVERIFY2(view->columnWidth(1) >= roomFor(view, model->cell(saltRow, 1)),
        qPrintable(QString("column %1 px wide").arg(view->columnWidth(1))));
    // The quantity column takes its room from the names, not from the units.
    QVERIFY(view->columnWidth(2) >= roomFor(view, "cup"));
    // All three columns fit in the viewport together, so the wide quantity column cannot push the
    // units out of sight.
    QVERIFY(view->columnWidth(0) + view->columnWidth(1) + view->columnWidth(2) <= view->viewport()->width());

    // A name cut short shows whole in its tooltip; one shown whole has none.
    QVERIFY(view->columnWidth(0) < roomFor(view, LongName));
    QCOMPARE(toolTipAt(view, longRow, 0), LongName);
    QCOMPARE(toolTipAt(view, pepperRow, 0), QString());
}

void TestNothingHidden::catalogueRowsReadableUnderDarkTheme()
{
    // Saved and restored right after the grab, because cleanup does not reset the application
    // palette.
    const QPalette original = QApplication::palette();
    QPalette dark;
    for (QPalette::ColorRole role :
        { QPalette::Window, QPalette::Base, QPalette::AlternateBase, QPalette::Button })
        dark.setColor(role, QColor(30, 30, 30));
    for (QPalette::ColorRole role : { QPalette::WindowText, QPalette::Text, QPalette::ButtonText })
        dark.setColor(role, QColor(235, 235, 235));
    QApplication::setPalette(dark);

    m_env->writeLines(
        "vorello-MealChoices.plist", { "Meal Choices", "* Soups and Stews", "Minestrone Genovese" });
    m_app->start();
    auto* main = m_app->windows().existing<MenuChoices>();
    RowTableView* list = main->MenuItemChoices();
    QVERIFY(QTest::qWaitForWindowExposed(main));
    // With no selected or current row, each row is painted in its plain colours rather than the
    // highlight.
    list->clearSelection();
    list->setCurrentIndex(QModelIndex());
    const QImage image = list->viewport()->grab().toImage();
    QApplication::setPalette(original);

    for (int row = 0; row < 2; ++row) {
        // Inside the row, clear of the grid lines: its fill and its darkest pixel, the text.
        const QRect rect = list->visualRect(list->model()->index(row, 0)).adjusted(3, 3, -3, -3);
        const QColor fill = image.pixelColor(rect.right() - 2, rect.center().y());
        int darkest = 255;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                darkest = qMin(darkest, qGray(image.pixel(x, y)));
        // Under the dark palette the rows must still have a light fill (grey above 140) and dark
        // text (darkest pixel below 80).
        QVERIFY2(qGray(fill.rgb()) > 140, qPrintable(QString("row %1 fill %2").arg(row).arg(fill.name())));
        QVERIFY2(
            darkest < 80, qPrintable(QString("row %1: no dark text, darkest grey %2").arg(row).arg(darkest)));
    }
}

void TestNothingHidden::wholeColumnFollowsRowsAddedAndTakenOut_data()
{
    // Rows 0-4 hold 1, 22, 4444.., 4444.., 333.. in the whole column, the last three wider
    // than the column's share.
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("count");
    QTest::newRow("narrower row out") << "remove" << 1 << 1;
    QTest::newRow("one of two widest out") << "remove" << 2 << 1;
    QTest::newRow("both widest out") << "remove" << 2 << 2;
    QTest::newRow("all out") << "remove" << 0 << 5;
    QTest::newRow("wider row in") << "insert" << 1 << 1;
    QTest::newRow("rows replaced") << "reset" << 0 << 0;
}

void TestNothingHidden::wholeColumnFollowsRowsAddedAndTakenOut()
{
    QFETCH(QString, change);
    QFETCH(int, row);
    QFETCH(int, count);
    // Columns take 90% and 10% of a 400 px view, so column 1's share is 40 px; marking it whole
    // lets its numbers widen it.
    auto makeView = [](RowTableModel* model) {
        auto* view = new RowTableView;
        view->setRowModel(model);
        view->setColumnPercents({ 90, 10 });
        view->setWholeColumns({ 1 });
        view->resize(400, 300);
        return view;
    };
    RowTableModel model(2);
    for (const char* quantity : { "1", "22", "444444444444444", "444444444444444", "3333333333333" })
        model.appendRow({ "Name", QString::fromLatin1(quantity) });
    std::unique_ptr<RowTableView> view(makeView(&model));
    const int before = view->columnWidth(1);
    // The 15-digit numbers have already pushed column 1 past its 40 px share.
    QVERIFY(before > 400 / 10);

    if (change == "remove")
        model.removeRowRange(row, count);
    else if (change == "insert")
        model.insertRowAt(row, { "Name", "55555555555555555555555555" });
    else
        model.setRows({ { "Name", "7" } });

    // What a view measuring the same rows from scratch gives.
    RowTableModel same(2);
    same.setRows(model.rows());
    std::unique_ptr<RowTableView> fresh(makeView(&same));
    QCOMPARE(view->columnWidth(1), fresh->columnWidth(1));
    QCOMPARE(view->columnWidth(0), fresh->columnWidth(0));
    // Removing rows 2 and 3 takes out both 15-digit numbers, leaving the 13-digit one as widest,
    // so the column must shrink.
    if (change == "remove" && count == 2)
        QVERIFY(view->columnWidth(1) < before);
}

QTEST_MAIN(TestNothingHidden)
#include "tst_nothinghidden.moc"
