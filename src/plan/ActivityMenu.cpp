#include "plan/ActivityMenu.h"

#include "plan/ColumnHeading.h"
#include "plan/ListPrinter.h"
#include "plan/MealPlanning.h"
#include "plan/PlanRows.h"
#include "plan/ShList.h"
#include "plan/ShoppingListMerger.h"
#include "platform/AccessibleNames.h"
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

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

ActivityMenu::ActivityMenu()
{
    setObjectName(QStringLiteral("ActivityMenu"));
    setWindowTitle(QStringLiteral("Meal/Activity Menu"));
    setAttribute(Qt::WA_DeleteOnClose);
    MenuBars::install(this, MenuBars::Kind::MenuBar1);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);

    m_model = new RowTableModel(PlanRows::Columns, this);
    m_list = new RowTableView(central);
    m_list->setObjectName(QStringLiteral("ExtendedIngredients"));
    m_list->setRowModel(m_model);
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

    ExtendedIngredients_Open();
}

void ActivityMenu::ExtendedIngredients_Open()
{
    m_model->setColumnAlignment(1, Qt::AlignCenter);
    m_model->setColumnAlignment(2, Qt::AlignCenter);
}

void ActivityMenu::appendPlannedItems(const QStringList& itemNames, const QString& persons)
{
    if (itemNames.isEmpty())
        return;
    // One reset for the whole run instead of a signal per row.
    QVector<QStringList> rows = m_model->rows();
    for (const QString& name : itemNames) {
        Module1::SelectedMeal = name;
        rows.append(PlanRows::block(name, persons));
    }
    m_model->setRows(std::move(rows));
}

void ActivityMenu::appendUnmergedShoppingRows(ShoppingListMerger& rows) const
{
    // The plan's ingredient rows are a good guess of what the files give: one allocation.
    rows.reserve(m_model->rowCount());
    for (const QStringList& row : m_model->rows()) {
        if (!PlanRows::isHeader(row))
            continue;
        Module1::SelectedMeal = row.at(3);
        Module1::NP = row.at(4);
        rows.addItemRows(Module1::SelectedMeal, Module1::NP);
    }
}

void ActivityMenu::AddMenuItem_Action()
{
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

    m_model->removeRowRange(row, PlanRows::blockLength(m_model->rows(), row));

    WindowRegistry& windows = ApplicationPort::instance()->windows();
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
    if (m_model->rowCount() == 0) {
        Platform::messageBoxes().message(QStringLiteral("So far, there is nothing on the list to buy."));
        windows.showWindow<ShList>();
        return;
    }
    const QString description = m_description->text();
    if (description.isEmpty() || description == QLatin1String(" ")) {
        Platform::messageBoxes().message(QStringLiteral("Please give the Activity a name."));
        return;
    }
    auto* shoppingList = windows.get<ShList>(WindowRegistry::Creation::Hidden);
    shoppingList->clearRows();
    if (application->catalogue())
        MealPlanning::makeShoppingList();
    Module1::ActDescription = description;
    shoppingList->setTitle(description);
    shoppingList->showUnmergedRowsMerged();
    WindowRegistry::bringToFront(shoppingList);
}

void ActivityMenu::PrintMealActivity_Action()
{
    const QString description = m_description->text();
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
    if (!page)
        return;
    const std::unique_ptr<PrintProgress> progress = Platform::printService().openProgress();
    ListPrinter::print(
        *page, ListPrinter::planLayout(Module1::ActDescription), m_model->rows(), progress.get());
}

// The recipe note of the menu item whose header row is selected (Alt+R).
void ActivityMenu::CheckMIPrep()
{
    const int row = m_list->selectedRow();
    const QString name = row < 0 ? QString() : m_model->cell(row, 3);
    if (name.isEmpty()) {
        Platform::messageBoxes().message(QStringLiteral("First, select a Menu Item row!"));
        return;
    }
    Module1::SelectedMeal = name;
    ApplicationPort::instance()->openRecipeNote();
}
