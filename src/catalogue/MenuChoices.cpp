#include "catalogue/MenuChoices.h"

#include "app/App.h"
#include "app/MenuBars.h"
#include "app/Module1.h"
#include "catalogue/CatalogueFile.h"
#include "catalogue/CatalogueModel.h"
#include "catalogue/ChangeCategory.h"
#include "catalogue/EditPrompt.h"
#include "catalogue/NewCategory.h"
#include "catalogue/SupportPage.h"
#include "editor/IngredientsMaintenance.h"
#include "editor/ItemRules.h"
#include "editor/MyMenuItem.h"
#include "notes/RecipeNotes.h"
#include "plan/MealPlanning.h"
#include "platform/Platform.h"
#include "platform/PushButtons.h"
#include "platform/RowTableModel.h"
#include "platform/RowTableView.h"
#include "storage/DataFolder.h"
#include "storage/MenuItemFile.h"
#include "storage/TextLines.h"
#include "storage/UnreadableFiles.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <utility>

MenuChoices::MenuChoices()
{
    setObjectName(QStringLiteral("MenuChoices"));
    setWindowTitle(QStringLiteral("Menu Choices"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    MenuBars::install(this, MenuBars::Kind::MenuBar1);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);

    auto* topRow = new QHBoxLayout;
    m_addItem = PushButtons::make(this, QStringLiteral("AddItem"), QStringLiteral("Add Menu Item"), true);
    m_editItem = PushButtons::make(this, QStringLiteral("EditItem"), QStringLiteral("Edit Menu Item"), true);
    m_deleteItem
        = PushButtons::make(this, QStringLiteral("DeleteItem"), QStringLiteral("Delete Menu Item"), true);
    m_planMeals = PushButtons::make(this, QStringLiteral("PlanMeals"), QStringLiteral("Plan Meals"), true);
    for (QPushButton* button : { m_addItem, m_editItem, m_deleteItem, m_planMeals })
        topRow->addWidget(button);
    layout->addLayout(topRow);

    m_model = new CatalogueModel(this);
    m_list = new RowTableView(central);
    m_list->setObjectName(QStringLiteral("MenuItemChoices"));
    m_list->setAccessibleName(QStringLiteral("Menu Choices"));
    m_list->setRowModel(m_model);
    m_list->setColumnPercents({ 100 });
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setShowGrid(true);
    m_list->setRowsMovable(true);
    layout->addWidget(m_list);

    auto* bottomRow = new QHBoxLayout;
    m_addCategory
        = PushButtons::make(this, QStringLiteral("AddCategory"), QStringLiteral("Add Category"), true);
    m_editCategory
        = PushButtons::make(this, QStringLiteral("EditCategory"), QStringLiteral("Edit Category"), true);
    m_deleteCategory
        = PushButtons::make(this, QStringLiteral("DeleteCategory"), QStringLiteral("Delete Category"), true);
    m_kagi = PushButtons::make(this, QStringLiteral("Kagi"), QStringLiteral("Support Tellwick"), true);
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
    // The list reports double-clicks on rows only; one below the rows is answered as well.
    m_list->viewport()->installEventFilter(this);

    openStep();
}

MenuChoices::~MenuChoices() = default;

void MenuChoices::openStep()
{
    LoadMealChoices();
}

void MenuChoices::finishOpenStep()
{
    setUpIngredientWindows();
    if (!m_loadFailure.isEmpty())
        Platform::messageBoxes().message(std::exchange(m_loadFailure, QString()));
    if (const int kept = std::exchange(m_keptRowCount, 0); kept > 0) {
        // Told once the window is up, not in the middle of building it.
        QTimer::singleShot(0, this, [kept] {
            Platform::messageBoxes().message(QStringLiteral(
                "The catalogue file holds %1 more row(s) than the list shows (rows after an "
                "empty line or beyond the first 1000). Vorello keeps them in the file unchanged.")
                                                 .arg(kept));
        });
    }
}

MyMenuItem* MenuChoices::editorWindow() const
{
    App* app = App::instance();
    if (!app)
        return nullptr;
    app->completeStartUp();
    return app->windows().get<MyMenuItem>(WindowRegistry::Creation::Hidden);
}

void MenuChoices::setUpIngredientWindows()
{
    App* app = App::instance();
    if (!app)
        return;
    // Both are created hidden and stay alive, hidden, until they are asked for.
    auto* maintenance = app->windows().get<IngredientsMaintenance>(WindowRegistry::Creation::Hidden);
    maintenance->GetPlist();
    maintenance->UpdateIngredients();
    maintenance->hide();
    if (MyMenuItem* editor = app->windows().existing<MyMenuItem>())
        editor->hide();
}

void MenuChoices::LoadMealChoices()
{
    const QString problem = CatalogueFile::load(m_file);
    if (!problem.isEmpty()) {
        // An unreadable file is never written over; one that could not be created is tried again.
        m_fileUnreadable = UnreadableFiles::contains(CatalogueFile::file().filePath());
        m_loadFailure = problem; // told by finishOpenStep
        return;
    }
    QVector<QStringList> rows = m_model->rows();
    rows.reserve(rows.size() + m_file.names.size());
    for (const QString& row : std::as_const(m_file.names))
        rows.append(QStringList { row });
    m_model->setRows(std::move(rows));
    m_keptRowCount = m_file.keptNameCount();
}

bool MenuChoices::SaveMealChoices()
{
    // The user was told at start-up that the file is left as it is.
    if (m_fileUnreadable)
        return false;
    const SaveResult result = CatalogueFile::file().save(m_model->columnTexts(0), m_file);
    if (!result.ok)
        Platform::messageBoxes().message(
            AtomicSave::failureMessage(CatalogueFile::file().filePath(), result));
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

bool MenuChoices::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && !m_list->indexAt(mouse->position().toPoint()).isValid())
            MenuItemChoices_DoubleClick();
    }
    return QMainWindow::eventFilter(watched, event);
}

