# Downloads: the engine against ffmpeg and a plain keep-alive fetch (curl) of the
# same 300-segment playlist from the sample server on loopback.
add_executable(bench_downloads ${CMAKE_CURRENT_LIST_DIR}/downloads.cpp)
target_link_libraries(bench_downloads PRIVATE tavelo_core tavelo_sample tavelo_warnings)
