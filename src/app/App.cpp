#include "app/App.h"

#include "app/MenuCommandHandler.h"
#include "app/Module1.h"
#include "catalogue/MenuChoices.h"
#include "storage/AtomicSave.h"
#include "storage/DataFolder.h"

#include <QApplication>
#include <QWidget>

namespace {
App* s_instance = nullptr;
}

App::App()
{
    s_instance = this;
    m_quitHandler = [] { QCoreApplication::quit(); };
    // The application's own menu commands; their windows are brought up by later features.
    for (const char* name : { "CheckforUpdateCheckNow", "HelpShow", "HelpAbout", "FilePrintHelp" })
        registerMenuCommand(QLatin1String(name), [] {});
    registerMenuCommand(QStringLiteral("FileQuit"), [this] { quit(); });
}

App::~App()
{
    m_windows.destroyAll();
    if (s_instance == this)
        s_instance = nullptr;
}

App* App::instance()
{
    return s_instance;
}

void App::start()
{
    // Temporary files of saves that a killed process cut short.
    AtomicSave::removeLeftovers(DataFolder::path());
    AtomicSave::removeLeftovers(Module1::prepFolderPath());
    Event_Open();
    m_windows.get<MenuChoices>();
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
    if (MenuChoices* main = m_windows.existing<MenuChoices>())
        main->close(); // its close step saves and then asks for the exit
    else
        requestEventLoopExit();
}

void App::saveBeforeSessionEnd()
{
    if (MenuChoices* main = m_windows.existing<MenuChoices>())
        main->SaveMealChoices();
}

void App::requestEventLoopExit()
{
    if (m_quitHandler)
        m_quitHandler();
}
