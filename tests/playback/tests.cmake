tavelo_add_test(test_resume_target SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_resume_target.cpp LIBS tavelo_core)
