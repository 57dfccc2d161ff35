/*
 * The catalogue's main window: a one-column list of menu item and category rows in a
 * CatalogueModel, shown through a RowTableView, with buttons for items and categories. The
 * constructor loads the catalogue file into the model, while finishOpenStep, called once the
 * window is up, starts the file watch and shows the messages the load put off. Each change the
 * window makes saves the whole list, and a change written by another program reloads it when the
 * list still matches the last file read. The find bar is created on first use; while it is active,
 * view rows and source rows are mapped both ways. Most commands are carried out by
 * ApplicationPort, and dropped files or web links are imported.
 */
#include "catalogue/MenuChoices.h"

#include "catalogue/CatalogueFile.h"
#include "catalogue/CatalogueFind.h"
#include "catalogue/CatalogueModel.h"
#include "catalogue/ChangeCategory.h"
#include "catalogue/EditPrompt.h"
#include "catalogue/FindBar.h"
#include "catalogue/HaveMode.h"
#include "catalogue/NewCategory.h"
#include "catalogue/SupportPage.h"
#include "editor/ItemRules.h"
#include "platform/Platform.h"
#include "platform/PushButtons.h"
#include "platform/RowTableModel.h"
#include "platform/RowTableView.h"
#include "shell/ApplicationPort.h"
#include "shell/CatalogueCommands.h"
#include "shell/MenuBars.h"
#include "shell/Module1.h"
#include "shell/WindowRegistry.h"
#include "storage/FileWatch.h"
#include "storage/MenuItemFile.h"
#include "storage/NotesFolder.h"
#include "storage/TextLines.h"
#include "storage/TextOrder.h"
#include "storage/UnreadableFiles.h"

#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

MenuChoices::MenuChoices()
{
    setObjectName(QStringLiteral("MenuChoices"));
    setWindowTitle(QStringLiteral("Menu Choices"));
    // CustomizeWindowHint clears Qt's default title bar hints, so with only WindowTitleHint set
    // the window has a title bar without the usual buttons.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    QMenuBar* bar = MenuBars::install(this, MenuBars::Kind::MenuBar1);
    setAcceptDrops(true);
    // The catalogue's own File commands, carried out by the application.
    MenuBars::addFileItems(bar, this,
        { { QStringLiteral("FileImportRecipes"), QStringLiteral("Import Recipes..."), {} },
            { QStringLiteral("FileImportWebPage"), QStringLiteral("Import from Web Page..."), {} },
            { QStringLiteral("FileExportRecipes"), QStringLiteral("Export Recipes..."), {} },
            { QStringLiteral("FileDataFolder"), QStringLiteral("Data Folder..."), {} },
            { QStringLiteral("UntitledMenuFile"), QStringLiteral("-"), {} } });
    MenuBars::addEditItems(bar, this,
        { { QStringLiteral("UntitledMenuFind"), QStringLiteral("-"), {} },
            { QStringLiteral("FindMenuItems"), QStringLiteral("Find..."),
                QKeySequence(QStringLiteral("Ctrl+F")) } });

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
    // The single column takes the whole width of the list.
    m_list->setColumnPercents({ 100 });
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setShowGrid(true);
    // Rows can be dragged into a new order, and saving writes the list in whatever order column 0
    // then holds.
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
    m_findBarLayout = new QVBoxLayout;
    layout->addLayout(m_findBarLayout);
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

    m_fileWatch = new FileWatch(this);
    connect(m_fileWatch, &FileWatch::changed, this, &MenuChoices::catalogueFileChanged);
    // Only the load is done here; the watch and the messages wait for finishOpenStep, so nothing
    // is shown while the window is being built.
    openStep();
}

MenuChoices::~MenuChoices() = default;

void MenuChoices::openStep()
{
    LoadMealChoices();
}

