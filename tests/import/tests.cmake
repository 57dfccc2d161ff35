# Reading and writing recipe files, without widgets.
vorello_test(tst_recipetext import/tst_recipetext.cpp LIBS vorello_import_core)
vorello_test(tst_recipeformats import/tst_recipeformats.cpp LIBS vorello_import_core)
vorello_test(tst_recipeimport import/tst_recipeimport.cpp LIBS vorello_import_core)
vorello_test(tst_webrecipe import/tst_webrecipe.cpp LIBS vorello_import_core)
vorello_test(tst_recipeexport import/tst_recipeexport.cpp LIBS vorello_import_core)
vorello_test(tst_importpreview import/tst_importpreview.cpp)
# Fetching web pages through the network module, against servers started by the test.
vorello_test(tst_webpageclient import/tst_webpageclient.cpp LIBS vorello_import_core vorello_test_servers)
vorello_test(tst_webpageimport import/tst_webpageimport.cpp)
target_link_libraries(tst_webpageimport PRIVATE vorello_test_servers)
vorello_test(tst_ingredientlines import/tst_ingredientlines.cpp LIBS vorello_import_core)
# The matcher's proposals on hand-labelled ingredient names.
vorello_test(tst_ingredientproposals import/tst_ingredientproposals.cpp LIBS vorello_import_core)
