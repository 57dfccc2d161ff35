/*
 * Runs the app's real windows offscreen, with a set clock, a file area and recorded message boxes
 * from AppFixture. It checks the planned-meals features: putting a plan on a date from the plan
 * window, marking and listing planned days in the calendar, and moving, removing and opening a
 * meal. It also covers building one shopping list from a range of days, following changes made to
 * the plans file by another program, exporting the meals, and leaving a plans file with a foreign
 * heading untouched. Each test seeds vorello-Plans.txt and menu item files before start(), then
 * acts through buttons, menu actions and date dialogs found by object name. init and cleanup give
 * every test a fresh app.
 */
#include "AppFixture.h"
#include "app/App.h"
#include "calendar/Calendar.h"
#include "calendar/PlannedMeals.h"
#include "calendar/PlansCalendarExport.h"
#include "catalogue/MenuChoices.h"
#include "plan/ActivityMenu.h"
#include "plan/PlanRows.h"
#include "plan/PlannedShoppingList.h"
#include "plan/ShList.h"
#include "platform/DateDialog.h"
#include "platform/RowTableModel.h"
#include "storage/MenuItemFile.h"

#include <QAction>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

using Rows = QVector<QStringList>;

// Meals put on the calendar from the plan window, shown, moved, removed and opened in the
// calendar, and one shopping list for several days; driven offscreen on the real windows.
class TestCalendarPlans : public QObject, protected AppFixture
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void putOnCalendar_data();
    void putOnCalendar();
    void daysWithMealsAreMarkedAndListed();
    void moveAndRemove_data();
    void moveAndRemove();
    void openPlanScalesFromTheItemFiles();
    void shoppingListForDays();
    void outsideChangeIsShown();
    void exportPlannedMeals();
    void unreadablePlansAreToldAndLeftAlone();

private:
    MenuChoices* start();
    void writeItem(const QString& name, const QString& feeds, const QStringList& ingredients);
    void writePlans(const QStringList& lines);
    QStringList plansLines() const { return m_env->readLines("vorello-Plans.txt"); }
    void click(QWidget* window, const char* button);
    void choose(QMainWindow* window, const char* itemName);
    DateDialog* dateDialog(QWidget* owner) const;
    Calendar* openCalendar();
    QToolButton* dayCell(Calendar* calendar, int day) const;
    QStringList listedMeals(Calendar* calendar) const;
    void chooseMeal(Calendar* calendar, const QString& name);
    ActivityMenu* plan() const { return m_app->windows().existing<ActivityMenu>(); }
};

namespace {
// A Thursday that init sets as the program's current day, so default dialog dates and the first
// listed day are known in advance.
const QDate Today(2026, 12, 10);
} // namespace

void TestCalendarPlans::init()
{
    setUpApp();
    m_env->clock().current = QDateTime(Today, QTime(9, 30));
}

void TestCalendarPlans::cleanup()
{
    tearDownApp();
}

MenuChoices* TestCalendarPlans::start()
{
    // Each start writes a meal choices file naming Soup and Stew, then returns the main window.
    m_env->writeLines("vorello-MealChoices.plist", { "Meal Choices", "Soup", "Stew" });
    m_app->start();
    return m_app->windows().existing<MenuChoices>();
}

void TestCalendarPlans::writeItem(const QString& name, const QString& feeds, const QStringList& ingredients)
{
    // An item file's first line is the name and the number it feeds, tab-separated, followed by
    // ingredient lines of name, amount and unit.
    m_env->writeLines(MenuItemFile::fileName(name), QStringList { name + '\t' + feeds } + ingredients);
}

void TestCalendarPlans::writePlans(const QStringList& lines)
{
    // Adds the "Vorello Plans" heading that marks the file as the program's own. writePlans({})
    // therefore leaves a file holding only the heading.
    m_env->writeLines("vorello-Plans.txt", QStringList { "Vorello Plans" } + lines);
}

