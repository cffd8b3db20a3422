if(TARGET tavelo_sample)
  tavelo_add_test(test_person_screen SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_person_screen.cpp
    LIBS tavelo_app tavelo_appplugin tavelo_sample GUI TIMEOUT 120)
  target_include_directories(test_person_screen PRIVATE ${CMAKE_SOURCE_DIR}/app/screens/person ${CMAKE_SOURCE_DIR}/tests/app)
endif()
