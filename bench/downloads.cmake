# Downloads: on loopback, the engine against ffmpeg and a plain keep-alive fetch (curl)
# of the same 300-segment playlist; with 50 ms to the first byte and 2 MB/s per answer,
# the engine against yt-dlp -N 4 and ffmpeg on 120 segments.
add_executable(bench_downloads ${CMAKE_CURRENT_LIST_DIR}/downloads.cpp)
target_link_libraries(bench_downloads PRIVATE tavelo_core tavelo_sample tavelo_warnings)
