#include "plan/MealPlanning.h"

#include "app/App.h"
#include "app/Module1.h"
#include "catalogue/CatalogueModel.h"
#include "catalogue/MenuChoices.h"
#include "plan/ActivityMenu.h"
#include "plan/GetNoOfPeople.h"
#include "plan/ShList.h"
#include "platform/Platform.h"
#include "platform/RowTableView.h"

namespace MealPlanning {

void planMeals(MenuChoices& main)
{
    Module1::AddItemFlag = false;
    if (main.selectedRow() < 0) {
        Platform::messageBoxes().message(
            QStringLiteral("You must first select a Menu Item.  If you wish to select additional Menu Items "
                           "for the Meal, hold down the Command key while selecting."));
        return;
    }
    App::instance()->windows().showWindow<GetNoOfPeople>();
}

void showMenuItemAndIngredients(MenuChoices& main)
{
    QStringList names;
    for (const int row : main.MenuItemChoices()->selectedRows()) {
        const QString text = main.rowText(row);
        if (!CatalogueModel::isCategoryRow(text))
            names.append(text);
    }
    auto* plan = App::instance()->windows().get<ActivityMenu>(WindowRegistry::Creation::Hidden);
    plan->appendPlannedItems(names, Module1::NP);
}

void makeShoppingList()
{
    WindowRegistry& windows = App::instance()->windows();
    ActivityMenu* plan = windows.existing<ActivityMenu>();
    if (!plan)
        return;
    auto* shoppingList = windows.get<ShList>(WindowRegistry::Creation::Hidden);
    plan->appendUnmergedShoppingRows(shoppingList->unmergedRows());
}

} // namespace MealPlanning