void TestCalendarPlans::click(QWidget* window, const char* button)
{
    auto* pushButton = window->findChild<QPushButton*>(QLatin1String(button));
    QVERIFY2(pushButton, button);
    QTest::mouseClick(pushButton, Qt::LeftButton);
}

void TestCalendarPlans::choose(QMainWindow* window, const char* itemName)
{
    auto* item = window->menuBar()->findChild<QAction*>(itemName);
    QVERIFY2(item, itemName);
    item->trigger();
}

DateDialog* TestCalendarPlans::dateDialog(QWidget* owner) const
{
    DateDialog* dialog = owner->findChild<DateDialog*>();
    // Returns the dialog only while it is visible, so a null result after OK means the dialog
    // closed.
    return dialog && dialog->isVisible() ? dialog : nullptr;
}

Calendar* TestCalendarPlans::openCalendar()
{
    return m_app->windows().showWindow<Calendar>();
}

QToolButton* TestCalendarPlans::dayCell(Calendar* calendar, int day) const
{
    // Skips hidden cells and matches a cell by the day number it shows. Returns null when no
    // visible cell shows that day.
    for (int index = 0; index < 37; ++index) {
        QToolButton* cell = calendar->BevelButton1(index);
        if (!cell->isHidden() && cell->text() == QString::number(day))
            return cell;
    }
    return nullptr;
}

// Each meal of the list, then its item rows, as the user reads them.
QStringList TestCalendarPlans::listedMeals(Calendar* calendar) const
{
    QStringList rows;
    QTreeWidget* list = calendar->mealList();
    for (int meal = 0; meal < list->topLevelItemCount(); ++meal) {
        QTreeWidgetItem* row = list->topLevelItem(meal);
        rows << row->text(0);
        for (int item = 0; item < row->childCount(); ++item)
            rows << row->child(item)->text(0).trimmed();
    }
    return rows;
}

void TestCalendarPlans::chooseMeal(Calendar* calendar, const QString& name)
{
    // Without Qt::MatchRecursive, findItems searches only top-level rows, so only meal names
    // match, never item rows.
    const QList<QTreeWidgetItem*> found = calendar->mealList()->findItems(name, Qt::MatchExactly);
    QVERIFY2(!found.isEmpty(), qPrintable(name));
    calendar->mealList()->setCurrentItem(found.first());
}

void TestCalendarPlans::putOnCalendar_data()
{
    QTest::addColumn<QStringList>("before"); // the plans file, none when empty
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("typedName"); // asked for when the description is empty
    // The chosen index is queued with the message stub before the command runs, ready for the
    // question about an existing meal.
    QTest::addColumn<int>("answer"); // to "Replace" / "Keep Both" / "Cancel", -1: not asked
    QTest::addColumn<QStringList>("after");

    // Soup for 4 and Stew for 2 come from the two appendPlannedItems calls in the test, dated the
    // 14th.
    const QStringList soupAndStew { "2026-12-14\tSunday Lunch\tSoup\t4",
        "2026-12-14\tSunday Lunch\tStew\t2" };
    QTest::newRow("first meal makes the file") << QStringList() << "Sunday Lunch"
                                               << "" << -1 << (QStringList { "Vorello Plans" } + soupAndStew);
    // A description of only a space counts as blank, so the dialog adds a name field.
    QTest::newRow("no description: the name is asked")
        << QStringList() << " "
        << "Sunday Lunch" << -1 << (QStringList { "Vorello Plans" } + soupAndStew);
    // Holds a Sunday Lunch line on the same day, a line the program does not parse, and the same
    // name on another day.
    const QStringList earlier { "Vorello Plans", "2026-12-14\tSunday Lunch\tStew\t8", "odd line kept",
        "2026-12-15\tSunday Lunch\tSoup\t1" };
    // Replace drops only the old Sunday Lunch line of the 14th, keeping the odd line and the line
    // for the 15th. Here the new lines come right after the heading.
    QTest::newRow("replace") << earlier << "Sunday Lunch"
                             << "" << 0
                             << (QStringList { "Vorello Plans" } + soupAndStew
                                    + QStringList { "odd line kept", "2026-12-15\tSunday Lunch\tSoup\t1" });
    // Keep Both leaves every earlier line and appends the new ones at the end.
    QTest::newRow("keep both") << earlier << "Sunday Lunch"
                               << "" << 1 << (earlier + soupAndStew);
    QTest::newRow("cancel") << earlier << "Sunday Lunch"
                            << "" << 2 << earlier;
    // Not ours: told, and never written over.
    const QStringList foreign { "Another Program's Plans", "2026-12-14\tSunday Lunch\tSoup\t4" };
    // A file whose heading is not the program's own is neither asked about nor changed, and one
    // message names it.
    QTest::newRow("foreign file") << foreign << "Sunday Lunch"
                                  << "" << -1 << foreign;
}