void MenuChoices::finishOpenStep()
{
    // exchange makes the watch start at most once, and only after a load that succeeded, since
    // only LoadMealChoices sets the flag.
    if (std::exchange(m_watchPending, false)) {
        // Watching a folder first costs the system a walk over every file it holds (thousands of
        // item files): done once the window is up. A change made since the reading is not missed.
        m_fileWatch->watch(CatalogueFile::file().filePath());
        // Reading again at once catches a change written between the load and the start of the
        // watch.
        catalogueFileChanged();
    }
    if (!m_loadFailure.isEmpty())
        Platform::messageBoxes().message(std::exchange(m_loadFailure, QString()));
    if (const int kept = std::exchange(m_keptRowCount, 0); kept > 0) {
        // Told once the window is up, not in the middle of building it.
        QTimer::singleShot(0, this, [kept] {
            Platform::messageBoxes().message(
                QStringLiteral("The catalogue file holds %1 more row(s) after an empty line, which ends "
                               "the list. Vorello keeps them in the file unchanged.")
                    .arg(kept));
        });
    }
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
    // The file's rows are appended after any the model already holds.
    QVector<QStringList> rows = m_model->rows();
    rows.reserve(rows.size() + m_file.names.size());
    for (const QString& row : std::as_const(m_file.names))
        rows.append(QStringList { row });
    m_model->setRows(std::move(rows));
    m_keptRowCount = m_file.keptNameCount();
    m_watchPending = true; // started by finishOpenStep
}

bool MenuChoices::SaveMealChoices()
{
    // The user was told at start-up that the file is left as it is.
    if (m_fileUnreadable)
        return false;
    // The save is given column 0's texts; result.written is false when the file already held them.
    const GuardedSave::Result result = CatalogueFile::file().save(m_model->columnTexts(0), m_file);
    if (!result.ok) {
        Platform::messageBoxes().message(
            AtomicSave::failureMessage(CatalogueFile::file().filePath(), result));
        return false;
    }
    m_fileWatch->rearm();
    // The list held nothing new, and the file holds another program's change: the list shows it.
    if (!result.written)
        catalogueFileChanged();
    return true;
}

void MenuChoices::catalogueFileChanged()
{
    if (m_fileUnreadable || m_closed)
        return;
    // The bytes are compared first: a large catalogue is not taken apart for nothing.
    QByteArray bytes;
    // A file that cannot be read, or whose bytes are those last loaded or saved, changes nothing.
    if (!TextLines::readBytes(CatalogueFile::file().filePath(), bytes).ok() || bytes == m_file.fileBytes)
        return;
    // The file is taken in only when m_file.holds accepts the list's current texts; otherwise the
    // list keeps its own rows.
    if (!m_file.holds(m_model->columnTexts(0)))
        return;
    NameListFile::Content content = CatalogueFile::file().parse(bytes);
    content.inFile = true;
    // The selection is kept by text: the first row that still holds that text is selected again,
    // and a text that is gone gives -1 to selectOnly.
    const int selected = selectedRow();
    const QString selectedText = selected < 0 ? QString() : rowText(selected);
    QVector<QStringList> rows;
    rows.reserve(content.names.size());
    for (const QString& row : std::as_const(content.names))
        rows.append(QStringList { row });
    m_file = std::move(content);
    m_model->setRows(std::move(rows));
    if (selected >= 0)
        selectOnly(int(m_file.names.indexOf(selectedText)));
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
    // selectedRows is sorted, so this is the lowest selected source row, or -1 when none is
    // selected.
    const QList<int> rows = selectedRows();
    return rows.isEmpty() ? -1 : rows.first();
}

QList<int> MenuChoices::selectedRows() const
{
    QList<int> rows = m_list->selectedRows();
    // While find is active, the list shows a filtered view, so each view row is mapped to its
    // source row; rows that map to -1 are dropped, and sorting restores source order.
    if (!m_find || !m_find->isActive())
        return rows;
    for (int& row : rows)
        row = m_find->sourceRow(row);
    rows.removeAll(-1);
    std::sort(rows.begin(), rows.end());
    return rows;
}

bool MenuChoices::isRowSelected(int row) const
{
    // A source row that the active find does not show maps below 0 and counts as not selected.
    if (m_find && m_find->isActive())
        row = m_find->viewRow(row);
    return row >= 0 && m_list->isRowSelected(row);
}

void MenuChoices::selectOnly(int row)
{
    m_list->selectOnly(m_find && m_find->isActive() ? m_find->viewRow(row) : row);
}