// The commands of the catalogue's buttons.

void MenuChoices::AddItem_Action()
{
    if (MyMenuItem* editor = editorWindow())
        editor->StartNewItem();
}

void MenuChoices::EditItem_Action()
{
    if (!takeSelectedMenuItem(QStringLiteral("You have selected a Category.  Click on  Menu Item to edit!")))
        return;
    if (App* app = App::instance()) {
        app->completeStartUp(); // the prompt opens the editor
        app->windows().showWindow<EditPrompt>();
    }
}

bool MenuChoices::takeSelectedMenuItem(const QString& categoryMessage)
{
    const int row = selectedRow();
    if (row < 0) {
        Platform::messageBoxes().message(QStringLiteral("You must first select a Menu Item."));
        return false;
    }
    Module1::SelectedMeal = rowText(row);
    if (CatalogueModel::isCategoryRow(Module1::SelectedMeal)) {
        Platform::messageBoxes().message(categoryMessage);
        return false;
    }
    return true;
}

void MenuChoices::DeleteItem_Action()
{
    if (selectedRow() < 0) {
        Platform::messageBoxes().message(QStringLiteral("You must first select a Menu Item to delete."));
        return;
    }
    // Bottom-up, so that removing a row leaves the rows still to visit where they were.
    for (int row = rowCount() - 1; row >= 0; --row) {
        if (!isRowSelected(row))
            continue;
        const QString text = rowText(row);
        Module1::SelectedMeal = text;
        if (!Platform::messageBoxes().confirm(QStringLiteral("Click on OK to delete ") + text))
            continue;
        removeRow(row);
        // A row that cannot name a file inside the data folder has no files to delete.
        if (ItemRules::mayNameFiles(text)) {
            QFile::remove(MenuItemFile::filePath(text));
            QFile::remove(Module1::prepFolderPath() + QLatin1Char('/') + text + QStringLiteral(".txt"));
        }
        SaveMealChoices();
    }
}

void MenuChoices::MenuItemChoices_DoubleClick()
{
    if (Module1::AddItemFlag)
        return;
    if (!takeSelectedMenuItem(QStringLiteral("You selected a Category, not a Menu Item!")))
        return;
    if (MyMenuItem* editor = editorWindow())
        editor->StartEditItem();
}

void MenuChoices::AddCategory_Action()
{
    if (App* app = App::instance())
        app->windows().showWindow<NewCategory>();
}

void MenuChoices::EditCategory_Action()
{
    const int row = selectedRow();
    Module1::S = row < 0 ? QString() : rowText(row);
    if (!CatalogueModel::isCategoryRow(Module1::S)) {
        Platform::messageBoxes().message(
            QStringLiteral("That is not a Category!  Select a Category and try again."));
        return;
    }
    // An open dialog comes to the front keeping its field; a new one takes the name from S.
    if (App* app = App::instance())
        app->windows().showWindow<ChangeCategory>();
}

void MenuChoices::DeleteCategory_Action()
{
    const int row = selectedRow();
    if (row < 0 || !CatalogueModel::isCategoryRow(rowText(row)))
        return;
    if (!Platform::messageBoxes().confirm(QStringLiteral("Is it really OK to delete this Category?")))
        return;
    removeRow(row);
    SaveMealChoices();
}

