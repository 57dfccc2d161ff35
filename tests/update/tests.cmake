# The update document and version compare, without a network or widgets.
vorello_test(tst_updatedocument update/tst_updatedocument.cpp LIBS vorello_update_core)
target_compile_definitions(tst_updatedocument PRIVATE VORELLO_PROJECT_VERSION="${PROJECT_VERSION}")

# The whole check against servers started by the test.
vorello_test(tst_updatecheck update/tst_updatecheck.cpp update/LocalHttpServer.cpp)
target_include_directories(tst_updatecheck PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/update)
target_link_libraries(tst_updatecheck PRIVATE Qt6::Network)
