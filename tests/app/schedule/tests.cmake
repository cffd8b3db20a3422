if(TARGET tavelo_sample)
  tavelo_add_test(test_schedule_screen SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_schedule_screen.cpp
    LIBS tavelo_app tavelo_appplugin tavelo_sample GUI TIMEOUT 120)
  target_include_directories(test_schedule_screen PRIVATE ${CMAKE_SOURCE_DIR}/app/screens/schedule ${CMAKE_SOURCE_DIR}/tests/app)
endif()
