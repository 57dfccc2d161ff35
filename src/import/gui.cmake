list(APPEND VORELLO_GUI_SOURCES
    import/ChoiceDelegate.cpp
    import/RecipePlanModel.cpp
    import/IngredientPlanModel.cpp
    import/ImportPreview.cpp
    import/ImportProgress.cpp
    import/RecipeImportCommand.cpp
    import/WebPageImport.cpp
    import/WebPageDialog.cpp
    import/RecipeExportCommand.cpp
)
