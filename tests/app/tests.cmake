# The program itself, started as a process.
vorello_test(tst_commandline app/tst_commandline.cpp LIBS vorello_test_program vorello_test_servers)
