list(APPEND VORELLO_GUI_SOURCES
    plan/ActivityMenu.cpp
    plan/ColumnHeading.cpp
    plan/GetNoOfPeople.cpp
    plan/MealPlanning.cpp
    plan/ShList.cpp
    plan/ShoppingListModel.cpp
    plan/ShopControls.cpp
    plan/ShopsDialog.cpp
    plan/StapleMenu.cpp
)
