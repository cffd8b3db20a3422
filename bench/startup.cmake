# Start-up benchmark (bench/startup.sh): the peer is this minimal Qt Quick
# window program, measured in the same run as `tavelo`.
add_executable(bench_startup_minimal ${CMAKE_CURRENT_LIST_DIR}/startup_minimal.cpp)
target_link_libraries(bench_startup_minimal PRIVATE Qt6::Gui Qt6::Qml Qt6::Quick tavelo_warnings)
