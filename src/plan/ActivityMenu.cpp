/*
 * A window that holds a meal or activity plan as rows in a RowTableModel. The rows form blocks,
 * each started by a header row whose cells 3 and 4 hold a menu item name and a second value, and
 * meal heading rows mark which planned meal the blocks below them belong to. showPlannedMeals()
 * replaces the rows and appendPlannedItems() adds blocks at the end. The buttons delete a block,
 * prepare the ShList, print the rows, or put the header rows on the calendar. Several methods
 * write Module1's shared fields as they go, so after a call these fields hold the last item that
 * call handled.
 */
#include "plan/ActivityMenu.h"

#include "calendar/MonthGrid.h"
#include "calendar/PlannedMeals.h"
#include "plan/ColumnHeading.h"
#include "plan/ListPrinter.h"
#include "plan/MealPlanning.h"
#include "plan/PlanRows.h"
#include "plan/ShList.h"
#include "plan/ShoppingListMerger.h"
#include "platform/AccessibleNames.h"
#include "platform/DateDialog.h"
#include "platform/Platform.h"
#include "platform/PushButtons.h"
#include "platform/RowTableModel.h"
#include "platform/RowTableView.h"
#include "platform/SingleLineValidator.h"
#include "shell/ApplicationPort.h"
#include "shell/CataloguePort.h"
#include "shell/MenuBars.h"
#include "shell/Module1.h"
#include "shell/WindowRegistry.h"
#include "storage/AtomicSave.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

ActivityMenu::ActivityMenu()
{
    setObjectName(QStringLiteral("ActivityMenu"));
    setWindowTitle(QStringLiteral("Meal/Activity Menu"));
    // Closing deletes the window, and closeEvent() turns adding mode off before that happens.
    setAttribute(Qt::WA_DeleteOnClose);
    QMenuBar* bar = MenuBars::install(this, MenuBars::Kind::MenuBar1);
    MenuBars::addFileItems(bar, this,
        { { QStringLiteral("FilePutOnCalendar"), QStringLiteral("Put on Calendar..."), {} },
            { QStringLiteral("UntitledMenuPlan"), QStringLiteral("-"), {} } });

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);

    m_model = new RowTableModel(PlanRows::Columns, this);
    m_list = new RowTableView(central);
    m_list->setObjectName(QStringLiteral("ExtendedIngredients"));
    m_list->setRowModel(m_model);
    // The three visible columns share the width as 65/15/20. The last two columns, which hold the
    // item name and the second value on header rows, get no width.
    m_list->setColumnPercents({ 65, 15, 20, 0, 0 });
    m_list->setWholeColumns({ 1 });
    m_list->setAccessibleName(QStringLiteral("Meal/Activity Menu"));
    m_list->setShowGrid(true);

    auto* heading = new ColumnHeading(
        m_list, { QStringLiteral("Ingredient"), QStringLiteral("Portion"), QStringLiteral("Unit") }, central);
    heading->setObjectName(QStringLiteral("StaticText7"));
    layout->addWidget(heading);
    layout->addWidget(m_list);

    auto* description = new QHBoxLayout;
    auto* descriptionLabel = new QLabel(QStringLiteral("Meal/Activity Description:"), central);
    descriptionLabel->setObjectName(QStringLiteral("StaticText4"));
    m_description = new QLineEdit(central);
    m_description->setObjectName(QStringLiteral("ActivityDescription"));
    AccessibleNames::labelFor(descriptionLabel, m_description);
    SingleLineValidator::install(m_description);
    description->addWidget(descriptionLabel);
    description->addWidget(m_description);
    layout->addLayout(description);

    auto* buttons = new QGridLayout;
    QPushButton* addMenuItem
        = PushButtons::make(this, QStringLiteral("AddMenuItem"), QStringLiteral("Add Menu Item"));
    QPushButton* deleteMenuItem
        = PushButtons::make(this, QStringLiteral("DeleteMenuItem"), QStringLiteral("Delete Menu Item"));
    QPushButton* prepare
        = PushButtons::make(this, QStringLiteral("PrepareShList"), QStringLiteral("Prepare Shopping List"));
    QPushButton* print = PushButtons::make(
        this, QStringLiteral("PrintMealActivity"), QStringLiteral("Print Meal/Activity Menu"));
    buttons->addWidget(addMenuItem, 0, 0);
    buttons->addWidget(deleteMenuItem, 0, 1);
    buttons->addWidget(prepare, 1, 0);
    buttons->addWidget(print, 1, 1);
    layout->addLayout(buttons);
    setCentralWidget(central);
    setFixedSize(520, 560);

    connect(addMenuItem, &QPushButton::clicked, this, &ActivityMenu::AddMenuItem_Action);
    connect(deleteMenuItem, &QPushButton::clicked, this, &ActivityMenu::DeleteMenuItem_Action);
    connect(prepare, &QPushButton::clicked, this, &ActivityMenu::PrepareShList_Action);
    connect(print, &QPushButton::clicked, this, &ActivityMenu::PrintMealActivity_Action);

    // Runs after the model exists, because it sets the model's column alignment.
    ExtendedIngredients_Open();
}

