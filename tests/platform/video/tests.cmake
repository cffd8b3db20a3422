tavelo_add_test(test_video_controller SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_video_controller.cpp
  LIBS tavelo_platform tavelo_core tavelo_sample TIMEOUT 120)
tavelo_add_test(test_video_tracks SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_video_tracks.cpp
  LIBS tavelo_platform tavelo_core tavelo_sample TIMEOUT 120)
target_include_directories(test_video_tracks PRIVATE ${CMAKE_SOURCE_DIR}/tests)
