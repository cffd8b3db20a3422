# The short player: its rules, and the feed in a real window on the sample catalogue.
tavelo_add_test(test_short_feed_rules SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_short_feed_rules.cpp LIBS tavelo_app)
target_include_directories(test_short_feed_rules PRIVATE ${CMAKE_SOURCE_DIR}/app/screens/short_player)
tavelo_add_test(test_short_feed_model SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_short_feed_model.cpp LIBS tavelo_app)
target_include_directories(test_short_feed_model PRIVATE ${CMAKE_SOURCE_DIR}/app/screens/short_player)
if(TARGET tavelo_sample)
  tavelo_add_test(test_short_player
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_short_player.cpp ${CMAKE_CURRENT_LIST_DIR}/short_player_fixture.h
    LIBS tavelo_app tavelo_appplugin tavelo_sample GUI TIMEOUT 400)
  target_include_directories(test_short_player PRIVATE ${CMAKE_SOURCE_DIR}/app/screens/short_player
    ${CMAKE_SOURCE_DIR}/app/screens/short_drama ${CMAKE_SOURCE_DIR}/tests/app ${CMAKE_CURRENT_LIST_DIR})
endif()
