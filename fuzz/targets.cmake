# The fuzz targets, shared by the libFuzzer harnesses (fuzz/CMakeLists.txt) and
# the replay test of the ordinary build (tests/fuzz/tests.cmake).
set(TAVELO_FUZZ_DIR ${CMAKE_CURRENT_LIST_DIR})
set(TAVELO_FUZZ_NAMES records manifest rich_text playlist startup stores preferences_file sample_server)

if(TARGET tavelo_fuzz_targets)
  return()
endif()
add_library(tavelo_fuzz_targets STATIC
  ${TAVELO_FUZZ_DIR}/fuzz_support.cpp
  ${TAVELO_FUZZ_DIR}/records.cpp
  ${TAVELO_FUZZ_DIR}/manifest.cpp
  ${TAVELO_FUZZ_DIR}/rich_text.cpp
  ${TAVELO_FUZZ_DIR}/playlist.cpp
  ${TAVELO_FUZZ_DIR}/startup.cpp
  ${TAVELO_FUZZ_DIR}/stores.cpp
  ${TAVELO_FUZZ_DIR}/preferences_file.cpp
  ${TAVELO_FUZZ_DIR}/sample_server.cpp
  # The route table and the start-up arguments live in the Qt Quick and host
  # libraries; their readers need QtCore only.
  ${CMAKE_SOURCE_DIR}/app/navigation/route_table.cpp
  ${CMAKE_SOURCE_DIR}/app/navigation/routes.cpp
  ${CMAKE_SOURCE_DIR}/app/navigation/screen_table.cpp
  ${CMAKE_SOURCE_DIR}/host/startup_arguments.cpp
)
target_include_directories(tavelo_fuzz_targets
  PUBLIC ${TAVELO_FUZZ_DIR}
  PRIVATE ${CMAKE_SOURCE_DIR}/host ${CMAKE_SOURCE_DIR}/tools/sample-catalogue/server)
target_link_libraries(tavelo_fuzz_targets PUBLIC tavelo_core tavelo_sample PRIVATE tavelo_warnings)
set_target_properties(tavelo_fuzz_targets PROPERTIES AUTOMOC OFF)
