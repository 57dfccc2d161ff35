/*
 * Runs the modal calendar window: a month grid of day buttons driven by month and year pop-ups, a
 * notes area saved to a file, and a panel of planned meals that appears only while any meal is
 * planned. The shown month lives in Module1::whichDate, which every navigation path sets before
 * calling update() to redraw the grid and, when the panel is visible, the meal marks and list.
 * Notes are loaded once, followed through a file watch and written only on close. Planned meals go
 * through PlannedMeals, which reloads on outside changes and is saved after each move or removal.
 */
#include "calendar/Calendar.h"

#include "calendar/CalendarNotesFile.h"
#include "calendar/CalendarPrintLayout.h"
#include "calendar/MonthGrid.h"
#include "calendar/NotesTextArea.h"
#include "calendar/PlannedMeals.h"
#include "calendar/PlansCalendarExport.h"
#include "platform/DateDialog.h"
#include "platform/PagedTextPrinter.h"
#include "platform/Platform.h"
#include "platform/PrintStamp.h"
#include "platform/PushButtons.h"
#include "shell/ApplicationPort.h"
#include "shell/MenuBars.h"
#include "shell/Module1.h"
#include "storage/AtomicSave.h"
#include "storage/DataFolder.h"
#include "storage/FileWatch.h"
#include "storage/MenuItemFile.h"
#include "storage/NotesFolder.h"
#include "storage/TextLines.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const QColor WeekendColour(0xFF, 0x00, 0x02);
const QColor WorkdayColour(0x47, 0x50, 0xFF);

// Builds object names such as "BevelButton1(3)" for the control at position 3 of a named array.
QString indexedName(const char* arrayName, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(arrayName)).arg(index);
}

// The window's width while meals are listed beside the month and the notes.
constexpr int WidthWithMeals = 680;

// A count of 1 gives "1 meal planned"; 3 gives "3 meals planned".
QString mealCountText(int count)
{
    return count == 1 ? QStringLiteral("1 meal planned") : QStringLiteral("%1 meals planned").arg(count);
}

// A menu item deleted or renamed since the meal was planned.
bool isMissing(const QString& itemName)
{
    // A name that may not name a file counts as missing before any file is looked up.
    return !MenuItemFile::mayNameFiles(itemName) || !QFileInfo(MenuItemFile::filePath(itemName)).isFile();
}

} // namespace

