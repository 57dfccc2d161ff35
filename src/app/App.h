#pragma once

#include "shell/ApplicationPort.h"
#include "shell/CatalogueCommands.h"
#include "shell/WindowRegistry.h"
#include "storage/DataFolderMove.h"

#include <QHash>
#include <QObject>
#include <functional>
#include <memory>

class KeyboardChords;
class MyMenuItem;
class QWidget;

// The application object: the window registry, the application's menu commands, start-up
// and quitting. It is the one place that knows every window: it carries out what one window
// asks of another (ApplicationPort, CatalogueCommands).
class App : public QObject, public ApplicationPort, public CatalogueCommands
{
    Q_OBJECT

public:
    App();
    ~App() override;

    static App* instance();
    WindowRegistry& windows() override { return m_windows; }

    // Start-up after the application object exists: the open step, then the main window. What
    // the user does not see yet (the hidden editor and ingredient windows, the vocabulary) is
    // made right after the main window's first paint, or before, when a command needs it.
    void start();
    void Event_Open();
    // The deferred part of start-up; does its work once, later calls return at once.
    void completeStartUp() override;
    bool startUpDone() const { return m_startUpDone; }

    // Sends a menu item to the front window's handler, then to the application's.
    // Returns false when nobody handled it.
    bool dispatchMenuCommand(const QString& itemName, QWidget* front = nullptr) override;
    void registerMenuCommand(const QString& itemName, std::function<void()> handler) override;
    bool hasMenuCommand(const QString& itemName) const { return m_commands.contains(itemName); }

    // Ends the program: every other open window runs its close step (the calendar saves its
    // notes), then the main window's close step saves the catalogue and the event loop stops.
    // Safe to call more than once.
    void quit() override;
    // Saves the catalogue and closes the other open windows through their close steps, without
    // quitting (the desktop session is ending).
    void saveBeforeSessionEnd();

    // What the windows hold, saved before "Move To..." copies the files: the calendar's notes,
    // the user's ingredients and the catalogue, as the close steps save them at quit; the
    // editor's unsaved item is asked about when the move starts Vorello again.
    DataFolderMove::Saved saveHeldWork(bool restarting);

    // What finally stops the event loop; tests replace it.
    void setQuitHandler(std::function<void()> handler) { m_quitHandler = std::move(handler); }
    void requestEventLoopExit() override;

    CataloguePort* catalogue() override;
    VocabularyPort& vocabulary() override;
    void importRecipeFiles(const QStringList& paths) override;
    void importRecipeFromAddress(const QUrl& address) override;
    CatalogueCommands& catalogueCommands() override { return *this; }
    void openRecipeNote() override;
    bool openPlannedMeals(const QList<PlannedMeal>& meals, const QString& description) override;
    void offerStapleMenu(RowTableView* ingredientList) override;

    void startNewItem() override;
    void startEditing() override;
    void planMeals() override;
    void showMenuItemAndIngredients() override;
    void makeShoppingList() override;

Q_SIGNALS:
    // Every deferred piece of start-up is done.
    void startUpCompleted();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The ingredient maintenance window and the editor, created and hidden at start-up.
    void setUpIngredientWindows();
    // The editor, once start-up is complete.
    MyMenuItem* editorWindow();

    WindowRegistry m_windows;
    std::unique_ptr<KeyboardChords> m_chords;
    QHash<QString, std::function<void()>> m_commands;
    std::function<void()> m_quitHandler;
    bool m_startUpDone = false;
};
