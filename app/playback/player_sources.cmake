# The playback core the three players compose, the player view's controller and
# the desktop controls, the episode download button, episode cells and the
# player's route (tavelo_app: they reach QML or the navigator).
target_sources(tavelo_app PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/playback_services.h ${CMAKE_CURRENT_LIST_DIR}/playback_services.cpp
  ${CMAKE_CURRENT_LIST_DIR}/playback_core.h ${CMAKE_CURRENT_LIST_DIR}/playback_core.cpp
  ${CMAKE_CURRENT_LIST_DIR}/player_view_controller.h ${CMAKE_CURRENT_LIST_DIR}/player_view_controller.cpp
  ${CMAKE_CURRENT_LIST_DIR}/track_choice.h ${CMAKE_CURRENT_LIST_DIR}/track_choice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/controls_core.h ${CMAKE_CURRENT_LIST_DIR}/controls_core.cpp
  ${CMAKE_CURRENT_LIST_DIR}/desktop_controls_model.h ${CMAKE_CURRENT_LIST_DIR}/desktop_controls_model.cpp
  ${CMAKE_CURRENT_LIST_DIR}/episode_download.h ${CMAKE_CURRENT_LIST_DIR}/episode_download.cpp
  ${CMAKE_CURRENT_LIST_DIR}/episode_grid.h ${CMAKE_CURRENT_LIST_DIR}/episode_grid.cpp
  ${CMAKE_CURRENT_LIST_DIR}/player_route.h ${CMAKE_CURRENT_LIST_DIR}/player_route.cpp
  ${CMAKE_CURRENT_LIST_DIR}/player_start.h ${CMAKE_CURRENT_LIST_DIR}/player_start.cpp
  ${CMAKE_CURRENT_LIST_DIR}/desktop_services.h ${CMAKE_CURRENT_LIST_DIR}/desktop_services.cpp
)
# The generated QML type registration includes each header by its file name.
target_include_directories(tavelo_app PRIVATE ${CMAKE_CURRENT_LIST_DIR})
