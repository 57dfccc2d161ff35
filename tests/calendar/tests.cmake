# The month grid, the notes file and the print layout.
vorello_test(tst_calendarcore calendar/tst_calendarcore.cpp LIBS vorello_calendar_core)

# The window, driven offscreen; and the real program, ended while the calendar is open.
vorello_test(tst_calendar calendar/tst_calendar.cpp)
vorello_test(tst_calendar_exit calendar/tst_calendar_exit.cpp LIBS vorello_test_program XVFB)

# The file of meals on the calendar and the model over it.
vorello_test(tst_plannedmeals calendar/tst_plannedmeals.cpp LIBS vorello_calendar_core)

# The planned meals exported by the real program, read back by a real iCalendar parser
# (python3-icalendar); skipped where the module is missing.
add_test(NAME tst_icsexport COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/calendar/check_ics.py
    $<TARGET_FILE:vorello>)
set_tests_properties(tst_icsexport PROPERTIES SKIP_RETURN_CODE 77)

# Meals put on the calendar, from the plan window to the shopping list, on the real windows.
vorello_test(tst_calendarplans calendar/tst_calendarplans.cpp)
