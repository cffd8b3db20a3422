# The desktop's media controls (MPRIS, media keys) in a real window on a private
# session bus, driven by Debian's playerctl.
if(UNIX AND NOT APPLE)
  tavelo_add_test(test_media_controls SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_media_controls.cpp
    LIBS tavelo_app tavelo_appplugin tavelo_sample GUI TIMEOUT 300 WRAPPER dbus-run-session --config-file=${CMAKE_SOURCE_DIR}/tests/platform/desktop/private-session-bus.conf --)
  target_include_directories(test_media_controls PRIVATE ${CMAKE_SOURCE_DIR}/app/screens/player
    ${CMAKE_SOURCE_DIR}/app/screens/short_player ${CMAKE_SOURCE_DIR}/app/screens/short_drama
    ${CMAKE_SOURCE_DIR}/app/widgets/player ${CMAKE_SOURCE_DIR}/app/playback ${CMAKE_SOURCE_DIR}/tests/app
    ${CMAKE_SOURCE_DIR}/tests/app/player)
endif()

# The program itself: the MPRIS name from start-up on a private bus, and a normal
# run without any bus.
if(UNIX AND NOT APPLE)
  tavelo_add_test(test_program_desktop_bus SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_program_desktop_bus.cpp
    LIBS Qt6::Core Qt6::DBus GUI TIMEOUT 120
    WRAPPER dbus-run-session --config-file=${CMAKE_SOURCE_DIR}/tests/platform/desktop/private-session-bus.conf --)
  target_compile_definitions(test_program_desktop_bus PRIVATE TAVELO_EXE="$<TARGET_FILE:tavelo>")
  add_dependencies(test_program_desktop_bus tavelo tavelo-sample-server)
endif()
