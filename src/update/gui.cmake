list(APPEND VORELLO_GUI_SOURCES
    update/selfTest.cpp
    update/updateWindow.cpp
)
