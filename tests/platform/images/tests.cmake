tavelo_add_test(test_network_image_cache SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_network_image_cache.cpp
  LIBS tavelo_platform tavelo_sample Qt6::Quick TIMEOUT 60)
