# Journey: the program's window driven home → detail → episode → first frame →
# back → back, 30 times; click-to-first-frame against the mpv player and the bare
# libmpv program (the floor), and memory
# growth per cycle. Needs a display (bench/journey.sh runs it under Xvfb).
add_executable(bench_journey ${CMAKE_CURRENT_LIST_DIR}/journey.cpp)
target_link_libraries(bench_journey PRIVATE tavelo_app tavelo_appplugin tavelo_sample Qt6::Test tavelo_warnings)
target_include_directories(bench_journey PRIVATE ${CMAKE_SOURCE_DIR}/app/screens/player ${CMAKE_SOURCE_DIR}/host
  ${CMAKE_SOURCE_DIR}/app/widgets/player ${CMAKE_SOURCE_DIR}/app/playback ${CMAKE_SOURCE_DIR}/tests/app/player)
# The floor measured in the same run: the bare libmpv program (bench/playback.cmake).
target_compile_definitions(bench_journey PRIVATE TAVELO_PLAYBACK_FLOOR="$<TARGET_FILE:bench_playback_libmpv>")
add_dependencies(bench_journey bench_playback_libmpv)
