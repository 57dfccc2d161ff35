#pragma once

class CataloguePort;

// The main window's part in planning: asking for the persons, putting the selected menu items
// into the plan, and collecting the plan's unmerged shopping rows.
namespace MealPlanning {

void planMeals(CataloguePort& main);
void showMenuItemAndIngredients(CataloguePort& main);
void makeShoppingList();

// Adding mode, in which the plan window picks more items from the catalogue: AddItemFlag on and
// the catalogue's item buttons disabled, or off and enabled; the two go together.
void setAddingMode(bool adding);

} // namespace MealPlanning
