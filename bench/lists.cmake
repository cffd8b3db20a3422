# Lists: the list screen paged through 1,000 titles in a wide window; time from
# a page's answer to its cells drawn, resident memory at 1,000 titles against
# the first screen. Needs a display (bench/lists.sh runs it under Xvfb).
add_executable(bench_lists ${CMAKE_CURRENT_LIST_DIR}/lists.cpp)
target_link_libraries(bench_lists PRIVATE tavelo_app tavelo_appplugin tavelo_sample Qt6::Test tavelo_warnings)
target_include_directories(bench_lists PRIVATE ${CMAKE_SOURCE_DIR}/app ${CMAKE_SOURCE_DIR}/host)
