if(TARGET tavelo_sample)
  tavelo_add_test(test_idle_frames SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_idle_frames.cpp
    LIBS tavelo_app tavelo_appplugin tavelo_sample GUI TIMEOUT 180)
endif()
