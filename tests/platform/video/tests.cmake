tavelo_add_test(test_video_controller SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_video_controller.cpp
  LIBS tavelo_platform tavelo_core tavelo_sample TIMEOUT 120)
