if(TARGET tavelo_sample)
  tavelo_add_test(test_settings_model SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_settings_model.cpp
    LIBS tavelo_app tavelo_appplugin tavelo_sample TIMEOUT 120)
  target_include_directories(test_settings_model PRIVATE ${CMAKE_SOURCE_DIR}/app/screens/settings)
  tavelo_add_test(test_settings_window SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_settings_window.cpp
    LIBS tavelo_app tavelo_appplugin tavelo_sample GUI TIMEOUT 180)
  target_include_directories(test_settings_window PRIVATE ${CMAKE_SOURCE_DIR}/app/screens/settings)
endif()
