# Reading and writing recipe files (MealMaster, Cooklang) and recipes of web pages, without widgets.
add_library(vorello_import_core STATIC
    import/ImportedRecipe.h
    import/RecipeText.cpp
    import/RecipeQuantity.cpp
    import/RecipeUnits.cpp
    import/MealMasterReader.cpp
    import/CooklangReader.cpp
    import/MealMasterWriter.cpp
    import/CooklangWriter.cpp
    import/ImportNames.cpp
    import/RecipeServings.cpp
    import/IngredientMatcher.cpp
    import/IngredientAliasesFile.cpp
    import/ImportPlan.cpp
    import/RecipeFiles.cpp
    import/RecipeImport.cpp
    import/ImportBatch.cpp
    import/ImportJournal.cpp
    import/ImportSetUp.cpp
    import/RecipeExport.cpp
    import/FileImportTarget.cpp
    import/HtmlEntities.cpp
    import/IngredientLineParser.cpp
    import/WebRecipeReader.cpp
    import/WebPageClient.cpp
)
target_link_libraries(vorello_import_core PUBLIC vorello_storage vorello_net vorello_plan_core
    vorello_notes_core vorello_catalogue_core vorello_editor_core)
target_link_libraries(vorello_import_core PRIVATE PkgConfig::ICU)
list(APPEND VORELLO_GUI_CORE_LIBS vorello_import_core)
