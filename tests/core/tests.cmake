tavelo_add_test(test_json SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_json.cpp LIBS tavelo_core)
