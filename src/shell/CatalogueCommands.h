#pragma once

// What the catalogue's buttons start in the editor and the plan windows.
class CatalogueCommands
{
public:
    virtual ~CatalogueCommands() = default;

    // The editor, empty, for a new menu item.
    virtual void startNewItem() = 0;
    // The editor with the file of Module1::SelectedMeal.
    virtual void startEditing() = 0;
    // Asks for the persons, then plans the selected menu items.
    virtual void planMeals() = 0;
    // A block per selected menu item into the plan, for Module1::NP persons.
    virtual void showMenuItemAndIngredients() = 0;
    // The plan's unmerged shopping rows into the shopping list.
    virtual void makeShoppingList() = 0;
};
