# Start-up as the user feels it, measured as whole processes against a window with one label:
#   make_startup_data DIR [--plans]
#   bench/startup_ratios.py text_window_probe -- startup_probe DIR -- startup_probe DIR --done
# (--plans: a year of meals on the calendar too, which start-up leaves unread)
add_executable(startup_probe startup_probe.cpp FirstPaint.h)
target_link_libraries(startup_probe PRIVATE vorello_gui)

add_executable(empty_window_probe empty_window_probe.cpp FirstPaint.h)
target_link_libraries(empty_window_probe PRIVATE Qt6::Widgets)

add_executable(make_startup_data make_startup_data.cpp)
target_link_libraries(make_startup_data PRIVATE vorello_storage)
