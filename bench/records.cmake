# bench_records: reading list answers into records against simdjson's raw parse
# of the same bytes, and a cache-hit list request. Headline: "records: records/raw X".
find_package(benchmark REQUIRED)
add_executable(bench_records ${CMAKE_CURRENT_LIST_DIR}/records.cpp)
target_link_libraries(bench_records PRIVATE tavelo_core tavelo_sample simdjson::simdjson benchmark::benchmark
  tavelo_warnings)
