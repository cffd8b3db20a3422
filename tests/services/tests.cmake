tavelo_add_test(test_ad_service SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_ad_service.cpp LIBS tavelo_core)
tavelo_add_test(test_manifest_records SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_manifest_records.cpp LIBS tavelo_core)
tavelo_add_test(test_manifest_service SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_manifest_service.cpp
  LIBS tavelo_core tavelo_sample TIMEOUT 120)
tavelo_add_test(test_analytics_service SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_analytics_service.cpp
  LIBS tavelo_core tavelo_sample TIMEOUT 120)
