#pragma once

class MenuChoices;

// The main window's part in planning: asking for the persons, putting the selected menu items
// into the plan, and collecting the plan's unmerged shopping rows.
namespace MealPlanning {

void planMeals(MenuChoices& main);
void showMenuItemAndIngredients(MenuChoices& main);
void makeShoppingList();

} // namespace MealPlanning
