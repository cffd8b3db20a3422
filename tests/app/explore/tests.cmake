if(TARGET tavelo_sample)
  tavelo_add_test(test_explore_screen SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_explore_screen.cpp
    LIBS tavelo_app tavelo_appplugin tavelo_sample GUI TIMEOUT 180)
  target_include_directories(test_explore_screen PRIVATE ${CMAKE_SOURCE_DIR}/app/screens/explore
    ${CMAKE_SOURCE_DIR}/app/screens/video_list ${CMAKE_SOURCE_DIR}/tests/app)
endif()
