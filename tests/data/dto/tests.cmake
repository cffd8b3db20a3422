tavelo_add_test(test_records SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_records.cpp LIBS tavelo_core)
