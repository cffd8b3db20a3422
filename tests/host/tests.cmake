tavelo_add_test(test_host_pieces SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_host_pieces.cpp LIBS tavelo_host Qt6::Network)
target_compile_definitions(test_host_pieces PRIVATE TAVELO_SAMPLE_SERVER_PROGRAM="$<TARGET_FILE:tavelo-sample-server>")
add_dependencies(test_host_pieces tavelo-sample-server)
tavelo_add_test(test_malloc_tuning SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_malloc_tuning.cpp LIBS tavelo_host)

# The real program on the real sample catalogue, in a window under Xvfb.
tavelo_add_test(test_host_program SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_host_program.cpp
  LIBS Qt6::Core Qt6::Network GUI TIMEOUT 120)
target_compile_definitions(test_host_program PRIVATE TAVELO_EXE="$<TARGET_FILE:tavelo>"
  TAVELO_PRODUCT_VERSION="${TAVELO_PRODUCT_VERSION}")
add_dependencies(test_host_program tavelo tavelo-sample-server)

# The Windows pieces, cross-compiled with MinGW-w64, run under wine.
find_program(TAVELO_WINE NAMES wine wine64 PATHS /usr/lib/wine)
if(TAVELO_WIN32_CHECK_EXE AND TAVELO_WINE)
  add_test(NAME test_win32_host COMMAND ${TAVELO_WINE} ${TAVELO_WIN32_CHECK_EXE})
  set_tests_properties(test_win32_host PROPERTIES TIMEOUT 240
    ENVIRONMENT "WINEPREFIX=${CMAKE_CURRENT_BINARY_DIR}/tmp/wineprefix;WINEDEBUG=-all;WINEDLLOVERRIDES=mscoree,mshtml="
    PASS_REGULAR_EXPRESSION "win32 checks passed")
endif()

pkg_check_modules(TAVELO_TEST_XCB IMPORTED_TARGET xcb)
if(TAVELO_TEST_XCB_FOUND)
  tavelo_add_test(test_window_manager SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_window_manager.cpp
    LIBS tavelo_platform PkgConfig::TAVELO_TEST_XCB GUI TIMEOUT 60)
endif()
