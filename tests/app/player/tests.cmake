# The player screen in a real window on the sample catalogue.
set(TAVELO_PLAYER_TEST_INCLUDES ${CMAKE_SOURCE_DIR}/app/screens/player ${CMAKE_SOURCE_DIR}/app/widgets/player ${CMAKE_SOURCE_DIR}/app/playback
  ${CMAKE_SOURCE_DIR}/tests/app ${CMAKE_CURRENT_LIST_DIR})
tavelo_add_test(test_player_screen SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_player_screen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/player_fixture.h LIBS tavelo_app tavelo_appplugin tavelo_sample GUI TIMEOUT 300)
target_include_directories(test_player_screen PRIVATE ${TAVELO_PLAYER_TEST_INCLUDES})
# The journey from home to playback and back (home, detail and player screens).
tavelo_add_test(test_journey SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_journey.cpp
  ${CMAKE_CURRENT_LIST_DIR}/journey_driver.h LIBS tavelo_app tavelo_appplugin tavelo_sample GUI TIMEOUT 240)
target_include_directories(test_journey PRIVATE ${TAVELO_PLAYER_TEST_INCLUDES})
