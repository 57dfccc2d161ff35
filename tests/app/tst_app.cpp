/*
 * Runs the application shell through AppFixture: init gives each test a fresh App whose quit
 * handler only counts requests, and cleanup tears it down. HandlingWindow is a main window with
 * MenuBar1 and its own menu handler. Through it the tests check that the window registry keeps one
 * instance per type, that a hidden creation stays hidden, the menu layout and its shortcuts, the
 * order in which menu commands are dispatched, and the edit commands on a focused field. Further
 * tests check the catalogue written on a first start, saving on quit, the notes folder and the
 * keyboard monitor.
 */
#include "AppFixture.h"
#include "app/App.h"
#include "catalogue/MenuChoices.h"
#include "platform/KeyboardMonitor.h"
#include "shell/MenuBars.h"
#include "shell/MenuCommandHandler.h"
#include "shell/Module1.h"

#include <QAction>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QtTest>

// A window with a menu handler of its own, as the help window will have.
class HandlingWindow : public QMainWindow, public MenuCommandHandler
{
    Q_OBJECT

public:
    // Installs the shared MenuBar1, so its actions can be found by object name in the tests below.
    HandlingWindow() { MenuBars::install(this, MenuBars::Kind::MenuBar1); }
    // Claims only FilePrintHelp and returns false for anything else, which leaves other commands
    // to the app-level handlers; handled counts the claims.
    bool handleMenuCommand(const QString& itemName) override
    {
        if (itemName != QLatin1String("FilePrintHelp"))
            return false;
        ++handled;
        return true;
    }
    int handled = 0;
};

class TestApp : public QObject, protected AppFixture
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void firstStartCreatesHeaderOnlyCatalogue();
    void registryKeepsOneInstance();
    void askingForAHiddenWindowDoesNotShowIt();
    void menuBarsAsTabled();
    void dispatchGoesToFrontWindowFirst();
    void editItemsWorkOnTheFocusedField();
    void quitSavesTheCatalogue();
    void checkPrepFolderCreatesNotesFolder();
    void keyboardMonitorSeesKeysHeldDown();

private:
    int m_quitRequests = 0;
};

void TestApp::init()
{
    setUpApp();
    m_quitRequests = 0;
    // Replaces the real quit, so quit() can be called inside a test; quitSavesTheCatalogue expects
    // exactly one request.
    m_app->setQuitHandler([this] { ++m_quitRequests; });
}

void TestApp::cleanup()
{
    tearDownApp();
}

void TestApp::firstStartCreatesHeaderOnlyCatalogue()
{
    // Raised beforehand, so the check after start() shows that start-up cleared it.
    Module1::AddItemFlag = true;
    m_app->start();
    QVERIFY(!Module1::AddItemFlag);
    auto* main = m_app->windows().existing<MenuChoices>();
    QVERIFY(main);
    QVERIFY(main->isVisible());
    QCOMPARE(main->windowTitle(), QString("Menu Choices"));
    QCOMPARE(main->rowCount(), 0);
    // The catalogue made on a first start holds nothing but its header line.
    QCOMPARE(m_env->readFile("vorello-MealChoices.plist"), QByteArray("Meal Choices\n"));
}

void TestApp::registryKeepsOneInstance()
{
    auto* first = m_app->windows().get<HandlingWindow>();
    QCOMPARE(m_app->windows().get<HandlingWindow>(), first);
    // Deleting the window must drop it from the registry: existing() then finds nothing, and the
    // next get() builds a new, visible window.
    delete first;
    QVERIFY(!m_app->windows().existing<HandlingWindow>());
    auto* second = m_app->windows().get<HandlingWindow>();
    QVERIFY(second);
    QVERIFY(second->isVisible());
}

void TestApp::askingForAHiddenWindowDoesNotShowIt()
{
    // Created hidden; a later plain get() returns the same window and must not show it.
    auto* window = m_app->windows().get<HandlingWindow>(WindowRegistry::Creation::Hidden);
    QVERIFY(!window->isVisible());
    QCOMPARE(m_app->windows().get<HandlingWindow>(), window);
    QVERIFY(!window->isVisible());
}

