# Preferences, watch store and download store: real SQLite in a temporary folder.
tavelo_add_test(test_preferences SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_preferences.cpp LIBS tavelo_core SQLite::SQLite3)
tavelo_add_test(test_watch_store SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_watch_store.cpp LIBS tavelo_core)
tavelo_add_test(test_download_store SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_download_store.cpp LIBS tavelo_core)

# The crash test kills a writer process (the helper) with SIGKILL and reopens its store.
add_executable(store_crash_helper ${CMAKE_CURRENT_LIST_DIR}/store_crash_helper.cpp)
target_link_libraries(store_crash_helper PRIVATE tavelo_core tavelo_warnings)
target_include_directories(store_crash_helper PRIVATE ${CMAKE_SOURCE_DIR}/tests)
tavelo_add_test(test_store_crash SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_store_crash.cpp LIBS tavelo_core)
target_compile_definitions(test_store_crash PRIVATE TAVELO_STORE_CRASH_HELPER="$<TARGET_FILE:store_crash_helper>")
add_dependencies(test_store_crash store_crash_helper)
