# The ingredient vocabulary and the editor's rules, without widgets.
add_library(vorello_editor_core STATIC
    editor/BuiltInIngredients.cpp
    editor/UserIngredientsFile.cpp
    editor/ItemRules.cpp
)
target_link_libraries(vorello_editor_core PUBLIC vorello_storage vorello_plan_core vorello_platform_api)
list(APPEND VORELLO_GUI_CORE_LIBS vorello_editor_core)
