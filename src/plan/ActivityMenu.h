#pragma once

#include "plan/PlannedShoppingList.h"
#include "shell/MenuCommandHandler.h"
#include "shell/RecipeNoteCommand.h"
#include "storage/PlansFile.h"

#include <QHash>
#include <QMainWindow>

class QLineEdit;
class QPushButton;
class RowTableModel;
class RowTableView;
class ShoppingListMerger;

// The window "Meal/Activity Menu": the meal plan, one block of rows per planned menu item.
class ActivityMenu : public QMainWindow, public RecipeNoteCommand, public MenuCommandHandler
{
    Q_OBJECT

public:
    ActivityMenu();

    RowTableView* ExtendedIngredients() const { return m_list; }
    RowTableModel* planModel() const { return m_model; }
    QLineEdit* ActivityDescription() const { return m_description; }

    // Appends a block for each menu item, scaled to the persons text.
    void appendPlannedItems(const QStringList& itemNames, const QString& persons);
    // Replaces the plan with the blocks of meals put on the calendar, each meal headed by its
    // date and name, and the description with the one given.
    void showPlannedMeals(const QList<PlannedMeal>& meals, const QString& description);
    // Gives the unmerged shopping rows of every planned item, read from the item files as they
    // are now, to be merged; notes the items of meals from the calendar that have no file.
    void appendUnmergedShoppingRows(ShoppingListMerger& rows);

    bool handleMenuCommand(const QString& itemName) override;

public Q_SLOTS:
    // Asks for a date (and a name, when the description is empty) and puts the plan's items on
    // the calendar as one meal.
    void PutOnCalendar_Action();
    void AddMenuItem_Action();
    void DeleteMenuItem_Action();
    void PrepareShList_Action();
    void PrintMealActivity_Action();
    // Opens the recipe note of the menu item whose header row is selected.
    void CheckMIPrep() override;

protected:
    // Closing the plan ends adding mode: the catalogue's item buttons come back.
    void closeEvent(QCloseEvent* event) override;

private:
    void ExtendedIngredients_Open();

    RowTableModel* m_model = nullptr;
    RowTableView* m_list = nullptr;
    QLineEdit* m_description = nullptr;
    // The date and name of each meal heading's meal, for telling what was left out.
    QHash<QString, PlannedShoppingList::MissingItem> m_mealHeadings;
    QList<PlannedShoppingList::MissingItem> m_leftOut; // of the last preparation
};
