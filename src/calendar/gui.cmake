list(APPEND VORELLO_GUI_SOURCES
    calendar/Calendar.cpp
    calendar/NotesTextArea.cpp
)
