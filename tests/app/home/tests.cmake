# The home screen and its data holder.
if(TARGET tavelo_sample)
  tavelo_add_test(test_app_provider SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_app_provider.cpp
    LIBS tavelo_app tavelo_sample TIMEOUT 120)
endif()
if(TARGET tavelo_sample)
  tavelo_add_test(test_home_screen SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_home_screen.cpp
    LIBS tavelo_app tavelo_appplugin tavelo_sample GUI TIMEOUT 180)
endif()
tavelo_add_test(test_home_cards SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_home_cards.cpp LIBS tavelo_app)
if(TARGET tavelo_sample)
  tavelo_add_test(test_home_start SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_home_start.cpp
    ${CMAKE_SOURCE_DIR}/tests/services/download/download_fixture.h
    LIBS tavelo_app tavelo_appplugin tavelo_sample GUI TIMEOUT 120)
endif()
