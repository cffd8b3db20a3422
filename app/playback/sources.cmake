# The players' rules that need no GUI (shared by the screens that open or play
# episodes: home, library, detail, the three players).
target_sources(tavelo_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/resume_target.h ${CMAKE_CURRENT_LIST_DIR}/resume_target.cpp
  ${CMAKE_CURRENT_LIST_DIR}/player_request.h
  ${CMAKE_CURRENT_LIST_DIR}/short_feed_request.h ${CMAKE_CURRENT_LIST_DIR}/short_feed_request.cpp
  ${CMAKE_CURRENT_LIST_DIR}/progress_save_guard.h ${CMAKE_CURRENT_LIST_DIR}/progress_save_guard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/download_button_state.h ${CMAKE_CURRENT_LIST_DIR}/download_button_state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/playback_rules.h ${CMAKE_CURRENT_LIST_DIR}/playback_rules.cpp
)
