#include "plan/MealPlanning.h"

#include "plan/ActivityMenu.h"
#include "plan/GetNoOfPeople.h"
#include "plan/ShList.h"
#include "platform/Platform.h"
#include "shell/ApplicationPort.h"
#include "shell/CataloguePort.h"
#include "shell/Module1.h"
#include "shell/WindowRegistry.h"

namespace MealPlanning {

void planMeals(CataloguePort& main)
{
    Module1::AddItemFlag = false;
    if (main.selectedRow() < 0) {
        Platform::messageBoxes().message(
            QStringLiteral("You must first select a Menu Item.  If you wish to select additional Menu Items "
                           "for the Meal, hold down the Command key while selecting."));
        return;
    }
    ApplicationPort::instance()->windows().showWindow<GetNoOfPeople>();
}

void showMenuItemAndIngredients(CataloguePort& main)
{
    auto* plan = ApplicationPort::instance()->windows().get<ActivityMenu>(WindowRegistry::Creation::Hidden);
    plan->appendPlannedItems(main.selectedMenuItems(), Module1::NP);
}

void makeShoppingList()
{
    WindowRegistry& windows = ApplicationPort::instance()->windows();
    ActivityMenu* plan = windows.existing<ActivityMenu>();
    if (!plan)
        return;
    auto* shoppingList = windows.get<ShList>(WindowRegistry::Creation::Hidden);
    plan->appendUnmergedShoppingRows(shoppingList->unmergedRows());
}

void setAddingMode(bool adding)
{
    Module1::AddItemFlag = adding;
    ApplicationPort* application = ApplicationPort::instance();
    if (CataloguePort* main = application ? application->catalogue() : nullptr)
        main->setItemButtonsEnabled(!adding);
}

} // namespace MealPlanning
