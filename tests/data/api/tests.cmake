tavelo_add_test(test_site_api_service SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_site_api_service.cpp
  LIBS tavelo_core tavelo_sample)
