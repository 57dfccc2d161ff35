# The program itself, started as a process.
vorello_test(tst_commandline app/tst_commandline.cpp LIBS vorello_test_program vorello_test_servers)
# The data folder's lock in the states real folders hold, with the program and in-process.
vorello_test(tst_lockstates app/tst_lockstates.cpp LIBS vorello_test_support vorello_test_program Qt6::Network)
# The command line against hostile targets, files and arguments.
vorello_test(tst_commandsafety app/tst_commandsafety.cpp LIBS vorello_test_program)