CatalogueFind* MenuChoices::find()
{
    // The find bar and its CatalogueFind are made on the first call and added below the buttons;
    // later calls return the same object.
    if (!m_find) {
        auto* bar = new FindBar(centralWidget());
        m_findBarLayout->addWidget(bar);
        m_find = new CatalogueFind(m_model, m_list, bar);
        new HaveMode(m_find);
    }
    return m_find;
}

bool MenuChoices::handleMenuCommand(const QString& itemName)
{
    if (itemName != QLatin1String("FindMenuItems"))
        return false;
    find()->start();
    return true;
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

bool MenuChoices::listsName(const QString& name) const
{
    // Names are compared with TextOrder::equal rather than exact equality, one row at a time.
    for (int row = 0; row < rowCount(); ++row) {
        if (TextOrder::equal(rowText(row), name))
            return true;
    }
    return false;
}

QStringList MenuChoices::selectedMenuItems() const
{
    QStringList names;
    // Category rows are left out, so a selection of categories alone gives an empty list.
    for (const int row : selectedRows()) {
        const QString text = rowText(row);
        if (!CatalogueModel::isCategoryRow(text))
            names.append(text);
    }
    return names;
}

void MenuChoices::bringToFront()
{
    WindowRegistry::bringToFront(this);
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
        m_fileWatch->stop();
    }
    event->accept();
    if (ApplicationPort* application = ApplicationPort::instance())
        application->requestEventLoopExit();
}

bool MenuChoices::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Only a left double-click where indexAt finds no row is passed on here; the handler then
        // works with the current selection, and the event still goes on to QMainWindow.
        if (mouse->button() == Qt::LeftButton && !m_list->indexAt(mouse->position().toPoint()).isValid())
            MenuItemChoices_DoubleClick();
    }
    return QMainWindow::eventFilter(watched, event);
}

// The commands of the catalogue's buttons.

void MenuChoices::AddItem_Action()
{
    if (ApplicationPort* application = ApplicationPort::instance())
        application->catalogueCommands().startNewItem();
}

void MenuChoices::EditItem_Action()
{
    // takeSelectedMenuItem leaves the chosen name in Module1::SelectedMeal for the prompt to use.
    if (!takeSelectedMenuItem(QStringLiteral("You have selected a Category.  Click on  Menu Item to edit!")))
        return;
    if (ApplicationPort* application = ApplicationPort::instance()) {
        application->completeStartUp(); // the prompt opens the editor
        application->windows().showWindow<EditPrompt>();
    }
}

bool MenuChoices::takeSelectedMenuItem(const QString& categoryMessage)
{
    const int row = selectedRow();
    if (row < 0) {
        Platform::messageBoxes().message(QStringLiteral("You must first select a Menu Item."));
        return false;
    }
    // SelectedMeal is set before the category check, so it holds the category's text when the
    // check fails.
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
        // Each selected row is confirmed on its own; a declined row stays, and every confirmed
        // deletion is saved at once.
        if (!Platform::messageBoxes().confirm(QStringLiteral("Click on OK to delete ") + text))
            continue;
        removeRow(row);
        // A row that cannot name a file inside the data folder has no files to delete.
        if (ItemRules::mayNameFiles(text)) {
            QFile::remove(MenuItemFile::filePath(text));
            QFile::remove(NotesFolder::notePath(text));
        }
        SaveMealChoices();
    }
}

void MenuChoices::MenuItemChoices_DoubleClick()
{
    // While Module1::AddItemFlag is set, a double-click does nothing.
    if (Module1::AddItemFlag)
        return;
    if (!takeSelectedMenuItem(QStringLiteral("You selected a Category, not a Menu Item!")))
        return;
    if (ApplicationPort* application = ApplicationPort::instance())
        application->catalogueCommands().startEditing();
}

void MenuChoices::AddCategory_Action()
{
    if (ApplicationPort* application = ApplicationPort::instance())
        application->windows().showWindow<NewCategory>();
}

void MenuChoices::EditCategory_Action()
{
    const int row = selectedRow();
    // With nothing selected, Module1::S is set to an empty string before the category check.
    Module1::S = row < 0 ? QString() : rowText(row);
    if (!CatalogueModel::isCategoryRow(Module1::S)) {
        Platform::messageBoxes().message(
            QStringLiteral("That is not a Category!  Select a Category and try again."));
        return;
    }
    // An open dialog comes to the front keeping its field; a new one takes the name from S.
    if (ApplicationPort* application = ApplicationPort::instance())
        application->windows().showWindow<ChangeCategory>();
}