void ActivityMenu::ExtendedIngredients_Open()
{
    // Columns 1 and 2 sit under the Portion and Unit headings.
    m_model->setColumnAlignment(1, Qt::AlignCenter);
    m_model->setColumnAlignment(2, Qt::AlignCenter);
}

void ActivityMenu::appendPlannedItems(const QStringList& itemNames, const QString& persons)
{
    // An empty list leaves both the model and Module1::SelectedMeal untouched.
    if (itemNames.isEmpty())
        return;
    // One reset for the whole run instead of a signal per row.
    QVector<QStringList> rows = m_model->rows();
    // Each name adds one whole block from PlanRows::block(), in list order, and all blocks are
    // built with the same `persons`. SelectedMeal ends as the last name.
    for (const QString& name : itemNames) {
        Module1::SelectedMeal = name;
        rows.append(PlanRows::block(name, persons));
    }
    m_model->setRows(std::move(rows));
}

void ActivityMenu::showPlannedMeals(const QList<PlannedMeal>& meals, const QString& description)
{
    // Maps the first cell of each meal's heading row to that meal's date and name.
    // appendUnmergedShoppingRows() uses this map to tell which meal a header row belongs to.
    m_mealHeadings.clear();
    for (const PlannedMeal& meal : meals)
        m_mealHeadings.insert(
            PlanRows::mealHeading(meal.date, meal.name).first(), { meal.date, meal.name, {} });
    // Replaces every row, including blocks added earlier by appendPlannedItems().
    m_model->setRows(PlannedShoppingList::planRows(meals));
    m_description->setText(description);
}

void ActivityMenu::appendUnmergedShoppingRows(ShoppingListMerger& rows)
{
    m_leftOut.clear();
    const PlannedShoppingList::MissingItem* meal = nullptr;
    // The plan's ingredient rows are a good guess of what the files give: one allocation.
    rows.reserve(m_model->rowCount());
    // `meal` is the last meal heading seen. It is null before any heading, and also after a
    // heading that is not in m_mealHeadings.
    for (const QStringList& row : m_model->rows()) {
        if (PlanRows::isMealHeading(row)) {
            const auto heading = m_mealHeadings.constFind(row.first());
            meal = heading == m_mealHeadings.constEnd() ? nullptr : &heading.value();
        }
        // Only header rows reach the merger. A meal heading is also passed on only when isHeader()
        // holds for it too.
        if (!PlanRows::isHeader(row))
            continue;
        // SelectedMeal and NP are set before addItemRows() and keep the last header row's values
        // afterwards.
        Module1::SelectedMeal = row.at(3);
        Module1::NP = row.at(4);
        // An item whose rows could not be added is recorded for the left-out message only when a
        // known meal heading came before it.
        if (!rows.addItemRows(Module1::SelectedMeal, Module1::NP) && meal)
            m_leftOut.append({ meal->date, meal->meal, row.at(3) });
    }
}

void ActivityMenu::AddMenuItem_Action()
{
    // Adding mode stays on until closeEvent() turns it off. With no catalogue, only the mode
    // changes.
    MealPlanning::setAddingMode(true);
    if (CataloguePort* main = ApplicationPort::instance()->catalogue())
        main->bringToFront();
}

void ActivityMenu::closeEvent(QCloseEvent* event)
{
    MealPlanning::setAddingMode(false);
    QMainWindow::closeEvent(event);
}

