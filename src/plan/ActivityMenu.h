#pragma once

#include "shell/RecipeNoteCommand.h"

#include <QMainWindow>

class QLineEdit;
class QPushButton;
class RowTableModel;
class RowTableView;
class ShoppingListMerger;

// The window "Meal/Activity Menu": the meal plan, one block of rows per planned menu item.
class ActivityMenu : public QMainWindow, public RecipeNoteCommand
{
    Q_OBJECT

public:
    ActivityMenu();

    RowTableView* ExtendedIngredients() const { return m_list; }
    RowTableModel* planModel() const { return m_model; }
    QLineEdit* ActivityDescription() const { return m_description; }

    // Appends a block for each menu item, scaled to the persons text.
    void appendPlannedItems(const QStringList& itemNames, const QString& persons);
    // Gives the unmerged shopping rows of every planned item, read from the item files as they
    // are now, to be merged.
    void appendUnmergedShoppingRows(ShoppingListMerger& rows) const;

public Q_SLOTS:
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
};
