# Playback: time from opening the sample server's HLS stream to its first decoded
# frame, through our controller and through the mpv command-line player.
add_executable(bench_playback ${CMAKE_CURRENT_LIST_DIR}/playback.cpp)
target_link_libraries(bench_playback PRIVATE tavelo_platform tavelo_core tavelo_sample tavelo_warnings)