void ActivityMenu::DeleteMenuItem_Action()
{
    // A negative index means no row is selected.
    const int row = m_list->selectedRow();
    if (row < 0) {
        Platform::messageBoxes().message(
            QStringLiteral("You must first select the Name of a Menu Item to delete."));
        return;
    }
    const QStringList cells = m_model->rowCells(row);
    if (!PlanRows::isHeader(cells)) {
        Platform::messageBoxes().message(QStringLiteral("That is not the name of a Menu Item!"));
        return;
    }
    if (!Platform::messageBoxes().confirm(
            QStringLiteral("Click on OK to delete ") + PlanRows::quotedHeader(cells) + QStringLiteral(".")))
        return;

    // Removes the header row together with the rest of its block in one call.
    // PlanRows::blockLength() counts the block's length from that row.
    m_model->removeRowRange(row, PlanRows::blockLength(m_model->rows(), row));

    WindowRegistry& windows = ApplicationPort::instance()->windows();
    // existing<>() creates no window. A ShList that already exists is hidden, and it is emptied
    // first when the plan has no rows left.
    if (ShList* shoppingList = windows.existing<ShList>()) {
        if (m_model->rowCount() == 0)
            shoppingList->clearRows();
        shoppingList->hide();
    }
    m_list->setFocus();
}

void ActivityMenu::PrepareShList_Action()
{
    ApplicationPort* application = ApplicationPort::instance();
    WindowRegistry& windows = application->windows();
    // With no rows, the ShList window is still shown after the message, holding whatever it had
    // before.
    if (m_model->rowCount() == 0) {
        Platform::messageBoxes().message(QStringLiteral("So far, there is nothing on the list to buy."));
        windows.showWindow<ShList>();
        return;
    }
    const QString description = m_description->text();
    // A description made of exactly one blank counts as none. Longer blank-only text is accepted.
    if (description.isEmpty() || description == QLatin1String(" ")) {
        Platform::messageBoxes().message(QStringLiteral("Please give the Activity a name."));
        return;
    }
    // The list is created hidden if needed and then cleared, so rows from an earlier preparation
    // never mix in.
    auto* shoppingList = windows.get<ShList>(WindowRegistry::Creation::Hidden);
    shoppingList->clearRows();
    // m_leftOut, which appendUnmergedShoppingRows() fills, is cleared before the list is made.
    // Without a catalogue the list stays empty, but it is still titled and shown.
    m_leftOut.clear();
    if (application->catalogue())
        MealPlanning::makeShoppingList();
    Module1::ActDescription = description;
    shoppingList->setTitle(description);
    shoppingList->setLeftOut(PlannedShoppingList::missingMessage(m_leftOut));
    // The list is merged and raised only after its title and left-out message are set.
    shoppingList->showUnmergedRowsMerged();
    WindowRegistry::bringToFront(shoppingList);
}

void ActivityMenu::PrintMealActivity_Action()
{
    const QString description = m_description->text();
    // Only an empty description is refused here.
    if (description.isEmpty()) {
        Platform::messageBoxes().message(QStringLiteral("Please give the Activity a name."));
        return;
    }
    if (m_model->rowCount() == 0) {
        Platform::messageBoxes().message(QStringLiteral("So far, there is nothing to print."));
        return;
    }
    Module1::ActDescription = description;
    std::unique_ptr<PageSurface> page = Platform::printService().openPrintDialog();
    // Without a page from the print dialog, nothing is printed and no progress is opened.
    if (!page)
        return;
    // print() receives the progress as a plain pointer, and the unique_ptr keeps it alive until
    // the call returns.
    const std::unique_ptr<PrintProgress> progress = Platform::printService().openProgress();
    ListPrinter::print(
        *page, ListPrinter::planLayout(Module1::ActDescription), m_model->rows(), progress.get());
}

// The recipe note of the menu item whose header row is selected (Alt+R).
void ActivityMenu::CheckMIPrep()
{
    const int row = m_list->selectedRow();
    // A row whose cell 3 is empty gets the same message as no selection.
    const QString name = row < 0 ? QString() : m_model->cell(row, 3);
    if (name.isEmpty()) {
        Platform::messageBoxes().message(QStringLiteral("First, select a Menu Item row!"));
        return;
    }
    // SelectedMeal is set before openRecipeNote(), because RecipeNotes::openSelectedMeal() opens
    // the note of that name.
    Module1::SelectedMeal = name;
    ApplicationPort::instance()->openRecipeNote();
}

