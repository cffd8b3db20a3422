tavelo_add_test(test_video_repository SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_video_repository.cpp
  LIBS tavelo_core tavelo_sample)
