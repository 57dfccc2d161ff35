list(APPEND VORELLO_GUI_SOURCES
    help/Help.cpp
    help/AboutBox.cpp
)
