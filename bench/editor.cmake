# Start-up as the user feels it, measured as whole processes with hyperfine:
#   make_startup_data DIR
#   hyperfine -N --warmup 3 'startup_probe DIR' 'empty_window_probe'   (QT_QPA_PLATFORM=offscreen)
add_executable(startup_probe startup_probe.cpp FirstPaint.h)
target_link_libraries(startup_probe PRIVATE vorello_gui)

add_executable(empty_window_probe empty_window_probe.cpp FirstPaint.h)
target_link_libraries(empty_window_probe PRIVATE Qt6::Widgets)

add_executable(make_startup_data make_startup_data.cpp)
target_link_libraries(make_startup_data PRIVATE vorello_storage)
