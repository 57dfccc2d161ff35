#include "catalogue/MenuChoices.h"

#include "app/App.h"
#include "app/MenuBars.h"
#include "catalogue/CatalogueFile.h"
#include "catalogue/CatalogueModel.h"
#include "platform/Platform.h"
#include "platform/RowTableView.h"
#include "plan/MealPlanning.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

MenuChoices::MenuChoices()
{
    setObjectName(QStringLiteral("MenuChoices"));
    setWindowTitle(QStringLiteral("Menu Choices"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    MenuBars::install(this, MenuBars::Kind::MenuBar1);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);

    auto* topRow = new QHBoxLayout;
    m_addItem = makeButton(QStringLiteral("AddItem"), QStringLiteral("Add Menu Item"));
    m_editItem = makeButton(QStringLiteral("EditItem"), QStringLiteral("Edit Menu Item"));
    m_deleteItem = makeButton(QStringLiteral("DeleteItem"), QStringLiteral("Delete Menu Item"));
    m_planMeals = makeButton(QStringLiteral("PlanMeals"), QStringLiteral("Plan Meals"));
    for (QPushButton* button : { m_addItem, m_editItem, m_deleteItem, m_planMeals })
        topRow->addWidget(button);
    layout->addLayout(topRow);

    m_model = new CatalogueModel(this);
    m_list = new RowTableView(central);
    m_list->setObjectName(QStringLiteral("MenuItemChoices"));
    m_list->setRowModel(m_model);
    m_list->setColumnPercents({ 100 });
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setShowGrid(true);
    m_list->setRowsMovable(true);
    layout->addWidget(m_list);

    auto* bottomRow = new QHBoxLayout;
    m_addCategory = makeButton(QStringLiteral("AddCategory"), QStringLiteral("Add Category"));
    m_editCategory = makeButton(QStringLiteral("EditCategory"), QStringLiteral("Edit Category"));
    m_deleteCategory = makeButton(QStringLiteral("DeleteCategory"), QStringLiteral("Delete Category"));
    m_kagi = makeButton(QStringLiteral("Kagi"), QStringLiteral("Support Tellwick"));
    for (QPushButton* button : { m_addCategory, m_editCategory, m_deleteCategory, m_kagi })
        bottomRow->addWidget(button);
    layout->addLayout(bottomRow);
    setCentralWidget(central);
    setFixedSize(560, 600);

    connect(m_addItem, &QPushButton::clicked, this, &MenuChoices::AddItem_Action);
    connect(m_editItem, &QPushButton::clicked, this, &MenuChoices::EditItem_Action);
    connect(m_deleteItem, &QPushButton::clicked, this, &MenuChoices::DeleteItem_Action);
    connect(m_planMeals, &QPushButton::clicked, this, &MenuChoices::PlanMeals_Action);
    connect(m_addCategory, &QPushButton::clicked, this, &MenuChoices::AddCategory_Action);
    connect(m_editCategory, &QPushButton::clicked, this, &MenuChoices::EditCategory_Action);
    connect(m_deleteCategory, &QPushButton::clicked, this, &MenuChoices::DeleteCategory_Action);
    connect(m_kagi, &QPushButton::clicked, this, &MenuChoices::Kagi_Action);
    connect(m_list, &QAbstractItemView::doubleClicked, this, &MenuChoices::MenuItemChoices_DoubleClick);

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(50);
    connect(m_timer, &QTimer::timeout, this, &MenuChoices::Timer1_Action);

    openStep();
}

MenuChoices::~MenuChoices() = default;

QPushButton* MenuChoices::makeButton(const QString& objectName, const QString& caption)
{
    auto* button = new QPushButton(caption, this);
    button->setObjectName(objectName);
    button->setAutoDefault(false);
    QFont font = button->font();
    font.setBold(true);
    button->setFont(font);
    return button;
}

void MenuChoices::openStep()
{
    setUpIngredientWindows();
    LoadMealChoices();
}

void MenuChoices::setUpIngredientWindows()
{
}

void MenuChoices::LoadMealChoices()
{
    CatalogueFile::Content content;
    const SaveResult result = CatalogueFile::load(content);
    if (!result.ok) {
        Platform::messageBoxes().message(AtomicSave::failureMessage(CatalogueFile::filePath(), result));
        return;
    }
    QVector<QStringList> rows = m_model->rows();
    rows.reserve(rows.size() + content.rows.size());
    for (const QString& row : std::as_const(content.rows))
        rows.append(QStringList { row });
    m_model->setRows(std::move(rows));
    m_keptLines = content.keptLines;
    const int kept = content.keptRowCount();
    if (kept > 0) {
        // Told once the window is up, not in the middle of building it.
        QTimer::singleShot(0, this, [kept] {
            Platform::messageBoxes().message(
                QStringLiteral("The catalogue file holds %1 more row(s) than the list shows (rows after an "
                               "empty line or beyond the first 1000). Vorello keeps them in the file unchanged.")
                    .arg(kept));
        });
    }
}

bool MenuChoices::SaveMealChoices()
{
    const SaveResult result = CatalogueFile::save(m_model->columnTexts(0), m_keptLines);
    if (!result.ok)
        Platform::messageBoxes().message(AtomicSave::failureMessage(CatalogueFile::filePath(), result));
    return result.ok;
}

int MenuChoices::rowCount() const
{
    return m_model->rowCount();
}

QString MenuChoices::rowText(int row) const
{
    return m_model->cell(row, 0);
}

int MenuChoices::selectedRow() const
{
    return m_list->selectedRow();
}

bool MenuChoices::isRowSelected(int row) const
{
    return m_list->isRowSelected(row);
}

void MenuChoices::insertRow(int index, const QString& text)
{
    m_model->insertRowAt(index, { text });
}

void MenuChoices::setRowText(int row, const QString& text)
{
    m_model->setCell(row, 0, text);
}

void MenuChoices::removeRow(int row)
{
    m_model->removeRowAt(row);
}

void MenuChoices::setItemButtonsEnabled(bool enabled)
{
    m_addItem->setEnabled(enabled);
    m_editItem->setEnabled(enabled);
    m_deleteItem->setEnabled(enabled);
}

void MenuChoices::closeEvent(QCloseEvent* event)
{
    // The main window closes only when the program ends: save, then end the event loop.
    if (!m_closed) {
        m_closed = true;
        SaveMealChoices();
    }
    event->accept();
    if (App* app = App::instance())
        app->requestEventLoopExit();
}

// The commands of the catalogue's buttons.

void MenuChoices::AddItem_Action()
{
}

void MenuChoices::EditItem_Action()
{
}

void MenuChoices::DeleteItem_Action()
{
}

void MenuChoices::MenuItemChoices_DoubleClick()
{
}

void MenuChoices::AddCategory_Action()
{
}

void MenuChoices::EditCategory_Action()
{
}

void MenuChoices::DeleteCategory_Action()
{
}

void MenuChoices::Kagi_Action()
{
}

// The menu-item file and the editor.

void MenuChoices::savePlist()
{
}

void MenuChoices::getPlist()
{
}

// Planning.

void MenuChoices::PlanMeals_Action()
{
    MealPlanning::planMeals(*this);
}

void MenuChoices::ShowMenuItemAndIngredients()
{
    MealPlanning::showMenuItemAndIngredients(*this);
}

void MenuChoices::MakeShoppingList()
{
    MealPlanning::makeShoppingList();
}

// The keyboard poll for the note and calendar chords.

void MenuChoices::Timer1_Action()
{
}