void TestCalendarPlans::putOnCalendar()
{
    QFETCH(QStringList, before);
    QFETCH(QString, description);
    QFETCH(QString, typedName);
    QFETCH(int, answer);
    QFETCH(QStringList, after);
    if (!before.isEmpty())
        m_env->writeLines("vorello-Plans.txt", before);
    writeItem("Soup", "4", { "Leek\t3\tea" });
    start();
    auto* window = m_app->windows().get<ActivityMenu>();
    window->appendPlannedItems({ "Soup" }, "4");
    // Stew has no item file in this test.
    window->appendPlannedItems({ "Stew" }, "2"); // no file: planned all the same
    window->ActivityDescription()->setText(description);
    if (answer >= 0)
        m_env->messages().queueChoice(answer);

    choose(window, "FilePutOnCalendar");
    DateDialog* dialog = dateDialog(window);
    QVERIFY(dialog);
    QCOMPARE(dialog->windowModality(), Qt::ApplicationModal);
    QCOMPARE(dialog->dateField(0)->date(), Today); // today by the program's clock
    QCOMPARE(dialog->dateField(0)->calendarPopup(), true);
    // A name field exists only when the description is blank.
    QCOMPARE(dialog->textField() != nullptr, !typedName.isEmpty());
    dialog->dateField(0)->setDate(QDate(2026, 12, 14));
    if (dialog->textField()) {
        // An empty name is refused and the dialog stays.
        click(dialog, "OK");
        QCOMPARE(m_env->messages().texts(), QStringList { "Please give the meal a name." });
        QVERIFY(dateDialog(window));
        m_env->messages().clear();
        QTest::keyClicks(dialog->textField(), typedName);
    }
    click(dialog, "OK");
    // Waits until the dialog is no longer visible after OK, instead of requiring it to vanish at
    // once.
    QTRY_VERIFY(!dateDialog(window));

    if (after.isEmpty())
        QVERIFY(!m_env->exists("vorello-Plans.txt"));
    else
        QCOMPARE(plansLines(), after);
    QCOMPARE(m_env->messages().dialogs().size(), answer >= 0 ? 1 : 0);
    if (answer >= 0) {
        const MessageBoxes::Dialog& question = m_env->messages().dialogs().first();
        QCOMPARE(question.buttons, (QStringList { "Replace", "Keep Both", "Cancel" }));
        QVERIFY(question.text.contains("Sunday Lunch"));
    }
    // A non-empty plans file whose first line is not the heading counts as foreign and must
    // produce exactly one message naming the file.
    const bool foreign = !before.isEmpty() && before.first() != "Vorello Plans";
    QCOMPARE(m_env->messages().messages().size(), foreign ? 1 : 0);
    if (foreign)
        QVERIFY(m_env->messages().messages().first().contains("vorello-Plans.txt"));
    // A name typed in the dialog is written back into the plan window's description.
    if (!typedName.isEmpty())
        QCOMPARE(window->ActivityDescription()->text(), typedName);
}

