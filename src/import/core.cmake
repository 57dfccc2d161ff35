# Reading and writing recipe files (MealMaster, Cooklang), without widgets.
add_library(vorello_import_core STATIC
    import/RecipeText.cpp
    import/RecipeQuantity.cpp
    import/RecipeUnits.cpp
    import/MealMasterReader.cpp
    import/CooklangReader.cpp
    import/MealMasterWriter.cpp
    import/CooklangWriter.cpp
)
target_link_libraries(vorello_import_core PUBLIC vorello_storage)
list(APPEND VORELLO_GUI_CORE_LIBS vorello_import_core)
