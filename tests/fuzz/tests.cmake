# Replays every fuzz seed and every kept fuzz reproducer through its target,
# built with the ordinary compiler: the fuzzing itself runs in scripts/fuzz.
include(${CMAKE_SOURCE_DIR}/fuzz/targets.cmake)
tavelo_add_test(test_fuzz_regressions SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_fuzz_regressions.cpp
  LIBS tavelo_fuzz_targets)
target_compile_definitions(test_fuzz_regressions PRIVATE TAVELO_FUZZ_SOURCE_DIR="${CMAKE_SOURCE_DIR}/fuzz")
