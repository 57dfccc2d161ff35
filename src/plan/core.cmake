add_library(vorello_plan_core STATIC
    plan/ShoppingRow.h
    plan/RecentTexts.h
    plan/Quantity.cpp
    plan/Unit.cpp
    plan/PlanRows.cpp
    plan/ShoppingAggregation.cpp
    plan/ShoppingListMerger.cpp
    plan/ListPrinter.cpp
    plan/TaggedLinesFile.cpp
    plan/ShopOrders.cpp
    plan/Staples.cpp
    plan/ListOptions.cpp
    plan/ShoppingArrangement.cpp
    plan/UnitKinds.cpp
    plan/CombinedUnits.cpp
    plan/PlannedShoppingList.cpp
)
target_link_libraries(vorello_plan_core PUBLIC vorello_storage vorello_platform_api)
list(APPEND VORELLO_GUI_CORE_LIBS vorello_plan_core)
