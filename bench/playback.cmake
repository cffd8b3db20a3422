# Playback: time from opening the sample server's HLS stream to its first decoded
# frame, through our controller, the mpv command-line player, and a bare libmpv
# program on the render API (the floor).
pkg_check_modules(TAVELO_BENCH_EGL REQUIRED IMPORTED_TARGET egl)
add_executable(bench_playback_libmpv ${CMAKE_CURRENT_LIST_DIR}/playback_libmpv.cpp)
target_link_libraries(bench_playback_libmpv PRIVATE PkgConfig::MPV PkgConfig::TAVELO_BENCH_EGL tavelo_warnings)

add_executable(bench_playback ${CMAKE_CURRENT_LIST_DIR}/playback.cpp)
target_link_libraries(bench_playback PRIVATE tavelo_app tavelo_platform tavelo_core tavelo_sample tavelo_warnings)
target_include_directories(bench_playback PRIVATE ${CMAKE_SOURCE_DIR}/app/widgets/player ${CMAKE_SOURCE_DIR}/app/playback)
target_compile_definitions(bench_playback PRIVATE TAVELO_PLAYBACK_FLOOR="$<TARGET_FILE:bench_playback_libmpv>")
add_dependencies(bench_playback bench_playback_libmpv)
