list(APPEND VORELLO_GUI_SOURCES
    editor/DefaultButton.cpp
    editor/MyMenuItem.cpp
    editor/IngredientsMaintenance.cpp
    catalogue/EditPrompt.cpp
    catalogue/CategoryDialog.cpp
    catalogue/NewCategory.cpp
    catalogue/ChangeCategory.cpp
)
