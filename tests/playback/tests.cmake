tavelo_add_test(test_resume_target SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_resume_target.cpp LIBS tavelo_core)
tavelo_add_test(test_progress_save_guard SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_progress_save_guard.cpp LIBS tavelo_core)
tavelo_add_test(test_download_button SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_download_button.cpp
  LIBS tavelo_core tavelo_sample TIMEOUT 120)