// The watches and m_plans are created before openStep() because getCalData() and loadPlans() use
// them at once.
Calendar::Calendar()
{
    setObjectName(QStringLiteral("Calendar"));
    setWindowTitle(QStringLiteral("Calendar Planning"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    QMenuBar* bar = MenuBars::install(this, MenuBars::Kind::MenuBar2);
    MenuBars::addFileItems(bar, this,
        { { QStringLiteral("FileShoppingListForDays"), QStringLiteral("Shopping List for Days..."), {} },
            { QStringLiteral("FileExportPlannedMeals"), QStringLiteral("Export Planned Meals..."), {} },
            { QStringLiteral("UntitledMenuPlans"), QStringLiteral("-"), {} } });
    buildControls();
    setFixedSize(400, 550);
    m_notes->setFocus();
    m_notesWatch = new FileWatch(this);
    connect(m_notesWatch, &FileWatch::changed, this, &Calendar::notesFileChanged);
    m_plans = std::make_unique<PlannedMeals>();
    m_plansWatch = new FileWatch(this);
    connect(m_plansWatch, &FileWatch::changed, this, &Calendar::plansFileChanged);
    openStep();
}

Calendar::~Calendar() = default;

// Builds the month and notes column and then, through buildMealsPanel(), the hidden meals column;
// signals are connected last so that filling the pop-ups here runs no handler.
void Calendar::buildControls()
{
    auto* central = new QWidget(this);
    // The month and the notes on the left; the planned meals, when there are any, on the right.
    m_columns = new QHBoxLayout(central);
    auto* layout = new QVBoxLayout;
    m_columns->addLayout(layout, 1);
    QFont small = font();
    small.setPointSize(10);

    auto* popups = new QHBoxLayout;
    m_month = new QComboBox(central);
    m_month->setObjectName(QStringLiteral("PopupMonth"));
    m_month->setAccessibleName(QStringLiteral("Month"));
    m_month->setFont(small);
    m_month->addItems({ QStringLiteral("January"), QStringLiteral("February"), QStringLiteral("March"),
        QStringLiteral("April"), QStringLiteral("May"), QStringLiteral("June"), QStringLiteral("July"),
        QStringLiteral("August"), QStringLiteral("September"), QStringLiteral("October"),
        QStringLiteral("November"), QStringLiteral("December") });
    m_year = new QComboBox(central);
    m_year->setObjectName(QStringLiteral("PopupYear"));
    m_year->setAccessibleName(QStringLiteral("Year"));
    m_year->setFont(small);
    popups->addWidget(m_month);
    popups->addWidget(m_year);
    popups->addStretch();
    layout->addLayout(popups);

    auto* grid = new QGridLayout;
    grid->setSpacing(2);
    const QStringList letters { QStringLiteral("S"), QStringLiteral("M"), QStringLiteral("T"),
        QStringLiteral("W"), QStringLiteral("T"), QStringLiteral("F"), QStringLiteral("S") };
    const QStringList weekdayNames { QStringLiteral("Sunday"), QStringLiteral("Monday"),
        QStringLiteral("Tuesday"), QStringLiteral("Wednesday"), QStringLiteral("Thursday"),
        QStringLiteral("Friday"), QStringLiteral("Saturday") };
    // Columns 0 and 6 (Sunday and Saturday) take the weekend colour; the other five take the
    // workday colour.
    for (int column = 0; column < 7; ++column) {
        auto* label = new QLabel(letters.at(column), central);
        label->setObjectName(indexedName("StaticText1", column));
        label->setAccessibleName(weekdayNames.at(column));
        label->setFont(small);
        label->setAlignment(Qt::AlignCenter);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, column == 0 || column == 6 ? WeekendColour : WorkdayColour);
        label->setPalette(palette);
        grid->addWidget(label, 0, column);
        m_weekdays.append(label);
    }
    // Cell i sits in grid row 1 + i / 7 and column i % 7, so cell 9 lands in row 2, column 2; row
    // 0 holds the weekday letters.
    for (int index = 0; index < MonthGrid::CellCount; ++index) {
        auto* cell = new QToolButton(central);
        cell->setObjectName(indexedName("BevelButton1", index));
        cell->setAccessibleName(QStringLiteral("Day")); // the day number once the cell shows one
        cell->setFont(small);
        cell->setFixedSize(48, 26);
        grid->addWidget(cell, 1 + index / 7, index % 7, Qt::AlignCenter);
        // The lambda captures the cell's index, so one handler serves every day button.
        connect(cell, &QToolButton::clicked, this, [this, index] { BevelButton1_Action(index); });
        m_days.append(cell);
    }
    // Row 5 holds two cells only; the grid keeps its height when they are hidden.
    for (int row = 1; row <= 6; ++row)
        grid->setRowMinimumHeight(row, 26);
    layout->addLayout(grid);

    auto* buttons = new QHBoxLayout;
    QPushButton* previous = PushButtons::make(central, QStringLiteral("PushButton2"), QStringLiteral("<"));
    QPushButton* current = PushButtons::make(central, QStringLiteral("PushButton3"), QStringLiteral("-"));
    QPushButton* next = PushButtons::make(central, QStringLiteral("PushButton1"), QStringLiteral(">"));
    for (QPushButton* button : { previous, current, next }) {
        button->setAccessibleName(button->text());
        button->setFont(small);
        button->setFixedWidth(40);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    QPushButton* print
        = PushButtons::make(central, QStringLiteral("PrintNotes"), QStringLiteral("Print Notes"));
    print->setAccessibleName(print->text());
    buttons->addWidget(print);
    layout->addLayout(buttons);

    m_notes = new NotesTextArea(central);
    m_notes->setObjectName(QStringLiteral("EditField1"));
    m_notes->setAccessibleName(QStringLiteral("Notes"));
    m_notes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_notes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_notes->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_notes->setTabChangesFocus(false);
    layout->addWidget(m_notes, 1);
    setCentralWidget(central);
    buildMealsPanel(central);

    connect(m_month, &QComboBox::currentIndexChanged, this, &Calendar::PopupMonth_Change);
    connect(m_year, &QComboBox::currentIndexChanged, this, &Calendar::PopupYear_Change);
    connect(next, &QPushButton::clicked, this, &Calendar::PushButton1_Action);
    connect(previous, &QPushButton::clicked, this, &Calendar::PushButton2_Action);
    connect(current, &QPushButton::clicked, this, &Calendar::PushButton3_Action);
    connect(print, &QPushButton::clicked, this, &Calendar::PrintNotes_Action);
}

// The year list must be filled before GetDate(), because update() selects the year row by its
// offset from MonthGrid::FirstYear; the blocker stops clear() and addItem() from calling
// PopupYear_Change.
void Calendar::openStep()
{
    getCalData();
    // The calendar always opens on today's month; closeEvent() stores the last shown month back
    // into Module1::d.
    Module1::d = Platform::clock().now().date();
    {
        const QSignalBlocker blocker(m_year);
        m_year->clear();
        for (int year = MonthGrid::FirstYear; year <= MonthGrid::LastYear; ++year)
            m_year->addItem(QString::number(year));
    }
    GetDate(Module1::d);
    loadPlans();
}

void Calendar::GetDate(const QDate& date)
{
    // Whatever date is passed, whichDate becomes the date MonthGrid::firstOfMonthInRange gives for
    // it, so out-of-range years never reach the pop-ups.
    Module1::whichDate = MonthGrid::firstOfMonthInRange(date);
    update();
}

// Redraws from Module1::whichDate alone, so every caller sets that date first.
void Calendar::update()
{
    const QDate& shown = Module1::whichDate;
    {
        // Selecting the rows of the month already shown would lay out the same grid again.
        const QSignalBlocker monthBlocker(m_month);
        const QSignalBlocker yearBlocker(m_year);
        m_month->setCurrentIndex(shown.month() - 1);
        // The year row is the year's offset from the first year: with FirstYear at 2000, 2031
        // selects row 31.
        m_year->setCurrentIndex(shown.year() - MonthGrid::FirstYear);
    }
    const QVector<int> days = MonthGrid::cellDays(shown.year(), shown.month());
    for (int index = 0; index < MonthGrid::CellCount; ++index) {
        QToolButton* cell = m_days.at(index);
        // Cells for which cellDays gives 0 lie outside the month; they keep their old text but are
        // hidden.
        if (days.at(index) > 0) {
            cell->setText(QString::number(days.at(index)));
            cell->setAccessibleName(cell->text());
        }
        cell->setVisible(days.at(index) > 0);
    }
    const QDate today = Platform::clock().now().date();
    // The meals listed are today's when the shown month holds today, and otherwise those of the
    // shown date.
    m_mealDay = today.year() == shown.year() && today.month() == shown.month() ? today : shown;
    if (!m_mealsPanel->isHidden()) {
        markMealDays();
        listMeals();
    }
}

void Calendar::PopupMonth_Change()
{
    // Guards against the index of -1 a combo box reports while it has no current row.
    if (m_month->currentIndex() < 0)
        return;
    Module1::whichDate = QDate(Module1::whichDate.year(), m_month->currentIndex() + 1, 1);
    update();
}

void Calendar::PopupYear_Change()
{
    // An emptied year list yields text that converts to 0, which the FirstYear check turns away.
    const int year = m_year->currentText().toInt();
    if (year < MonthGrid::FirstYear)
        return;
    Module1::whichDate = QDate(year, Module1::whichDate.month(), 1);
    update();
}

void Calendar::BevelButton1_Action(int index)
{
    // Only visible cells can be clicked, so the text is always a day number of the shown month.
    const int day = m_days.at(index)->text().toInt();
    Module1::whichDate = QDate(Module1::whichDate.year(), Module1::whichDate.month(), day);
    // Unlike update(), a click neither redraws the grid nor moves the pop-ups; it only picks the
    // day whose meals are listed.
    m_mealDay = Module1::whichDate;
    if (!m_mealsPanel->isHidden())
        listMeals();
}

// The navigation buttons only select rows; the pop-ups' change handling does the rest.

void Calendar::PushButton1_Action()
{
    // Each setCurrentIndex here fires its pop-up's change handler. From December 2030, the year
    // moves first (showing December 2031), then the month becomes January, so update() runs twice
    // and January 2031 is shown. In December of MonthGrid::LastYear nothing happens.
    const int month = m_month->currentIndex() + 1;
    const int year = m_year->currentText().toInt();
    if (month == 12 && year < MonthGrid::LastYear) {
        m_year->setCurrentIndex(m_year->currentIndex() + 1);
        m_month->setCurrentIndex(0);
    } else if (month < 12) {
        m_month->setCurrentIndex(m_month->currentIndex() + 1);
    }
}

void Calendar::PushButton2_Action()
{
    // The mirror of PushButton1_Action: January steps back to December of the previous year, and
    // January of MonthGrid::FirstYear stays put.
    const int month = m_month->currentIndex() + 1;
    const int year = m_year->currentText().toInt();
    if (month == 1 && year > MonthGrid::FirstYear) {
        m_year->setCurrentIndex(m_year->currentIndex() - 1);
        m_month->setCurrentIndex(11);
    } else if (month > 1) {
        m_month->setCurrentIndex(m_month->currentIndex() - 1);
    }
}

void Calendar::PushButton3_Action()
{
    // Jumps to the current month, taking the date through GetDate() so the range rule applies as
    // at opening.
    GetDate(Platform::clock().now().date());
}

// The planned meals.

void Calendar::buildMealsPanel(QWidget* central)
{
    // The panel is added as the second column of m_columns, so it must be built after
    // buildControls() has made that layout.
    m_mealsPanel = new QWidget(central);
    m_mealsPanel->setObjectName(QStringLiteral("MealsPanel"));
    auto* layout = new QVBoxLayout(m_mealsPanel);
    layout->setContentsMargins(0, 0, 0, 0);
    m_mealsDay = new QLabel(m_mealsPanel);
    m_mealsDay->setObjectName(QStringLiteral("MealsDay"));
    m_mealsDay->setWordWrap(true);
    m_mealsDay->setAccessibleName(QStringLiteral("Chosen day"));
    layout->addWidget(m_mealsDay);
    m_mealList = new QTreeWidget(m_mealsPanel);
    m_mealList->setObjectName(QStringLiteral("MealList"));
    m_mealList->setAccessibleName(QStringLiteral("Planned meals"));
    m_mealList->setHeaderHidden(true);
    m_mealList->setRootIsDecorated(false);
    m_mealList->setItemsExpandable(false);
    m_mealList->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(m_mealList, 1);
    QPushButton* open
        = PushButtons::make(m_mealsPanel, QStringLiteral("OpenPlan"), QStringLiteral("Open Plan"));
    QPushButton* move = PushButtons::make(
        m_mealsPanel, QStringLiteral("MoveMeal"), QStringLiteral("Move to Another Day..."));
    QPushButton* remove
        = PushButtons::make(m_mealsPanel, QStringLiteral("RemoveMeal"), QStringLiteral("Remove"));
    QPushButton* days = PushButtons::make(
        m_mealsPanel, QStringLiteral("ShoppingListForDays"), QStringLiteral("Shopping List for Days..."));
    for (QPushButton* button : { open, move, remove, days }) {
        button->setAccessibleName(button->text());
        layout->addWidget(button);
    }
    m_columns->addWidget(m_mealsPanel);
    // Stays hidden until showPlans() finds at least one planned meal.
    m_mealsPanel->hide();

    connect(open, &QPushButton::clicked, this, &Calendar::OpenPlan_Action);
    connect(move, &QPushButton::clicked, this, &Calendar::MoveMeal_Action);
    connect(remove, &QPushButton::clicked, this, &Calendar::RemoveMeal_Action);
    connect(days, &QPushButton::clicked, this, &Calendar::ShoppingListForDays_Action);
}

void Calendar::loadPlans()
{
    // On a failed read the file is not watched and showPlans() is not called, so the panel stays
    // hidden for the window's life.
    if (m_plans->load() != PlansFile::ReadStatus::Ok) {
        // Told once the window is shown, as for the notes; nothing is shown or ever written.
        QMetaObject::invokeMethod(
            this,
            [this, message = m_plans->unreadableMessage()] {
                // m_closed is checked because the window may be closed before the queued message
                // runs.
                if (!m_closed)
                    Platform::messageBoxes().message(message);
            },
            Qt::QueuedConnection);
        return;
    }
    m_plansWatch->watch(m_plans->filePath());
    showPlans();
}

void Calendar::plansFileChanged()
{
    // Every change of ours is saved at once: what differs from the file is another program's.
    if (m_closed || !m_plans->readable() || m_plans->matchesFile())
        return;
    // The chosen meal is remembered by name, because ids from before the reload need not match
    // those after it.
    const int chosen = chosenMeal();
    const PlannedMeals::Meal* before = m_plans->meal(chosen);
    const QString chosenName = before ? before->name : QString();
    // A failed reload is reported once and the watch is stopped, so later changes raise no further
    // messages.
    if (m_plans->load() != PlansFile::ReadStatus::Ok) {
        Platform::messageBoxes().message(m_plans->unreadableMessage());
        m_plansWatch->stop();
    }
    showPlans();
    // The meal chosen before, when the day still holds one of that name.
    for (int row = 0; row < m_mealList->topLevelItemCount(); ++row) {
        if (m_mealList->topLevelItem(row)->text(0) == chosenName) {
            m_mealList->setCurrentItem(m_mealList->topLevelItem(row));
            break;
        }
    }
}

// Panel and width change only when the presence of meals flips, so a save that keeps some meals
// does not resize the window.
void Calendar::showPlans()
{
    // Without a meal the window is as it always was.
    const bool any = m_plans->mealCount() > 0;
    if (any != !m_mealsPanel->isHidden()) {
        m_mealsPanel->setVisible(any);
        // 680 pixels wide with the panel, the original 400 without it; the height stays 550 either
        // way.
        setFixedSize(any ? WidthWithMeals : 400, 550);
    }
    // Runs even with no meals, so that marks left from the last removed meal are cleared.
    markMealDays();
    if (any)
        listMeals();
}

void Calendar::markMealDays()
{
    const QDate& shown = Module1::whichDate;
    // The map gives each day of the month its meal count; days without meals read as 0 through
    // value().
    const QMap<int, int> counts = m_plans->mealCountsInMonth(shown.year(), shown.month());
    for (QToolButton* cell : qAsConst(m_days)) {
        if (cell->isHidden())
            continue;
        const int count = counts.value(cell->text().toInt());
        // Day 12 with two meals is named "12, 2 meals planned"; with none it is just "12".
        const QString name
            = count > 0 ? cell->text() + QStringLiteral(", ") + mealCountText(count) : cell->text();
        // A cell whose accessible name already reads this way keeps its tooltip and font
        // untouched.
        if (cell->accessibleName() == name)
            continue;
        cell->setAccessibleName(name);
        cell->setToolTip(count > 0 ? mealCountText(count) : QString());
        QFont font = cell->font();
        font.setBold(count > 0);
        font.setUnderline(count > 0);
        cell->setFont(font);
    }
}

// Rebuilds the list for m_mealDay: one bold top-level row per meal, with one indented child row
// per planned block.
void Calendar::listMeals()
{
    m_mealsDay->setText(QStringLiteral("Meals on ") + DateDialog::longDate(m_mealDay) + QStringLiteral(":"));
    m_mealList->clear();
    const QList<PlannedMeals::Meal> meals = m_plans->mealsOn(m_mealDay);
    for (const PlannedMeals::Meal& meal : meals) {
        auto* mealRow = new QTreeWidgetItem(m_mealList, { meal.name });
        // Both the meal row and its block rows carry the meal's id, so choosing any row of a meal
        // chooses that meal.
        mealRow->setData(0, Qt::UserRole, meal.id);
        QFont bold = mealRow->font(0);
        bold.setBold(true);
        mealRow->setFont(0, bold);
        for (const PlannedBlock& block : meal.blocks) {
            QString text = PlansFile::blockTitle(block.item, block.persons);
            if (isMissing(block.item))
                text += QStringLiteral(" (missing)");
            auto* itemRow = new QTreeWidgetItem(mealRow, { QStringLiteral("    ") + text });
            itemRow->setData(0, Qt::UserRole, meal.id);
        }
    }
    m_mealList->expandAll();
    // The first meal is chosen by default, so the panel's buttons act on something without a
    // click.
    if (m_mealList->topLevelItemCount() > 0)
        m_mealList->setCurrentItem(m_mealList->topLevelItem(0));
}

// Returns 0 when no row is chosen; callers pass it to m_plans->meal() and treat a null result as
// no choice.
int Calendar::chosenMeal() const
{
    const QTreeWidgetItem* row = m_mealList->currentItem();
    return row ? row->data(0, Qt::UserRole).toInt() : 0;
}

// Saves, reports a failure or a conflict copy, and then rearms the watch either way, so the save's
// own write is not read back as another program's change.
void Calendar::savePlans()
{
    const GuardedSave::Result result = m_plans->save();
    if (!result.ok)
        Platform::messageBoxes().message(AtomicSave::failureMessage(m_plans->filePath(), result));
    else if (!result.conflictCopy.isEmpty())
        Platform::messageBoxes().message(
            GuardedSave::conflictMessage(m_plans->filePath(), result.conflictCopy));
    m_plansWatch->rearm();
    // Redraws after every save, since a move or removal can change which days are marked or empty
    // the panel.
    showPlans();
}

void Calendar::OpenPlan_Action()
{
    const PlannedMeals::Meal* meal = m_plans->meal(chosenMeal());
    if (!meal) {
        Platform::messageBoxes().message(QStringLiteral("First, choose a meal in the list."));
        return;
    }
    openPlan({ meal->planned() }, meal->name);
}

void Calendar::MoveMeal_Action()
{
    const PlannedMeals::Meal* meal = m_plans->meal(chosenMeal());
    if (!meal) {
        Platform::messageBoxes().message(QStringLiteral("First, choose a meal in the list."));
        return;
    }
    // Offers one date field, starting on the meal's current day and bounded by the first and last
    // years the pop-ups hold.
    auto* dialog = new DateDialog(this, QStringLiteral("Move to Another Day"),
        { { QStringLiteral("Move \u201C") + meal->name + QStringLiteral("\u201D to:"), meal->date } },
        QDate(MonthGrid::FirstYear, 1, 1), QDate(MonthGrid::LastYear, 12, 31));
    // The accept function captures the meal's id, not the pointer, and asks m_plans to move by id
    // when the dialog is accepted.
    dialog->setAccept([this, id = meal->id](const QVector<QDate>& dates, const QString&) {
        if (m_closed || !m_plans->move(id, dates.first()))
            return true; // the meal went meanwhile (another program's change)
        savePlans();
        // GetDate() shows the target month, and its update() resets m_mealDay, so the target day
        // is set only after it and listed again.
        GetDate(dates.first());
        m_mealDay = dates.first();
        listMeals();
        for (int row = 0; row < m_mealList->topLevelItemCount(); ++row) {
            if (m_mealList->topLevelItem(row)->data(0, Qt::UserRole).toInt() == id)
                m_mealList->setCurrentItem(m_mealList->topLevelItem(row));
        }
        return true;
    });
    dialog->ask();
}

void Calendar::RemoveMeal_Action()
{
    const PlannedMeals::Meal* meal = m_plans->meal(chosenMeal());
    if (!meal) {
        Platform::messageBoxes().message(QStringLiteral("First, choose a meal in the list."));
        return;
    }
    // The question names the meal and its long date; anything but OK leaves the plans as they are.
    if (!Platform::messageBoxes().confirm(QStringLiteral("Click on OK to remove \u201C") + meal->name
            + QStringLiteral("\u201D of ") + DateDialog::longDate(meal->date)
            + QStringLiteral(" from the calendar.")))
        return;
    // The plans are saved only when the removal found the meal.
    if (m_plans->remove(meal->id))
        savePlans();
}

void Calendar::ShoppingListForDays_Action()
{
    const QDate today = Platform::clock().now().date();
    // Defaults to a week of seven days: a start on 3 March offers 3 March to 9 March.
    auto* dialog = new DateDialog(this, QStringLiteral("Shopping List for Days"),
        { { QStringLiteral("First day:"), today }, { QStringLiteral("Last day:"), today.addDays(6) } },
        QDate(MonthGrid::FirstYear, 1, 1), QDate(MonthGrid::LastYear, 12, 31));
    // Returns false for the two mistakes the user can correct in this dialog (reversed days, or
    // days without meals), and true otherwise.
    dialog->setAccept([this](const QVector<QDate>& dates, const QString&) {
        if (!m_plans->readable()) {
            Platform::messageBoxes().message(m_plans->unreadableMessage());
            return true;
        }
        const QDate first = dates.at(0);
        const QDate last = dates.at(1);
        if (last < first) {
            Platform::messageBoxes().message(QStringLiteral("The last day comes before the first."));
            return false;
        }
        // The range text becomes the description passed to openPlan(), for instance the two dates
        // joined by " to ".
        const QString range = PlansFile::dateText(first) + QStringLiteral(" to ") + PlansFile::dateText(last);
        const QList<PlannedMeals::Meal> meals = m_plans->mealsBetween(first, last);
        if (meals.isEmpty()) {
            Platform::messageBoxes().message(QStringLiteral("No meals are planned from %1 to %2.")
                                                 .arg(PlansFile::dateText(first), PlansFile::dateText(last)));
            return false;
        }
        QList<PlannedMeal> planned;
        for (const PlannedMeals::Meal& meal : meals)
            planned.append(meal.planned());
        // Closing the dialog first: the calendar closes with it.
        QMetaObject::invokeMethod(
            this, [this, planned, range] { openPlan(planned, range); }, Qt::QueuedConnection);
        return true;
    });
    dialog->ask();
}

// The calendar closes only when the plan was actually opened, so a refused request leaves it open.
void Calendar::openPlan(const QList<PlannedMeal>& meals, const QString& description)
{
    if (!m_closed && ApplicationPort::instance()->openPlannedMeals(meals, description))
        close();
}

void Calendar::ExportPlannedMeals_Action()
{
    if (!m_plans->readable()) {
        Platform::messageBoxes().message(m_plans->unreadableMessage());
        return;
    }
    if (m_plans->mealCount() == 0) {
        Platform::messageBoxes().message(QStringLiteral("No meals are planned: nothing was exported."));
        return;
    }
    // Offers "Vorello Meals.ics" in the user's documents folder; an empty path means the user
    // cancelled.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString path = Platform::fileDialogs().saveFileName(this, QStringLiteral("Export Planned Meals"),
        QDir(folder).filePath(QStringLiteral("Vorello Meals.ics")),
        QStringLiteral("iCalendar files (*.ics);;All files (*)"));
    if (path.isEmpty())
        return;
    // Refuses any path inside the data folder, so the export never writes among the program's own
    // files.
    if (DataFolder::holds(path)) {
        Platform::messageBoxes().message(
            QStringLiteral("\u201C%1\u201D is in the data folder, which holds Vorello\u2019s own files: the "
                           "planned meals are not exported there. Nothing was exported.")
                .arg(QDir::toNativeSeparators(path)));
        return;
    }
    // The file dialog has asked before replacing a file; a link there is replaced, not followed.
    const SaveResult saved = AtomicSave::writeBytes(
        path, PlansCalendarExport::bytes(*m_plans, Platform::clock().now()), AtomicSave::Link::Replace);
    if (!saved.ok)
        Platform::messageBoxes().message(AtomicSave::failureMessage(path, saved));
}

// The notes.

QString Calendar::notesPath() const
{
    return NotesFolder::calendarNotesPath();
}

// Loads the notes into the text area, recording whether the file existed and could be read; these
// two flags decide later whether saveCalData() may write.
void Calendar::getCalData()
{
    // Called before loading, as in saveCalData(), so the notes path's folder is set up before it
    // is used.
    Module1::CheckPrepFolder();
    const CalendarNotesFile::Loaded loaded = CalendarNotesFile::load(notesPath());
    m_notesFileExisted = loaded.exists;
    m_notesFileReadable = loaded.readable;
    if (!loaded.readable) {
        // Told once the window is registered and shown: a message box open while the window is
        // still being made would let Alt+C make a second calendar beside this one.
        QMetaObject::invokeMethod(
            this,
            [this, message = TextLines::readFailureMessage(notesPath(), loaded.error)] {
                if (!m_closed)
                    Platform::messageBoxes().message(message);
            },
            Qt::QueuedConnection);
    }
    m_notes->setNotes(loaded.text);
    // The baseline is read back from the text area rather than taken from loaded.text, so it
    // matches what notes() returns in later comparisons.
    m_loadedNotes = m_notes->notes();
    m_loadedBytes = loaded.bytes;
    if (loaded.readable)
        m_notesWatch->watch(notesPath());
}

// Takes an outside change to the notes file into the text area, but only while the user has not
// edited since the last load or save.
void Calendar::notesFileChanged()
{
    if (m_closed || !m_notesFileReadable)
        return;
    const CalendarNotesFile::Loaded loaded = CalendarNotesFile::load(notesPath());
    // A deleted or unreadable file, or one whose bytes equal those last loaded or written, changes
    // nothing.
    if (!loaded.exists || !loaded.readable || loaded.bytes == m_loadedBytes)
        return;
    // Edits made in the window win: the file's new text is ignored, and the user's text is written
    // on close.
    if (m_notes->notes() != m_loadedNotes)
        return;
    m_notes->setNotes(loaded.text);
    m_loadedNotes = m_notes->notes();
    m_loadedBytes = loaded.bytes;
    m_notesFileExisted = true;
}

// Returns false only when the notes could not be saved.
bool Calendar::saveCalData()
{
    const QString text = m_notes->notes();
    // An unchanged text leaves the file's bytes as they are.
    if (m_notesFileExisted && text == m_loadedNotes)
        return true;
    if (!m_notesFileReadable) {
        // A file that could not be read is never written over.
        Platform::messageBoxes().message(
            QStringLiteral("The calendar notes were not saved, because \u201C%1\u201D could not be read.")
                .arg(QDir::toNativeSeparators(notesPath())));
        return false;
    }
    Module1::CheckPrepFolder();
    // The bytes last loaded or written are passed along, and the save can choose not to write.
    const GuardedSave::Result result = CalendarNotesFile::save(notesPath(), text, &m_loadedBytes);
    if (!result.ok) {
        Platform::messageBoxes().message(AtomicSave::failureMessage(notesPath(), result));
        return false;
    }
    m_notesWatch->rearm();
    if (!result.written)
        return true; // another program's notes stay in the file
    m_notesFileExisted = true;
    m_loadedNotes = text;
    // The new baseline is the encoding of the saved text, so the watch's report of this write
    // matches m_loadedBytes and is ignored.
    m_loadedBytes = CalendarNotesFile::encode(text);
    return true;
}

// m_closed makes the closing work run once; it also silences the queued messages and file watches
// that may still fire.
void Calendar::closeEvent(QCloseEvent* event)
{
    if (!m_closed) {
        m_closed = true;
        // The close is accepted even when the save fails; the failure is only reported.
        saveCalData();
        m_notesWatch->stop();
        m_plansWatch->stop();
        // The shown month is kept in Module1::d.
        Module1::d = Module1::whichDate;
    }
    event->accept();
}

// Printing.

void Calendar::PrintNotes_Action()
{
    const QString stamp = printStamp(Platform::clock().now());
    // A non-empty page set-up description means FilePageSetup_Action has stored a layout in
    // Module1::ps.
    const bool withPageSetUp = !Module1::PageSetUp.isEmpty();
    QPageLayout pageSetUp = Module1::ps;
    // Works on a copy, forced to portrait, so the stored page set-up keeps its own orientation.
    pageSetUp.setOrientation(QPageLayout::Portrait);
    const std::unique_ptr<PageSurface> page = withPageSetUp
        ? Platform::printService().openPrintDialogFor(pageSetUp)
        : Platform::printService().openPrintDialog();
    if (!page)
        return;
    const PagedTextLayout layout = withPageSetUp ? CalendarPrintLayout::forPageSetUp(pageSetUp)
                                                 : CalendarPrintLayout::forPage(540, 720);
    PagedTextPrinter::print(*page, m_notes->notes(), layout, stamp);
}

// Returns false for a menu item this window does not handle, so its caller can handle the item
// itself.
bool Calendar::handleMenuCommand(const QString& itemName)
{
    if (itemName == QLatin1String("FilePageSetup"))
        FilePageSetup_Action();
    else if (itemName == QLatin1String("FileShoppingListForDays"))
        ShoppingListForDays_Action();
    else if (itemName == QLatin1String("FileExportPlannedMeals"))
        ExportPlannedMeals_Action();
    else
        return false;
    return true;
}

void Calendar::FilePageSetup_Action()
{
    // Edits a copy and stores both the layout and its description only when the page set-up dialog
    // is accepted.
    QPageLayout pageSetUp = Module1::ps;
    if (!Platform::printService().showPageSetUp(pageSetUp))
        return;
    Module1::ps = pageSetUp;
    Module1::PageSetUp = CalendarPrintLayout::describe(pageSetUp);
}
