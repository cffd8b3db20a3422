if(UNIX AND NOT APPLE)
  tavelo_add_test(test_wake_lock SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_wake_lock.cpp LIBS tavelo_platform Qt6::DBus)
endif()
