# Reading and writing recipe files, without widgets.
vorello_test(tst_recipetext import/tst_recipetext.cpp LIBS vorello_import_core)
vorello_test(tst_recipeformats import/tst_recipeformats.cpp LIBS vorello_import_core)
vorello_test(tst_recipeimport import/tst_recipeimport.cpp LIBS vorello_import_core)
vorello_test(tst_webrecipe import/tst_webrecipe.cpp LIBS vorello_import_core)
target_compile_definitions(tst_webrecipe PRIVATE VORELLO_IMPORT_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/import/fixtures")
vorello_test(tst_recipeexport import/tst_recipeexport.cpp LIBS vorello_import_core)
vorello_test(tst_importpreview import/tst_importpreview.cpp)
# Fetching web pages through the network module, against servers started by the test.
vorello_test(tst_webpageclient import/tst_webpageclient.cpp import/LocalWebServer.cpp
    LIBS vorello_import_core Qt6::Network)
target_include_directories(tst_webpageclient PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/import)
vorello_test(tst_webpageimport import/tst_webpageimport.cpp import/LocalWebServer.cpp)
target_include_directories(tst_webpageimport PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/import)
target_link_libraries(tst_webpageimport PRIVATE Qt6::Network)
target_compile_definitions(tst_webpageimport PRIVATE VORELLO_IMPORT_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/import/fixtures")
