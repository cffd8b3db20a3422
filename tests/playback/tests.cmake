tavelo_add_test(test_resume_target SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_resume_target.cpp LIBS tavelo_core)
tavelo_add_test(test_progress_save_guard SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_progress_save_guard.cpp LIBS tavelo_core)
tavelo_add_test(test_download_button SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_download_button.cpp
  LIBS tavelo_core tavelo_sample TIMEOUT 120)
tavelo_add_test(test_playback_rules SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_playback_rules.cpp LIBS tavelo_core)
tavelo_add_test(test_playback_core SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_playback_core.cpp
  ${CMAKE_SOURCE_DIR}/tests/widgets/player/scripted_video_controller.h LIBS tavelo_app)
target_include_directories(test_playback_core PRIVATE ${CMAKE_SOURCE_DIR}/tests)
tavelo_add_test(test_track_memory SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_track_memory.cpp
  ${CMAKE_SOURCE_DIR}/tests/widgets/player/scripted_video_controller.h LIBS tavelo_app tavelo_sample TIMEOUT 120)
target_include_directories(test_track_memory PRIVATE ${CMAKE_SOURCE_DIR}/tests)
