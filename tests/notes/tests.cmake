# The note names, and the keyboard commands driven by key presses.
vorello_test(tst_recipenotename notes/tst_recipenotename.cpp LIBS vorello_notes_core)
vorello_test(tst_notecommands notes/tst_notecommands.cpp)
