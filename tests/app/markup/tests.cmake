# Markup in server and catalogue texts is shown as written, on every screen that shows them.
if(TARGET tavelo_sample)
  tavelo_add_test(test_markup_texts SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_markup_texts.cpp
    LIBS tavelo_app tavelo_appplugin tavelo_sample GUI TIMEOUT 180)
  target_include_directories(test_markup_texts PRIVATE ${CMAKE_SOURCE_DIR}/tests/app)
endif()
