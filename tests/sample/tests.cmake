tavelo_add_test(test_sample_catalogue
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_sample_catalogue.cpp ${CMAKE_CURRENT_LIST_DIR}/http_fetch.h
  LIBS tavelo_sample Qt6::Network)
tavelo_add_test(test_sample_media
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_sample_media.cpp ${CMAKE_CURRENT_LIST_DIR}/http_fetch.h
  LIBS tavelo_sample Qt6::Network)
target_compile_definitions(test_sample_media PRIVATE
  TAVELO_SAMPLE_SERVER_PROGRAM="$<TARGET_FILE:tavelo-sample-server>")
add_dependencies(test_sample_media tavelo-sample-server)
tavelo_add_test(test_sample_readers
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_sample_readers.cpp ${CMAKE_CURRENT_LIST_DIR}/http_fetch.h
  LIBS tavelo_sample tavelo_core Qt6::Network)
tavelo_add_test(test_path_pattern
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_path_pattern.cpp
  LIBS tavelo_sample)