void TestCalendarPlans::daysWithMealsAreMarkedAndListed()
{
    writeItem("Soup", "4", { "Leek\t3\tea" });
    // The 14th has three lines but only two meal names, Lunch and Dinner, so meals are counted by
    // name. The 10th's Supper uses Gone, which has no item file. The January line is for the
    // next-month check.
    writePlans({ "2026-12-14\tLunch\tSoup\t4", "2026-12-14\tDinner\tSoup\t2", "2026-12-14\tDinner\tStew\t2",
        "2026-12-10\tSupper\tGone\t3", "2027-01-05\tLunch\tSoup\t1" });
    start();
    Calendar* calendar = openCalendar();
    // With meals planned the calendar is 680 by 550. Without them it is 400 by 550, as later tests
    // check.
    QCOMPARE(calendar->size(), QSize(680, 550));

    // The grid says which days hold meals, to the eye and to assistive technology.
    QCOMPARE(dayCell(calendar, 14)->accessibleName(), QString("14, 2 meals planned"));
    QCOMPARE(dayCell(calendar, 10)->accessibleName(), QString("10, 1 meal planned"));
    QCOMPARE(dayCell(calendar, 13)->accessibleName(), QString("13"));
    QVERIFY(dayCell(calendar, 14)->font().bold());
    QVERIFY(!dayCell(calendar, 13)->font().bold());

    // Today's meals first; a menu item that no longer exists is shown as missing.
    QCOMPARE(
        calendar->findChild<QLabel*>("MealsDay")->text(), QString("Meals on Thursday 10 December 2026:"));
    QCOMPARE(listedMeals(calendar), (QStringList { "Supper", "Gone for 3 people (missing)" }));
    QTest::mouseClick(dayCell(calendar, 14), Qt::LeftButton);
    // Stew has no item file here, so it is marked missing while Soup is not.
    QCOMPARE(listedMeals(calendar),
        (QStringList {
            "Lunch", "Soup for 4 people", "Dinner", "Soup for 2 people", "Stew for 2 people (missing)" }));

    // Another month: its own marks, none left over from the month before.
    click(calendar, "PushButton1");
    QCOMPARE(dayCell(calendar, 5)->accessibleName(), QString("5, 1 meal planned"));
    QCOMPARE(dayCell(calendar, 14)->accessibleName(), QString("14"));
    QVERIFY(!dayCell(calendar, 14)->font().bold());
    QCOMPARE(listedMeals(calendar), QStringList());
    QVERIFY(m_env->messages().texts().isEmpty());
}

void TestCalendarPlans::moveAndRemove_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("confirmed");
    QTest::addColumn<QStringList>("after");

    // The two Lunch lines of the 14th, which stay only when the removal is not confirmed.
    const QStringList lunch { "2026-12-14\tLunch\tSoup\t4", "2026-12-14\tLunch\tStew\t2" };
    // Moving changes the dates of the Lunch lines where they stand, keeping the file's order.
    // Dinner stays on the 14th.
    QTest::newRow("move") << "MoveMeal" << true
                          << QStringList { "Vorello Plans", "2026-12-20\tLunch\tSoup\t4",
                                 "2026-12-20\tLunch\tStew\t2", "kept line", "2026-12-14\tDinner\tSoup\t2" };
    QTest::newRow("remove") << "RemoveMeal" << true
                            << QStringList { "Vorello Plans", "kept line", "2026-12-14\tDinner\tSoup\t2" };
    QTest::newRow("remove, not confirmed")
        << "RemoveMeal" << false
        << (QStringList { "Vorello Plans" } + lunch
               + QStringList { "kept line", "2026-12-14\tDinner\tSoup\t2" });
}