void MenuChoices::Kagi_Action()
{
    Platform::desktop().openUrl(QUrl(QLatin1String(SupportPage::Address)));
}

// The menu-item file and the editor.

bool MenuChoices::savePlist(const QString& fileItemName)
{
    App* app = App::instance();
    MyMenuItem* editor = app ? app->windows().existing<MyMenuItem>() : nullptr;
    if (!editor)
        return false;
    MenuItemRecord record;
    record.name = editor->MenuItemName()->text();
    record.feeds = editor->Feeds()->text();
    const QString fileName = fileItemName.isEmpty() ? record.name : fileItemName;
    // The editor admits only names that are safe here; this keeps any other caller inside the folder.
    if (!ItemRules::mayNameFiles(fileName))
        return false;
    const RowTableModel* rows = editor->ingredientRows();
    record.ingredients.reserve(rows->rowCount());
    for (const QStringList& row : rows->rows())
        record.ingredients.append({ row.at(0), row.at(1), row.at(2) });
    DataFolder::ensureExists();
    const QString path = MenuItemFile::filePath(fileName);
    const SaveResult result
        = MenuItemFile::write(path, record, editor->fileContent().keptLines, editor->fileContent().originals);
    if (!result.ok)
        Platform::messageBoxes().message(AtomicSave::failureMessage(path, result));
    return result.ok;
}

void MenuChoices::getPlist()
{
    App* app = App::instance();
    MyMenuItem* editor = app ? app->windows().existing<MyMenuItem>() : nullptr;
    if (!editor)
        return;
    const QString& name = Module1::SelectedMeal;
    // A name that cannot name a file inside the data folder reads as a missing file.
    const bool usable = ItemRules::mayNameFiles(name);
    const QString path = usable ? MenuItemFile::filePath(name) : QString();
    MenuItemFile::EditorContent content;
    QByteArray bytes;
    const TextLines::ReadResult read = usable
        ? TextLines::readBytes(path, bytes)
        : TextLines::ReadResult { TextLines::ReadResult::Status::Missing, {} };
    if (read.status == TextLines::ReadResult::Status::Unreadable) {
        Platform::messageBoxes().message(TextLines::readFailureMessage(path, read.error));
        return;
    }
    if (read.status == TextLines::ReadResult::Status::Missing) {
        const QString typed = editor->MenuItemName()->text();
        if (typed.isEmpty())
            return;
        content.record.name = typed;
        if (usable) {
            const SaveResult result = MenuItemFile::write(path, content.record);
            if (!result.ok)
                Platform::messageBoxes().message(AtomicSave::failureMessage(path, result));
        }
    } else {
        content = MenuItemFile::parseForEditor(bytes);
    }

    editor->MenuItemName()->setText(content.record.name);
    editor->Feeds()->setText(content.record.feeds);
    RowTableModel* rows = editor->ingredientRows();
    QVector<QStringList> table = rows->rows();
    table.reserve(table.size() + content.record.ingredients.size());
    for (const IngredientRow& row : std::as_const(content.record.ingredients))
        table.append({ row.ingredient, row.portion, row.unit });
    rows->setRows(std::move(table));

    const qsizetype kept = content.keptLines.size() - content.keptLines.count(QByteArray());
    // Lines beyond the editor's 100 go back into the file, unchanged, by the next save; so do
    // the bytes of the rows the user leaves as they are.
    editor->setFileContent(std::move(content));
    if (kept > 0) {
        Platform::messageBoxes().message(QStringLiteral(
            "The file of \"%1\" holds %2 more ingredient line(s) than the editor shows (it shows "
            "the first %3). Saving the item keeps them in the file unchanged.")
                                             .arg(name)
                                             .arg(kept)
                                             .arg(MenuItemFile::EditorLineLimit));
    }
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

// The recipe note of the selected menu item (Alt+R).

void MenuChoices::CheckMIPrep()
{
    const int row = selectedRow();
    Module1::SelectedMeal = row < 0 ? QString() : rowText(row);
    if (CatalogueModel::isCategoryRow(Module1::SelectedMeal)) {
        Platform::messageBoxes().message(QStringLiteral("You selected a Category, not a Menu Item!"));
        return;
    }
    if (Module1::SelectedMeal.isEmpty()) {
        Platform::messageBoxes().message(QStringLiteral("First, select one Menu Item!"));
        return;
    }
    RecipeNotes::openSelectedMeal();
}