bool ActivityMenu::handleMenuCommand(const QString& itemName)
{
    // Only FilePutOnCalendar is handled here. Returning false leaves any other command to the
    // caller.
    if (itemName != QLatin1String("FilePutOnCalendar"))
        return false;
    PutOnCalendar_Action();
    return true;
}

void ActivityMenu::PutOnCalendar_Action()
{
    QVector<PlannedBlock> blocks;
    // Each header row becomes one block of its cells 3 and 4, in row order. All other rows are
    // left out.
    for (const QStringList& row : m_model->rows()) {
        if (PlanRows::isHeader(row))
            blocks.append({ row.at(3), row.at(4) });
    }
    if (blocks.isEmpty()) {
        Platform::messageBoxes().message(QStringLiteral("So far, there is nothing to put on the calendar."));
        return;
    }
    const QString description = m_description->text();
    // A blank description makes the dialog ask for a meal name as well. The callback checks
    // whichever name it ends up with.
    const bool askName = description.trimmed().isEmpty();
    // The date starts at today and is limited to 1 January of MonthGrid::FirstYear through 31
    // December of MonthGrid::LastYear.
    auto* dialog = new DateDialog(this, QStringLiteral("Put on Calendar"),
        { { QStringLiteral("Date:"), Platform::clock().now().date() } }, QDate(MonthGrid::FirstYear, 1, 1),
        QDate(MonthGrid::LastYear, 12, 31));
    if (askName)
        dialog->addTextField(QStringLiteral("Meal name:"), QString());
    // The callback returns false only for a blank name. Every other path returns true, including a
    // failed load, a cancelled question and a failed save.
    dialog->setAccept(
        [this, blocks, description, askName](const QVector<QDate>& dates, const QString& typed) {
            const QString name = askName ? typed : description;
            if (name.trimmed().isEmpty()) {
                Platform::messageBoxes().message(QStringLiteral("Please give the meal a name."));
                return false;
            }
            // The dialog has a single date field, so its value is the first entry of `dates`.
            const QDate date = dates.first();
            PlannedMeals plans;
            // The plans are read from the file on each accept, so an unreadable file stops
            // everything before anything is added or saved.
            if (plans.load() != PlansFile::ReadStatus::Ok) {
                Platform::messageBoxes().message(plans.unreadableMessage());
                return true;
            }
            PlannedMeals::AddMode mode = PlannedMeals::AddMode::Replace;
            // Only the same name on the same date asks the question. Index 2 (Cancel) is both the
            // default and the cancel button, and any answer other than 0 or 1 returns without
            // changes. Example: 0 gives Replace, 1 gives KeepBoth.
            if (plans.hasMeal(date, name)) {
                MessageBoxes::Dialog question;
                question.title = QStringLiteral("Put on Calendar");
                question.icon = MessageBoxes::Icon::Question;
                question.text = QStringLiteral("\u201C%1\u201D is on the calendar for %2 already.")
                                    .arg(name, DateDialog::longDate(date));
                question.explanation
                    = QStringLiteral("Replace it with this plan, or keep both meals on that day?");
                question.buttons = QStringList { QStringLiteral("Replace"), QStringLiteral("Keep Both"),
                    QStringLiteral("Cancel") };
                question.defaultButton = 2;
                question.cancelButton = 2;
                const int chosen = Platform::messageBoxes().choose(question);
                if (chosen != 0 && chosen != 1)
                    return true;
                mode = chosen == 0 ? PlannedMeals::AddMode::Replace : PlannedMeals::AddMode::KeepBoth;
            }
            plans.add(date, name, blocks, mode);
            // A failed save shows its failure message and changes nothing more. A save that
            // succeeds may still report a conflict copy, which is shown afterwards.
            const GuardedSave::Result result = plans.save();
            if (!result.ok) {
                Platform::messageBoxes().message(AtomicSave::failureMessage(plans.filePath(), result));
                return true;
            }
            if (!result.conflictCopy.isEmpty())
                Platform::messageBoxes().message(
                    GuardedSave::conflictMessage(plans.filePath(), result.conflictCopy));
            // A typed name is written into the description only after a successful save, so the
            // next Put on Calendar uses it without asking.
            if (askName)
                m_description->setText(name);
            return true;
        });
    dialog->ask();
}
