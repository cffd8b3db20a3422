# The library screen in a real window over the real watch store and the sample catalogue.
if(TARGET tavelo_sample)
  tavelo_add_test(test_library_screen
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_library_screen.cpp
    LIBS tavelo_app tavelo_appplugin tavelo_sample SQLite::SQLite3 GUI TIMEOUT 300)
endif()
if(TARGET test_library_screen)
  # The player screen's header names its widgets by file name.
  target_include_directories(test_library_screen PRIVATE ${CMAKE_SOURCE_DIR}/app/widgets/player ${CMAKE_SOURCE_DIR}/app/playback)
endif()