void TestApp::menuBarsAsTabled()
{
    auto* window = m_app->windows().get<HandlingWindow>();
    QMenuBar* bar = window->menuBar();
    QCOMPARE(bar->objectName(), QString("MenuBar1"));
    QStringList menus;
    for (QAction* action : bar->actions())
        menus << action->menu()->objectName() + "=" + action->text();
    QCOMPARE(menus,
        (QStringList { "FileMenu=&File", "EditMenu=&Edit", "CheckforUpdateMenu=Check for Update",
            "HelpMenu=Vorello Help" }));
    auto* printHelp = bar->findChild<QAction*>("FilePrintHelp");
    QVERIFY(printHelp);
    QCOMPARE(printHelp->text(), QString("Print Help"));
    QCOMPARE(printHelp->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    QStringList edit;
    for (QAction* action : bar->findChild<QMenu*>("EditMenu")->actions())
        edit << (action->isSeparator() ? QString("-") : action->text());
    QCOMPARE(edit, (QStringList { "&Undo", "-", "Cu&t", "&Copy", "&Paste", "&Delete", "-", "Select &All" }));

    QStringList bar2;
    // MenuBar2 is checked from its layout table alone, without any window installing it.
    for (const MenuBars::Menu& menu : MenuBars::layout(MenuBars::Kind::MenuBar2))
        bar2 << menu.caption;
    QCOMPARE(bar2, (QStringList { "&File", "&Edit", "Help" }));
    // The first item of MenuBar2 takes Ctrl+Shift+P, where MenuBar1's Print Help takes Ctrl+P.
    QCOMPARE(MenuBars::layout(MenuBars::Kind::MenuBar2).first().items.first().shortcut,
        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
}

void TestApp::dispatchGoesToFrontWindowFirst()
{
    int appHandled = 0;
    // An app-level handler for the same command, so each trigger shows whether the window or the
    // application took it.
    m_app->registerMenuCommand("FilePrintHelp", [&appHandled] { ++appHandled; });
    m_app->start();
    auto* own = m_app->windows().get<HandlingWindow>();
    auto* main = m_app->windows().existing<MenuChoices>();

    // The window's own handler wins: its count becomes 1 and the app handler stays at 0.
    own->menuBar()->findChild<QAction*>("FilePrintHelp")->trigger();
    QCOMPARE(own->handled, 1);
    QCOMPARE(appHandled, 0);

    // Triggered from the main window, the command reaches the app-level handler, and
    // HandlingWindow's count stays at 1.
    main->menuBar()->findChild<QAction*>("FilePrintHelp")->trigger();
    QCOMPARE(own->handled, 1);
    QCOMPARE(appHandled, 1);

    // dispatchMenuCommand returns false both for an unknown name and for FilePageSetup, for which
    // no handler was registered here.
    QVERIFY(!m_app->dispatchMenuCommand("NoSuchItem", main));
    QVERIFY(!m_app->dispatchMenuCommand("FilePageSetup", main));
}

void TestApp::editItemsWorkOnTheFocusedField()
{
    auto* window = m_app->windows().get<HandlingWindow>();
    auto* field = new QLineEdit("Leek Soup", window);
    window->setCentralWidget(field);
    window->activateWindow();
    field->setFocus();
    // Focus arrives through the window system rather than at once, so QTRY_COMPARE waits for it.
    QTRY_COMPARE(QApplication::focusWidget(), field);
    window->menuBar()->findChild<QAction*>("EditSelectAll")->trigger();
    QCOMPARE(field->selectedText(), QString("Leek Soup"));
    // With the whole text selected, EditClear leaves the field empty, and EditUndo brings back
    // "Leek Soup".
    window->menuBar()->findChild<QAction*>("EditClear")->trigger();
    QCOMPARE(field->text(), QString());
    window->menuBar()->findChild<QAction*>("EditUndo")->trigger();
    QCOMPARE(field->text(), QString("Leek Soup"));
}

void TestApp::quitSavesTheCatalogue()
{
    m_env->writeLines("vorello-MealChoices.plist", { "Meal Choices", "A" });
    m_app->start();
    auto* main = m_app->windows().existing<MenuChoices>();
    // The category row goes in above "A"; quitting must write the file in that order: header, "*
    // Soups", "A".
    main->insertRow(0, "* Soups");
    m_app->quit();
    QCOMPARE(m_quitRequests, 1);
    QCOMPARE(m_env->readLines("vorello-MealChoices.plist"), (QStringList { "Meal Choices", "* Soups", "A" }));
}

void TestApp::checkPrepFolderCreatesNotesFolder()
{
    // The folder does not exist beforehand. The second call, made once it exists, must still
    // return true.
    QVERIFY(!QFileInfo(m_env->filePath("VorelloPrep")).isDir());
    QVERIFY(Module1::CheckPrepFolder());
    QVERIFY(QFileInfo(m_env->filePath("VorelloPrep")).isDir());
    QVERIFY(Module1::CheckPrepFolder());
}

void TestApp::keyboardMonitorSeesKeysHeldDown()
{
    // Created before any key is sent, so it sees the press and the release.
    KeyboardMonitor monitor;
    auto* window = m_app->windows().get<HandlingWindow>();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QWindow* handle = window->windowHandle();
    // The press goes to the window's handle. Only R reads as down, and only until it is released.
    QTest::keyPress(handle, Qt::Key_R);
    QVERIFY(monitor.isKeyDown(Qt::Key_R));
    QVERIFY(!monitor.isKeyDown(Qt::Key_C));
    QTest::keyRelease(handle, Qt::Key_R);
    QVERIFY(!monitor.isKeyDown(Qt::Key_R));
}

QTEST_MAIN(TestApp)
#include "tst_app.moc"
