# Start-up benchmark (bench/startup.sh): the peer is this minimal Qt Quick
# window program, measured in the same run as `tavelo`. It links Qt alone; of
# the program it shares only the header-only reading of its resident memory.
add_executable(bench_startup_minimal ${CMAKE_CURRENT_LIST_DIR}/startup_minimal.cpp)
target_include_directories(bench_startup_minimal PRIVATE ${CMAKE_SOURCE_DIR}/host)
target_link_libraries(bench_startup_minimal PRIVATE Qt6::Gui Qt6::Qml Qt6::Quick tavelo_warnings)