void TestCalendarPlans::moveAndRemove()
{
    QFETCH(QString, command);
    QFETCH(bool, confirmed);
    QFETCH(QStringList, after);
    writeItem("Soup", "4", { "Leek\t3\tea" });
    writeItem("Stew", "4", { "Beef\t1\tlb" });
    writePlans({ "2026-12-14\tLunch\tSoup\t4", "2026-12-14\tLunch\tStew\t2", "kept line",
        "2026-12-14\tDinner\tSoup\t2" });
    start();
    Calendar* calendar = openCalendar();
    QTest::mouseClick(dayCell(calendar, 14), Qt::LeftButton);
    chooseMeal(calendar, "Lunch");
    // A confirmation answer is queued for every row, but only the remove rows check that a
    // question was asked.
    m_env->messages().queueConfirm(confirmed);
    click(calendar, qPrintable(command));
    if (command == "MoveMeal") {
        DateDialog* dialog = dateDialog(calendar);
        QVERIFY(dialog);
        // The move dialog starts at the meal's current day.
        QCOMPARE(dialog->dateField(0)->date(), QDate(2026, 12, 14));
        dialog->dateField(0)->setDate(QDate(2026, 12, 20));
        click(dialog, "OK");
        QTRY_VERIFY(!dateDialog(calendar));
        // The calendar shows the day the meal went to, the meal chosen.
        QCOMPARE(listedMeals(calendar), (QStringList { "Lunch", "Soup for 4 people", "Stew for 2 people" }));
        // Dinner still sits on the 14th, so one meal is left there.
        QCOMPARE(dayCell(calendar, 14)->accessibleName(), QString("14, 1 meal planned"));
        QCOMPARE(dayCell(calendar, 20)->accessibleName(), QString("20, 1 meal planned"));
    } else {
        QCOMPARE(m_env->messages().confirmations().size(), 1);
        QVERIFY(m_env->messages().confirmations().first().contains("Lunch"));
        QCOMPARE(dayCell(calendar, 14)->accessibleName(),
            confirmed ? QString("14, 1 meal planned") : QString("14, 2 meals planned"));
    }
    QCOMPARE(plansLines(), after);
    QVERIFY(calendar->isVisible());
}

void TestCalendarPlans::openPlanScalesFromTheItemFiles()
{
    writeItem("Soup", "4", { "Leek\t3\tea" });
    writeItem("Stew", "4", { "Beef\t1\tlb" });
    writePlans({ "2026-12-14\tLunch\tSoup\t2", "2026-12-14\tLunch\tStew\t8" });
    MenuChoices* main = start();
    // A plan in the window already: replaced only when the user agrees.
    auto* window = m_app->windows().get<ActivityMenu>();
    window->appendPlannedItems({ "Stew" }, "1");
    // A copy of the plan rows, used to prove that a refused open changes nothing.
    const Rows held = window->planModel()->rows();

    Calendar* calendar = openCalendar();
    QTest::mouseClick(dayCell(calendar, 14), Qt::LeftButton);
    chooseMeal(calendar, "Lunch");
    m_env->messages().queueConfirm(false);
    click(calendar, "OpenPlan");
    // Opening a meal over a plan already in the window asks first. Refusing keeps the rows and the
    // calendar.
    QCOMPARE(m_env->messages().confirmations().size(), 1);
    QCOMPARE(window->planModel()->rows(), held);
    QVERIFY(calendar->isVisible());

    m_env->messages().queueConfirm(true);
    QPointer<Calendar> closing = calendar;
    click(calendar, "OpenPlan");
    // The QPointer becomes null once the calendar is deleted.
    QTRY_VERIFY(!closing); // the plan window takes over from the calendar
    // Amounts scale by people planned over people fed. Soup feeds 4 and is planned for 2, so Leek
    // is 3 × 2/4 = 1.50. Stew feeds 4 and is planned for 8, so Beef is 1 × 8/4 = 2.00. Each item's
    // block ends with a blank row.
    const Rows expected { PlanRows::mealHeading(QDate(2026, 12, 14), "Lunch"),
        { "*      Soup for 2 people", "", "", "Soup", "2" }, { "Leek", "1.50", "ea", "", "" },
        { " ", "", "", "", "" }, { "*      Stew for 8 people", "", "", "Stew", "8" },
        { "Beef", "2.00", "lb", "", "" }, { " ", "", "", "", "" } };
    // The plan window already open is reused.
    QCOMPARE(plan(), window);
    QCOMPARE(window->planModel()->rows(), expected);
    QCOMPARE(window->ActivityDescription()->text(), QString("Lunch"));
    QVERIFY(window->isVisible());
    QVERIFY(main->isVisible());
}

