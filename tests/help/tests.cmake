# The help window, help printing and the about box.
vorello_test(tst_help help/tst_help.cpp)
vorello_test(tst_helppdf help/tst_helppdf.cpp)
