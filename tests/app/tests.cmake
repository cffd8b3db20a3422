set(TAVELO_APP_TEST_LIBS tavelo_app tavelo_appplugin)

tavelo_add_test(test_navigation SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_navigation.cpp LIBS ${TAVELO_APP_TEST_LIBS})
tavelo_add_test(test_startup_sequence SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_startup_sequence.cpp LIBS ${TAVELO_APP_TEST_LIBS})
tavelo_add_test(test_toasts SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_toasts.cpp LIBS ${TAVELO_APP_TEST_LIBS})
tavelo_add_test(test_cards SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_cards.cpp LIBS ${TAVELO_APP_TEST_LIBS})
tavelo_add_test(test_shell_window SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_shell_window.cpp
  LIBS ${TAVELO_APP_TEST_LIBS} GUI TIMEOUT 120)
if(TARGET tavelo_sample)
  tavelo_add_test(test_keyboard_access SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_keyboard_access.cpp
    LIBS ${TAVELO_APP_TEST_LIBS} tavelo_sample GUI TIMEOUT 300)
  # The same tree as a screen reader reads it over AT-SPI, on a private session bus
  # with the accessibility bus the test starts; Qt's bridge is switched on without
  # a screen reader having asked for it.
  if(UNIX AND NOT APPLE)
    tavelo_add_test(test_screen_reader_bus SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_screen_reader_bus.cpp
      LIBS ${TAVELO_APP_TEST_LIBS} tavelo_sample GUI TIMEOUT 240
      WRAPPER env QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
              dbus-run-session --config-file=${CMAKE_SOURCE_DIR}/tests/platform/desktop/private-session-bus.conf --)
  endif()
endif()
if(TARGET tavelo_sample)
  tavelo_add_test(test_download_indicator SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_download_indicator.cpp
    LIBS ${TAVELO_APP_TEST_LIBS} tavelo_sample TIMEOUT 120)
endif()
