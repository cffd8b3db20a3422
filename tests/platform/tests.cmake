tavelo_add_test(test_download_platform SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_download_platform.cpp
  LIBS tavelo_platform TIMEOUT 120)
tavelo_add_test(test_offline_playback SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_offline_playback.cpp
  LIBS tavelo_platform tavelo_core tavelo_sample TIMEOUT 180)
