tavelo_add_test(test_hls_playlist SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_hls_playlist.cpp LIBS tavelo_core)
tavelo_add_test(test_download_service
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_download_service.cpp ${CMAKE_CURRENT_LIST_DIR}/download_fixture.h
  LIBS tavelo_core tavelo_sample TIMEOUT 300)
