# The month grid, the notes file, the print layout and the planned meals, without widgets.
add_library(vorello_calendar_core STATIC
    calendar/MonthGrid.cpp
    calendar/CalendarNotesFile.cpp
    calendar/CalendarPrintLayout.cpp
    calendar/PlannedMeals.cpp
    calendar/PlansCalendarExport.cpp
)
target_link_libraries(vorello_calendar_core PUBLIC vorello_storage vorello_printing)
list(APPEND VORELLO_GUI_CORE_LIBS vorello_calendar_core)
