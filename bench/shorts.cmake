# Shorts: the real short player stepping through the sample catalogue's short
# dramas by key; time from the step to the new title's first drawn frame against
# the mpv command-line player and the bare libmpv program (the floor) opening the
# same clips, and the resident memory after the last step against after five.
if(TARGET tavelo_sample)
  add_executable(bench_shorts ${CMAKE_CURRENT_LIST_DIR}/shorts.cpp)
  target_link_libraries(bench_shorts PRIVATE Qt6::Test tavelo_app tavelo_appplugin tavelo_sample tavelo_warnings)
  target_include_directories(bench_shorts PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/tests/app
    ${CMAKE_SOURCE_DIR}/tests/app/short_player ${CMAKE_SOURCE_DIR}/app/screens/short_player
    ${CMAKE_SOURCE_DIR}/app/screens/short_drama ${CMAKE_SOURCE_DIR}/app/widgets/player ${CMAKE_SOURCE_DIR}/app/playback
    ${CMAKE_SOURCE_DIR}/host)
  # The floor measured in the same run: the bare libmpv program (bench/playback.cmake).
  target_compile_definitions(bench_shorts PRIVATE TAVELO_PLAYBACK_FLOOR="$<TARGET_FILE:bench_playback_libmpv>")
  add_dependencies(bench_shorts bench_playback_libmpv)
endif()
