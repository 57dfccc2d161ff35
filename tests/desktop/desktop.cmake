# The installed launcher, metadata and icons, and the Debian package, checked with Debian's tools.
add_test(NAME tst_desktop_install COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/desktop/check_install.sh ${CMAKE_BINARY_DIR})
add_test(NAME tst_desktop_package COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/desktop/check_package.sh ${CMAKE_BINARY_DIR})
set_tests_properties(tst_desktop_package PROPERTIES TIMEOUT 600)
# Both install the build (cmake --install, cpack), which writes install_manifest.txt in it.
set_tests_properties(tst_desktop_install tst_desktop_package PROPERTIES RESOURCE_LOCK build_install)
