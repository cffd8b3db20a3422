if(TARGET tavelo_sample)
  tavelo_add_test(test_search_model SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_search_model.cpp
    LIBS tavelo_app tavelo_appplugin tavelo_sample TIMEOUT 120)
  target_include_directories(test_search_model PRIVATE ${CMAKE_SOURCE_DIR}/app/screens/search)
endif()
if(TARGET tavelo_sample)
  tavelo_add_test(test_search_screen SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_search_screen.cpp
    LIBS tavelo_app tavelo_appplugin tavelo_sample GUI TIMEOUT 120)
  target_include_directories(test_search_screen PRIVATE ${CMAKE_SOURCE_DIR}/app/screens/search ${CMAKE_SOURCE_DIR}/tests/app)
endif()
