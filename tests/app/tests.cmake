set(TAVELO_APP_TEST_LIBS tavelo_app tavelo_appplugin)

tavelo_add_test(test_navigation SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_navigation.cpp LIBS ${TAVELO_APP_TEST_LIBS})
tavelo_add_test(test_startup_sequence SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_startup_sequence.cpp LIBS ${TAVELO_APP_TEST_LIBS})
tavelo_add_test(test_toasts SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_toasts.cpp LIBS ${TAVELO_APP_TEST_LIBS})
tavelo_add_test(test_cards SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_cards.cpp LIBS ${TAVELO_APP_TEST_LIBS})
tavelo_add_test(test_shell_window SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_shell_window.cpp
  LIBS ${TAVELO_APP_TEST_LIBS} GUI TIMEOUT 120)
if(TARGET tavelo_sample)
  tavelo_add_test(test_download_indicator SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_download_indicator.cpp
    LIBS ${TAVELO_APP_TEST_LIBS} tavelo_sample TIMEOUT 120)
endif()
