tavelo_add_test(test_download_platform SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_download_platform.cpp
  LIBS tavelo_platform TIMEOUT 120)
