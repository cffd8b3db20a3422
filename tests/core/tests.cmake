tavelo_add_test(test_json SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_json.cpp LIBS tavelo_core)
tavelo_add_test(test_load_generation SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_load_generation.cpp LIBS tavelo_core)
