# The update document and version compare, without a network or widgets.
vorello_test(tst_updatedocument update/tst_updatedocument.cpp LIBS vorello_update_core)

# The whole check against servers started by the test.
vorello_test(tst_updatecheck update/tst_updatecheck.cpp)
target_link_libraries(tst_updatecheck PRIVATE vorello_test_servers)