void TestCalendarPlans::shoppingListForDays()
{
    writeItem("Soup", "4", { "Leek\t3\tea", "Salt\t1\ttsp" });
    writePlans({ "2026-12-11\tLunch\tSoup\t2", "2026-12-13\tDinner\tSoup\t4", "2026-12-13\tDinner\tGone\t3",
        "2026-12-17\tLunch\tSoup\t8" });
    start();
    Calendar* calendar = openCalendar();
    choose(calendar, "FileShoppingListForDays");
    DateDialog* dialog = dateDialog(calendar);
    QVERIFY(dialog);
    // The next seven days from today, by the program's clock.
    QCOMPARE(dialog->dateField(0)->date(), Today);
    // The range defaults to today through six days later, the 10th to the 16th.
    QCOMPARE(dialog->dateField(1)->date(), QDate(2026, 12, 16));

    // Days without a meal, and days the wrong way round, are refused; the dialog stays.
    dialog->dateField(0)->setDate(QDate(2026, 12, 18));
    dialog->dateField(1)->setDate(QDate(2026, 12, 20));
    // Nothing is planned from the 18th to the 20th; the meal on the 17th lies just before the
    // range.
    click(dialog, "OK");
    // The end now comes before the start, which is the second refusal.
    dialog->dateField(1)->setDate(QDate(2026, 12, 1));
    click(dialog, "OK");
    QCOMPARE(m_env->messages().texts(),
        (QStringList {
            "No meals are planned from 2026-12-18 to 2026-12-20.", "The last day comes before the first." }));
    QVERIFY(dateDialog(calendar));
    m_env->messages().clear();

    // This range holds the 11th and the 13th but not the 17th.
    dialog->dateField(0)->setDate(Today);
    dialog->dateField(1)->setDate(QDate(2026, 12, 16));
    QPointer<Calendar> closing = calendar;
    click(dialog, "OK");
    QTRY_VERIFY(!closing);
    QVERIFY(plan());
    // Salt is 1 × 2/4 = .50, written without a leading zero. Gone has no item file, so its heading
    // row has no ingredient rows and no blank row after it.
    const Rows expected { PlanRows::mealHeading(QDate(2026, 12, 11), "Lunch"),
        { "*      Soup for 2 people", "", "", "Soup", "2" }, { "Leek", "1.50", "ea", "", "" },
        { "Salt", ".50", "tsp", "", "" }, { " ", "", "", "", "" },
        PlanRows::mealHeading(QDate(2026, 12, 13), "Dinner"),
        { "*      Soup for 4 people", "", "", "Soup", "4" }, { "Leek", "3.00", "ea", "", "" },
        { "Salt", "1.00", "tsp", "", "" }, { " ", "", "", "", "" },
        { "*      Gone for 3 people", "", "", "Gone", "3" } };
    QCOMPARE(plan()->planModel()->rows(), expected);
    QCOMPARE(plan()->ActivityDescription()->text(), QString("2026-12-10 to 2026-12-16"));

    // The same item in two meals: two blocks, whose amounts add up; the missing item is told.
    click(plan(), "PrepareShList");
    auto* list = m_app->windows().existing<ShList>();
    QVERIFY(list && list->isVisible());
    // The two Soup blocks add up: Leek 1.5 + 3 = 4.5 and Salt 0.5 + 1 = 1.5. Here trailing zeros
    // are dropped, unlike in the plan rows.
    QCOMPARE(list->shoppingModel()->rows(), (Rows { { "Leek", "4.5", "ea" }, { "Salt", "1.5", "tsp" } }));
    QVERIFY(list->leftOut()->isVisibleTo(list));
    QCOMPARE(list->leftOut()->text(),
        PlannedShoppingList::missingMessage({ { QDate(2026, 12, 13), "Dinner", "Gone" } }));
    QVERIFY(list->leftOut()->text().contains("Gone"));
    QVERIFY(m_env->messages().texts().isEmpty());
}

