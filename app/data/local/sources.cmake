# Local stores: preferences (SQLite), watch store, download store, and the
# download records they persist.
target_sources(tavelo_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/preferences.h
  ${CMAKE_CURRENT_LIST_DIR}/preferences.cpp
  ${CMAKE_CURRENT_LIST_DIR}/preferences_error.h
  ${CMAKE_CURRENT_LIST_DIR}/episode_label.cpp
  ${CMAKE_CURRENT_LIST_DIR}/player_preferences.h
  ${CMAKE_CURRENT_LIST_DIR}/player_preferences.cpp
  ${CMAKE_CURRENT_LIST_DIR}/json_list.h
  ${CMAKE_CURRENT_LIST_DIR}/watch_entry.h
  ${CMAKE_CURRENT_LIST_DIR}/watch_entry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/watch_later_entry.h
  ${CMAKE_CURRENT_LIST_DIR}/watch_later_entry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/watch_store.cpp
  ${CMAKE_CURRENT_LIST_DIR}/download_store.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../dto/download_task.h
  ${CMAKE_CURRENT_LIST_DIR}/../dto/download_task.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../dto/storage_stats.h
  ${CMAKE_CURRENT_LIST_DIR}/../dto/storage_stats.cpp
)
