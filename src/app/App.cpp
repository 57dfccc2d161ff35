#include "app/App.h"

#include "app/DataFolderWindow.h"
#include "app/KeyboardChords.h"
#include "calendar/Calendar.h"
#include "catalogue/MenuChoices.h"
#include "editor/IngredientsMaintenance.h"
#include "editor/MyMenuItem.h"
#include "help/AboutBox.h"
#include "help/Help.h"
#include "import/RecipeExportCommand.h"
#include "import/RecipeImport.h"
#include "import/RecipeImportCommand.h"
#include "import/WebPageDialog.h"
#include "import/WebPageImport.h"
#include "notes/RecipeNotes.h"
#include "plan/MealPlanning.h"
#include "plan/StapleMenu.h"
#include "platform/DeferredIconStyle.h"
#include "shell/MenuCommandHandler.h"
#include "shell/Module1.h"
#include "storage/AtomicSave.h"
#include "storage/DataFolder.h"
#include "storage/NotesFolder.h"
#include "update/selfTest.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {
App* s_instance = nullptr;

// A window that a menu command shows while a modal window is open (the calendar's "Show" and
// "About...") belongs to the modal window, so that it takes input in front of it instead of
// waiting behind it.
void showInFrontOfModalWindow(QWidget* window)
{
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != window && window->windowModality() == Qt::NonModal) {
        window->winId(); // its native window, to hang on the modal one
        window->windowHandle()->setTransientParent(modal->windowHandle());
    }
    WindowRegistry::bringToFront(window);
}

} // namespace

App::App()
{
    s_instance = this;
    ApplicationPort::setInstance(this);
    DeferredIconStyle::install();
    m_quitHandler = [] { QCoreApplication::quit(); };
    // The application's own menu commands.
    registerMenuCommand(
        QStringLiteral("CheckforUpdateCheckNow"), [this] { m_windows.showWindow<selfTest>(); });
    registerMenuCommand(QStringLiteral("HelpShow"),
        [this] { showInFrontOfModalWindow(m_windows.get<Help>(WindowRegistry::Creation::Hidden)); });
    registerMenuCommand(QStringLiteral("HelpAbout"),
        [this] { showInFrontOfModalWindow(m_windows.get<AboutBox>(WindowRegistry::Creation::Hidden)); });
    registerMenuCommand(QStringLiteral("FilePrintHelp"), [this] { Help::printHelp(m_windows); });
    registerMenuCommand(QStringLiteral("FileQuit"), [this] { quit(); });
    registerMenuCommand(QStringLiteral("FileExportRecipes"),
        [this] { RecipeExportCommand::exportItems(m_windows.existing<MenuChoices>()); });
    registerMenuCommand(QStringLiteral("FileImportRecipes"),
        [this] { RecipeImportCommand::chooseFiles(m_windows.existing<MenuChoices>()); });
    registerMenuCommand(QStringLiteral("FileImportWebPage"), [this] {
        m_windows.showWindow<WebPageDialog>()->setPreviewParent(m_windows.existing<MenuChoices>());
    });
    registerMenuCommand(QStringLiteral("FileDataFolder"), [this] {
        auto* window = m_windows.showWindow<DataFolderWindow>();
        window->setSaveHeld([this](bool restarting) { return saveHeldWork(restarting); });
    });
    m_chords = std::make_unique<KeyboardChords>();
}

App::~App()
{
    m_windows.destroyAll();
    if (s_instance == this) {
        s_instance = nullptr;
        ApplicationPort::setInstance(nullptr);
    }
}

App* App::instance()
{
    return s_instance;
}

void App::start()
{
    Event_Open();
    MenuChoices* main = m_windows.get<MenuChoices>();
    main->installEventFilter(this);
}

bool App::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && watched == m_windows.existing<MenuChoices>()) {
        watched->removeEventFilter(this);
        // Queued, so that it runs once the whole window is on the screen.
        QTimer::singleShot(0, this, &App::completeStartUp);
    }
    return QObject::eventFilter(watched, event);
}

void App::completeStartUp()
{
    if (m_startUpDone)
        return;
    m_startUpDone = true;
    // Temporary files of saves and the files of an import that a killed process cut short.
    RecipeImport::clearCutShort();
    if (MenuChoices* main = m_windows.existing<MenuChoices>()) {
        main->removeEventFilter(this);
        setUpIngredientWindows();
        main->finishOpenStep();
    }
    Q_EMIT startUpCompleted();
}

