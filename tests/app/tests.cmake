# The program itself, started as a process.
vorello_test(tst_commandline app/tst_commandline.cpp import/LocalWebServer.cpp LIBS Qt6::Network)
target_include_directories(tst_commandline PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/import)
target_compile_definitions(tst_commandline PRIVATE VORELLO_IMPORT_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/import/fixtures")
target_compile_definitions(tst_commandline PRIVATE VORELLO_BINARY="$<TARGET_FILE:vorello>")
add_dependencies(tst_commandline vorello)
