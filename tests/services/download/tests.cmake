tavelo_add_test(test_hls_playlist SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_hls_playlist.cpp LIBS tavelo_core)
