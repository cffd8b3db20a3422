# Download notifications against a real notification daemon (dunst, which needs a
# display) on a private session bus.
if(UNIX AND NOT APPLE)
  tavelo_add_test(test_download_notices SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_download_notices.cpp
    LIBS tavelo_platform tavelo_core tavelo_sample GUI TIMEOUT 240 WRAPPER dbus-run-session --config-file=${CMAKE_CURRENT_LIST_DIR}/private-session-bus.conf --)
endif()
