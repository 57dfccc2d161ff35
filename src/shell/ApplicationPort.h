#pragma once

#include "storage/PlansFile.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class CatalogueCommands;
class CataloguePort;
class RowTableView;
class VocabularyPort;
class QUrl;
class QWidget;
class WindowRegistry;

// What a window may ask of the application. The application object implements it; windows
// reach other features' windows only through it, so that none includes another's header.
class ApplicationPort
{
public:
    virtual ~ApplicationPort() = default;

    // The running application, or nullptr (before it is made and after it is gone).
    static ApplicationPort* instance();

    // The live windows; a window asks it only for windows of its own folder.
    virtual WindowRegistry& windows() = 0;
    // The deferred part of start-up, done now if it was not yet.
    virtual void completeStartUp() = 0;
    // Ends the program through every window's close step.
    virtual void quit() = 0;
    // Stops the event loop once the main window has closed.
    virtual void requestEventLoopExit() = 0;
    // Sends a menu item to the front window's handler, then to the application's.
    virtual bool dispatchMenuCommand(const QString& itemName, QWidget* front = nullptr) = 0;
    virtual void registerMenuCommand(const QString& itemName, std::function<void()> handler) = 0;

    // The catalogue window, or nullptr when it is not open.
    virtual CataloguePort* catalogue() = 0;
    // The ingredient vocabulary; start-up is completed first, since it holds the user's names.
    virtual VocabularyPort& vocabulary() = 0;
    // What the catalogue's buttons start in other windows.
    virtual CatalogueCommands& catalogueCommands() = 0;
    // Reads recipe files and shows what importing them would do (files dropped on the catalogue).
    virtual void importRecipeFiles(const QStringList& paths) = 0;
    // Fetches a web page and shows what importing its recipes would do (a link dropped on the
    // catalogue).
    virtual void importRecipeFromAddress(const QUrl& address) = 0;
    // Opens the recipe note of Module1::SelectedMeal, creating it when there is none.
    virtual void openRecipeNote() = 0;
    // Opens the plan window holding the meals, each block scaled from its item's file, under the
    // description given. False when the user chose to keep the plan the window holds.
    virtual bool openPlannedMeals(const QList<PlannedMeal>& meals, const QString& description) = 0;
    // The "At Home" context menu on a list of ingredient names (first column).
    virtual void offerStapleMenu(RowTableView* ingredientList) = 0;

protected:
    static void setInstance(ApplicationPort* application);
};
