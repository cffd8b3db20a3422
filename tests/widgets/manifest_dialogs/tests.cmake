tavelo_add_test(test_manifest_dialogs SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_manifest_dialogs.cpp
  LIBS tavelo_app tavelo_appplugin GUI TIMEOUT 120)
