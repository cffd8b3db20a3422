# Idle: each main screen of the program's window left alone on the sample
# catalogue; frames drawn per second (the window's swapped frames) and the
# process's processor use. Needs a display (bench/idle.sh runs it under Xvfb).
if(TARGET tavelo_sample)
  add_executable(bench_idle ${CMAKE_CURRENT_LIST_DIR}/idle.cpp)
  target_link_libraries(bench_idle PRIVATE Qt6::Test tavelo_app tavelo_appplugin tavelo_sample tavelo_warnings)
  target_include_directories(bench_idle PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/tests/app
    ${CMAKE_SOURCE_DIR}/app/screens/player ${CMAKE_SOURCE_DIR}/app/screens/short_player
    ${CMAKE_SOURCE_DIR}/app/screens/short_drama ${CMAKE_SOURCE_DIR}/app/screens/offline_player
    ${CMAKE_SOURCE_DIR}/app/widgets/player ${CMAKE_SOURCE_DIR}/app/playback)
endif()
