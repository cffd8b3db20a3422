tavelo_add_test(test_desktop_controls SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_desktop_controls.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scripted_video_controller.h LIBS tavelo_app)
target_include_directories(test_desktop_controls PRIVATE ${CMAKE_SOURCE_DIR}/app/playback)
tavelo_add_test(test_player_window SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_player_window.cpp
  LIBS tavelo_app tavelo_appplugin tavelo_sample GUI TIMEOUT 120)
target_include_directories(test_player_window PRIVATE ${CMAKE_SOURCE_DIR}/app/playback ${CMAKE_SOURCE_DIR}/app/widgets/player)
