list(APPEND VORELLO_GUI_SOURCES
    notes/RecipeNotes.cpp
)