void TestCalendarPlans::outsideChangeIsShown()
{
    writePlans({ "2026-12-14\tLunch\tSoup\t4" });
    start();
    Calendar* calendar = openCalendar();
    QCOMPARE(dayCell(calendar, 15)->accessibleName(), QString("15"));
    QTest::mouseClick(dayCell(calendar, 15), Qt::LeftButton);

    // Another program adds a meal: the grid and the list show it.
    writePlans({ "2026-12-14\tLunch\tSoup\t4", "2026-12-15\tDinner\tSoup\t2" });
    // Waits for the calendar to notice the change to the file.
    QTRY_COMPARE(dayCell(calendar, 15)->accessibleName(), QString("15, 1 meal planned"));
    // The selected day's list refreshes without a new click.
    QCOMPARE(listedMeals(calendar), (QStringList { "Dinner", "Soup for 2 people (missing)" }));

    // And takes every meal away: the window is as it is without meals.
    writePlans({});
    // A file holding only the heading shrinks the window back to 400 wide.
    QTRY_COMPARE(calendar->size(), QSize(400, 550));
    QCOMPARE(dayCell(calendar, 14)->accessibleName(), QString("14"));
    QVERIFY(m_env->messages().texts().isEmpty());
}

void TestCalendarPlans::exportPlannedMeals()
{
    writePlans({ "2026-12-14\tLunch\tSoup\t4", "2026-12-14\tLunch\tStew\t2", "2026-12-20\tDinner\tSoup\t2" });
    start();
    Calendar* calendar = openCalendar();
    QTemporaryDir elsewhere;
    const QString path = elsewhere.filePath("meals.ics");

    // Cancelled, then into the data folder (refused), then where the user chose.
    m_env->fileDialogs().answers = QStringList { "", m_env->filePath("meals.ics"), path };
    for (int round = 0; round < 3; ++round)
        choose(calendar, "FileExportPlannedMeals");
    QCOMPARE(m_env->messages().texts().size(), 1);
    QVERIFY(m_env->messages().texts().first().contains("data folder"));
    // The refused path must leave no file behind.
    QVERIFY(!m_env->exists("meals.ics"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    PlannedMeals plans;
    QCOMPARE(plans.load(), PlansFile::ReadStatus::Ok);
    // The file must equal what PlansCalendarExport produces from a fresh load of the same plans at
    // the set clock time.
    QCOMPARE(file.readAll(), PlansCalendarExport::bytes(plans, m_env->clock().current));
    // The heading plus three meal lines: exporting does not rewrite the plans file.
    QCOMPARE(plansLines().size(), 4); // the plans file as it was
}

void TestCalendarPlans::unreadablePlansAreToldAndLeftAlone()
{
    m_env->writeLines("vorello-Plans.txt", { "Another Program's Plans", "2026-12-14\tLunch\tSoup\t4" });
    // The raw bytes are kept so the test can later prove the file was never rewritten.
    const QByteArray bytes = m_env->readFile("vorello-Plans.txt");
    start();
    Calendar* calendar = openCalendar();
    // The message comes from reading the file once the calendar is open, so the test waits for it.
    QTRY_COMPARE(m_env->messages().texts().size(), 1);
    QVERIFY(m_env->messages().texts().first().contains("vorello-Plans.txt"));
    QCOMPARE(calendar->size(), QSize(400, 550)); // nothing shown of it
    QCOMPARE(dayCell(calendar, 14)->accessibleName(), QString("14"));
    // Closing must not be blocked. The byte check that follows shows that closing writes nothing
    // either.
    QVERIFY(calendar->close());
    QCOMPARE(m_env->readFile("vorello-Plans.txt"), bytes);
}

QTEST_MAIN(TestCalendarPlans)
#include "tst_calendarplans.moc"
