# Reading and writing recipe files, without widgets.
vorello_test(tst_recipetext import/tst_recipetext.cpp LIBS vorello_import_core)
vorello_test(tst_recipeformats import/tst_recipeformats.cpp LIBS vorello_import_core)
vorello_test(tst_recipeimport import/tst_recipeimport.cpp LIBS vorello_import_core)
vorello_test(tst_importpreview import/tst_importpreview.cpp)
