tavelo_add_test(test_host_pieces SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_host_pieces.cpp LIBS tavelo_host)

# The real program on the real sample catalogue, in a window under Xvfb.
tavelo_add_test(test_host_program SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_host_program.cpp
  LIBS Qt6::Core Qt6::Network GUI TIMEOUT 120)
target_compile_definitions(test_host_program PRIVATE TAVELO_EXE="$<TARGET_FILE:tavelo>")
add_dependencies(test_host_program tavelo tavelo-sample-server)
