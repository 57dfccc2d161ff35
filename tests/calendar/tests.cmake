# The month grid, the notes file and the print layout.
vorello_test(tst_calendarcore calendar/tst_calendarcore.cpp LIBS vorello_calendar_core)

# The window, driven offscreen; and the real program, ended while the calendar is open.
vorello_test(tst_calendar calendar/tst_calendar.cpp)
vorello_test(tst_calendar_exit calendar/tst_calendar_exit.cpp LIBS vorello_test_program XVFB)

# The file of meals on the calendar and the model over it.
vorello_test(tst_plannedmeals calendar/tst_plannedmeals.cpp LIBS vorello_calendar_core)
