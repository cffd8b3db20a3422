tavelo_add_test(test_hls_playlist SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_hls_playlist.cpp LIBS tavelo_core)
tavelo_add_test(test_download_service
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_download_service.cpp ${CMAKE_CURRENT_LIST_DIR}/download_fixture.h
  LIBS tavelo_core tavelo_sample TIMEOUT 300)

# The engine in a child process (killed mid-transfer, or with a file-size limit).
add_executable(download_child ${CMAKE_CURRENT_LIST_DIR}/download_child.cpp)
target_link_libraries(download_child PRIVATE tavelo_core tavelo_warnings)
tavelo_add_test(test_download_process
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_download_process.cpp ${CMAKE_CURRENT_LIST_DIR}/download_fixture.h
  LIBS tavelo_core tavelo_sample TIMEOUT 300)
target_compile_definitions(test_download_process PRIVATE DOWNLOAD_CHILD="$<TARGET_FILE:download_child>")
add_dependencies(test_download_process download_child)
tavelo_add_test(test_download_http_client
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_download_http_client.cpp ${CMAKE_CURRENT_LIST_DIR}/download_fixture.h
  LIBS tavelo_core tavelo_sample)
tavelo_add_test(test_download_proxy
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_download_proxy.cpp ${CMAKE_CURRENT_LIST_DIR}/download_fixture.h
  LIBS tavelo_core tavelo_sample)
