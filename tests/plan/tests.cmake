# Rules and aggregation without widgets.
vorello_test(tst_quantity plan/tst_quantity.cpp LIBS vorello_plan_core)
vorello_test(tst_planrows plan/tst_planrows.cpp LIBS vorello_plan_core)
vorello_test(tst_shoppingaggregation plan/tst_shoppingaggregation.cpp plan/ReferenceShoppingList.cpp
             LIBS vorello_plan_core)
vorello_test(tst_combinedunits plan/tst_combinedunits.cpp LIBS vorello_plan_core)
vorello_test(tst_listprinter plan/tst_listprinter.cpp support/RecordingPageSurface.cpp LIBS vorello_plan_core)

# The windows, driven offscreen.
vorello_test(tst_mealplan plan/tst_mealplan.cpp)
vorello_test(tst_planpdf plan/tst_planpdf.cpp)
vorello_test(tst_shoporders plan/tst_shoporders.cpp LIBS vorello_plan_core)
vorello_test(tst_shoppinglistshops plan/tst_shoppinglistshops.cpp plan/ReferenceShoppingList.cpp)
vorello_test(tst_shoppinglistwindow plan/tst_shoppinglistwindow.cpp)
