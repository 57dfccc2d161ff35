// The precompiled header of the tests is made with this (otherwise empty) library; see
// tests/CMakeLists.txt.
