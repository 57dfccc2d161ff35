# The program itself, started as a process.
vorello_test(tst_commandline app/tst_commandline.cpp LIBS Qt6::Core)
target_compile_definitions(tst_commandline PRIVATE VORELLO_BINARY="$<TARGET_FILE:vorello>")
add_dependencies(tst_commandline vorello)
