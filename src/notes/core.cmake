# The rules for recipe-note names, without widgets.
add_library(vorello_notes_core STATIC
    notes/RecipeNoteName.cpp
)
target_link_libraries(vorello_notes_core PUBLIC vorello_platform_api vorello_storage)
list(APPEND VORELLO_GUI_CORE_LIBS vorello_notes_core)
