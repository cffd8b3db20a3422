# bench_stores: watch-history and download-list saves against one raw SQLite
# upsert of the same bytes. Headline: "stores: save/raw X".
find_package(benchmark REQUIRED)
add_executable(bench_stores ${CMAKE_CURRENT_LIST_DIR}/stores.cpp)
target_link_libraries(bench_stores PRIVATE tavelo_core benchmark::benchmark SQLite::SQLite3 tavelo_warnings)
