if(TARGET tavelo_sample)
  tavelo_add_test(test_short_drama SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_short_drama.cpp
    LIBS tavelo_app tavelo_appplugin tavelo_sample GUI TIMEOUT 120)
  target_include_directories(test_short_drama PRIVATE ${CMAKE_SOURCE_DIR}/app/screens/short_drama ${CMAKE_SOURCE_DIR}/tests/app)
endif()
