if(TARGET tavelo_sample)
  tavelo_add_test(test_detail_model SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_detail_model.cpp
    ${CMAKE_CURRENT_LIST_DIR}/detail_fixture.h
    LIBS tavelo_app tavelo_appplugin tavelo_sample TIMEOUT 120)
  target_include_directories(test_detail_model PRIVATE ${CMAKE_SOURCE_DIR}/app/screens/detail)
endif()
if(TARGET tavelo_sample)
  tavelo_add_test(test_detail_screen SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_detail_screen.cpp
    ${CMAKE_CURRENT_LIST_DIR}/detail_fixture.h
    LIBS tavelo_app tavelo_appplugin tavelo_sample GUI TIMEOUT 180)
  target_include_directories(test_detail_screen PRIVATE ${CMAKE_SOURCE_DIR}/app/screens/detail ${CMAKE_SOURCE_DIR}/tests/app)
endif()
