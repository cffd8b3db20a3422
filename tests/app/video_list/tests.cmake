if(TARGET tavelo_sample)
  tavelo_add_test(test_video_list_model SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_video_list_model.cpp
    LIBS tavelo_app tavelo_appplugin tavelo_sample TIMEOUT 120)
  target_include_directories(test_video_list_model PRIVATE ${CMAKE_SOURCE_DIR}/app/screens/video_list)
endif()
if(TARGET tavelo_sample)
  tavelo_add_test(test_video_list_screen SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_video_list_screen.cpp
    LIBS tavelo_app tavelo_appplugin tavelo_sample GUI TIMEOUT 180)
  target_include_directories(test_video_list_screen PRIVATE ${CMAKE_SOURCE_DIR}/app/screens/video_list ${CMAKE_SOURCE_DIR}/tests/app)
endif()
