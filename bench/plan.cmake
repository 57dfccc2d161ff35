add_executable(bench_plan bench_plan.cpp)
target_link_libraries(bench_plan PRIVATE vorello_gui benchmark::benchmark)
