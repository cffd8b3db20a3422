# The downloads screen and the offline player in a real window, over the real
# download engine and the sample catalogue.
if(TARGET tavelo_sample)
  tavelo_add_test(test_download_screen
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_download_screen.cpp ${CMAKE_CURRENT_LIST_DIR}/../app_window.h
    LIBS tavelo_app tavelo_appplugin tavelo_sample GUI TIMEOUT 300)
endif()
if(TARGET tavelo_sample)
  tavelo_add_test(test_offline_player
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_offline_player.cpp ${CMAKE_CURRENT_LIST_DIR}/../app_window.h
    LIBS tavelo_app tavelo_appplugin tavelo_sample GUI TIMEOUT 300)
endif()
if(TARGET tavelo_sample)
  tavelo_add_test(test_offline_journey
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_offline_journey.cpp ${CMAKE_CURRENT_LIST_DIR}/../app_window.h
    LIBS tavelo_app tavelo_appplugin tavelo_sample GUI TIMEOUT 300)
endif()