void MenuChoices::DeleteCategory_Action()
{
    const int row = selectedRow();
    // Nothing is said when the selection is not a category row; the command simply does nothing.
    if (row < 0 || !CatalogueModel::isCategoryRow(rowText(row)))
        return;
    if (!Platform::messageBoxes().confirm(QStringLiteral("Is it really OK to delete this Category?")))
        return;
    removeRow(row);
    SaveMealChoices();
}

void MenuChoices::Kagi_Action()
{
    // Opens SupportPage::Address through the platform's desktop service.
    Platform::desktop().openUrl(QUrl(QLatin1String(SupportPage::Address)));
}

// Planning.

void MenuChoices::PlanMeals_Action()
{
    if (ApplicationPort* application = ApplicationPort::instance())
        application->catalogueCommands().planMeals();
}

void MenuChoices::ShowMenuItemAndIngredients()
{
    if (ApplicationPort* application = ApplicationPort::instance())
        application->catalogueCommands().showMenuItemAndIngredients();
}

void MenuChoices::MakeShoppingList()
{
    if (ApplicationPort* application = ApplicationPort::instance())
        application->catalogueCommands().makeShoppingList();
}

// The recipe note of the selected menu item (Alt+R).

void MenuChoices::CheckMIPrep()
{
    const int row = selectedRow();
    // A category row is reported before an empty selection is.
    Module1::SelectedMeal = row < 0 ? QString() : rowText(row);
    if (CatalogueModel::isCategoryRow(Module1::SelectedMeal)) {
        Platform::messageBoxes().message(QStringLiteral("You selected a Category, not a Menu Item!"));
        return;
    }
    if (Module1::SelectedMeal.isEmpty()) {
        Platform::messageBoxes().message(QStringLiteral("First, select one Menu Item!"));
        return;
    }
    if (ApplicationPort* application = ApplicationPort::instance())
        application->openRecipeNote();
}

namespace {

QStringList droppedFiles(const QMimeData* mime)
{
    QStringList paths;
    // Only local file URLs count; other URLs are left to droppedAddress.
    if (!mime || !mime->hasUrls())
        return paths;
    for (const QUrl& url : mime->urls()) {
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    }
    return paths;
}

// A link dropped from a web browser: its http or https address, given as a link or as text.
QUrl droppedAddress(const QMimeData* mime)
{
    if (!mime)
        return QUrl();
    // Dropped URLs are tried first, then the dropped text parsed strictly; text without a scheme,
    // or a link without a host, is never taken.
    QList<QUrl> links = mime->hasUrls() ? mime->urls() : QList<QUrl>();
    if (mime->hasText())
        links.append(QUrl(mime->text().trimmed(), QUrl::StrictMode));
    for (const QUrl& link : std::as_const(links)) {
        if ((link.scheme() == QLatin1String("http") || link.scheme() == QLatin1String("https"))
            && !link.host().isEmpty())
            return link;
    }
    return QUrl();
}

} // namespace

void MenuChoices::dragEnterEvent(QDragEnterEvent* event)
{
    // The drag is accepted only when it carries local files or a web link that dropEvent would
    // import.
    if (!droppedFiles(event->mimeData()).isEmpty() || !droppedAddress(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void MenuChoices::dropEvent(QDropEvent* event)
{
    const QStringList paths = droppedFiles(event->mimeData());
    // Local files win: the address is looked for only when no file was dropped.
    const QUrl address = paths.isEmpty() ? droppedAddress(event->mimeData()) : QUrl();
    if (paths.isEmpty() && address.isEmpty())
        return;
    event->acceptProposedAction();
    // After the drop has returned to the system: the preview must not open inside its handler.
    QTimer::singleShot(0, this, [paths, address] {
        // The application is looked up when the timer fires, not when the drop happens.
        ApplicationPort* application = ApplicationPort::instance();
        if (application && !paths.isEmpty())
            application->importRecipeFiles(paths);
        else if (application)
            application->importRecipeFromAddress(address);
    });
}
