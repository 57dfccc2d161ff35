#pragma once

#include "storage/PlansFile.h"

#include <QList>

class CataloguePort;

// The main window's part in planning: asking for the persons, putting the selected menu items
// into the plan, and collecting the plan's unmerged shopping rows.
namespace MealPlanning {

void planMeals(CataloguePort& main);
void showMenuItemAndIngredients(CataloguePort& main);
void makeShoppingList();
// The plan window holding the meals put on the calendar, under the description given, shown in
// front. A plan it held is replaced when the user agrees; false when not.
bool openPlannedMeals(const QList<PlannedMeal>& meals, const QString& description);

// Adding mode, in which the plan window picks more items from the catalogue: AddItemFlag on and
// the catalogue's item buttons disabled, or off and enabled; the two go together.
void setAddingMode(bool adding);

} // namespace MealPlanning
