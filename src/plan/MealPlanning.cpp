/*
 * Connects the catalogue window to the plan window (ActivityMenu) and the shopping list window
 * (ShList) through the application's window registry. Planning starts from a selection in the
 * catalogue and opens the persons dialog. The selected items are then appended to the plan with
 * Module1::NP. The plan's unmerged shopping rows are handed to the shopping list's merger. Meals
 * from the calendar can replace the whole plan. Module1's AddItemFlag and ActDescription carry
 * adding mode and the plan's description between these windows.
 */
#include "plan/MealPlanning.h"

#include "plan/ActivityMenu.h"
#include "plan/GetNoOfPeople.h"
#include "plan/ShList.h"
#include "platform/Platform.h"
#include "platform/RowTableModel.h"
#include "platform/RowTableView.h"
#include "shell/ApplicationPort.h"
#include "shell/CataloguePort.h"
#include "shell/Module1.h"
#include "shell/WindowRegistry.h"

namespace MealPlanning {

void planMeals(CataloguePort& main)
{
    // Planning from the catalogue always starts outside adding mode.
    Module1::AddItemFlag = false;
    // A negative row means nothing is selected, so no dialog opens.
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
    // Unlike existing(), get() gives a window even when none is open, made hidden, so the items
    // always have a plan to go into.
    auto* plan = ApplicationPort::instance()->windows().get<ActivityMenu>(WindowRegistry::Creation::Hidden);
    plan->appendPlannedItems(main.selectedMenuItems(), Module1::NP);
}

void makeShoppingList()
{
    WindowRegistry& windows = ApplicationPort::instance()->windows();
    // existing() makes no window, so without an open plan there are no rows to collect and the
    // list is left as it is.
    ActivityMenu* plan = windows.existing<ActivityMenu>();
    if (!plan)
        return;
    auto* shoppingList = windows.get<ShList>(WindowRegistry::Creation::Hidden);
    // The rows only go into the list's merger here; ShList merges and shows them later.
    plan->appendUnmergedShoppingRows(shoppingList->unmergedRows());
}

bool openPlannedMeals(const QList<PlannedMeal>& meals, const QString& description)
{
    WindowRegistry& windows = ApplicationPort::instance()->windows();
    ActivityMenu* existing = windows.existing<ActivityMenu>();
    // The question comes only when an open plan already holds rows; cancelling leaves that plan
    // untouched and returns false.
    if (existing && existing->planModel()->rowCount() > 0
        && !Platform::messageBoxes().confirm(
            QStringLiteral("Click on OK to replace the plan in \u201CMeal/Activity Menu\u201D with ")
            + description + QStringLiteral(".")))
        return false;
    auto* plan = windows.get<ActivityMenu>(WindowRegistry::Creation::Hidden);
    plan->showPlannedMeals(meals, description);
    // An open shopping list belongs to the plan just replaced, so it is hidden.
    if (ShList* shoppingList = windows.existing<ShList>())
        shoppingList->hide();
    // ShList::Print_Action takes the printed title from this.
    Module1::ActDescription = description;
    WindowRegistry::bringToFront(plan);
    plan->ExtendedIngredients()->setFocus();
    // Again once the calendar, which asked for the plan and held the keyboard, has closed.
    QMetaObject::invokeMethod(
        plan,
        [plan] {
            WindowRegistry::bringToFront(plan);
            plan->ExtendedIngredients()->setFocus();
        },
        Qt::QueuedConnection);
    return true;
}

void setAddingMode(bool adding)
{
    // The flag is set even when there is no application or catalogue; only the buttons depend on
    // them.
    Module1::AddItemFlag = adding;
    ApplicationPort* application = ApplicationPort::instance();
    if (CataloguePort* main = application ? application->catalogue() : nullptr)
        main->setItemButtonsEnabled(!adding);
}

} // namespace MealPlanning