void App::setUpIngredientWindows()
{
    // Both are created hidden and stay alive, hidden, until they are asked for. The editor comes
    // first: the vocabulary goes into its pop-up.
    MyMenuItem* editor = m_windows.get<MyMenuItem>(WindowRegistry::Creation::Hidden);
    auto* maintenance = m_windows.get<IngredientsMaintenance>(WindowRegistry::Creation::Hidden);
    maintenance->GetPlist();
    maintenance->UpdateIngredients();
    maintenance->hide();
    editor->hide();
}

void App::Event_Open()
{
    Module1::ps = QPageLayout();
    Module1::AddItemFlag = false;
}

bool App::dispatchMenuCommand(const QString& itemName, QWidget* front)
{
    if (!front)
        front = QApplication::activeWindow();
    if (auto* handler = dynamic_cast<MenuCommandHandler*>(front)) {
        if (handler->handleMenuCommand(itemName))
            return true;
    }
    const auto command = m_commands.constFind(itemName);
    if (command == m_commands.constEnd())
        return false;
    (*command)();
    return true;
}

void App::registerMenuCommand(const QString& itemName, std::function<void()> handler)
{
    m_commands.insert(itemName, std::move(handler));
}

void App::quit()
{
    m_windows.closeAllExcept(m_windows.existing<MenuChoices>());
    if (MenuChoices* main = m_windows.existing<MenuChoices>())
        main->close(); // its close step saves and then asks for the exit
    else
        requestEventLoopExit();
}

DataFolderMove::Saved App::saveHeldWork(bool restarting)
{
    // An item in the editor may not be complete enough to be saved: the user says whether it
    // may be lost with the old run.
    if (MyMenuItem* editor = m_windows.existing<MyMenuItem>(); restarting && editor) {
        if (!editor->mayLoseUnsavedItem())
            return DataFolderMove::Saved::Cancelled;
    }
    // The rest is saved as the windows' close steps save it at quit, each told of its own failure.
    if (auto* calendar = m_windows.existing<Calendar>(); calendar && !calendar->saveCalData())
        return DataFolderMove::Saved::Failed;
    if (auto* maintenance = m_windows.existing<IngredientsMaintenance>())
        maintenance->SavePlist();
    MenuChoices* main = m_windows.existing<MenuChoices>();
    if (main && !main->SaveMealChoices())
        return DataFolderMove::Saved::Failed;
    return DataFolderMove::Saved::All;
}

void App::saveBeforeSessionEnd()
{
    if (MenuChoices* main = m_windows.existing<MenuChoices>())
        main->SaveMealChoices();
    m_windows.closeAllExcept(m_windows.existing<MenuChoices>());
}

void App::requestEventLoopExit()
{
    if (m_quitHandler)
        m_quitHandler();
}

CataloguePort* App::catalogue()
{
    return m_windows.existing<MenuChoices>();
}

VocabularyPort& App::vocabulary()
{
    completeStartUp();
    return *m_windows.get<IngredientsMaintenance>(WindowRegistry::Creation::Hidden);
}

void App::importRecipeFiles(const QStringList& paths)
{
    RecipeImportCommand::importFiles(paths, m_windows.existing<MenuChoices>());
}

void App::importRecipeFromAddress(const QUrl& address)
{
    WebPageImport::start(address, m_windows.existing<MenuChoices>());
}

void App::openRecipeNote()
{
    RecipeNotes::openSelectedMeal();
}

bool App::openPlannedMeals(const QList<PlannedMeal>& meals, const QString& description)
{
    return MealPlanning::openPlannedMeals(meals, description);
}

void App::offerStapleMenu(RowTableView* ingredientList)
{
    StapleMenu::install(ingredientList);
}

MyMenuItem* App::editorWindow()
{
    completeStartUp();
    return m_windows.get<MyMenuItem>(WindowRegistry::Creation::Hidden);
}

void App::startNewItem()
{
    editorWindow()->StartNewItem();
}

void App::startEditing()
{
    editorWindow()->StartEditItem();
}

void App::planMeals()
{
    if (CataloguePort* main = catalogue())
        MealPlanning::planMeals(*main);
}

void App::showMenuItemAndIngredients()
{
    if (CataloguePort* main = catalogue())
        MealPlanning::showMenuItemAndIngredients(*main);
}

void App::makeShoppingList()
{
    MealPlanning::makeShoppingList();
}
