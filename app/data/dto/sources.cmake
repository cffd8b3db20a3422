# Catalogue records and the media address rule.
target_sources(tavelo_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/media_url.cpp
  ${CMAKE_CURRENT_LIST_DIR}/record_reading.cpp
  ${CMAKE_CURRENT_LIST_DIR}/taxonomy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/taxonomy_groups.cpp
  ${CMAKE_CURRENT_LIST_DIR}/video_item.cpp
  ${CMAKE_CURRENT_LIST_DIR}/person_ref.cpp
  ${CMAKE_CURRENT_LIST_DIR}/person.cpp
  ${CMAKE_CURRENT_LIST_DIR}/episode_input.cpp
  ${CMAKE_CURRENT_LIST_DIR}/server_episode.cpp
  ${CMAKE_CURRENT_LIST_DIR}/schedule_item.cpp
  ${CMAKE_CURRENT_LIST_DIR}/schedule_video_entry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/schedule_data.cpp
  ${CMAKE_CURRENT_LIST_DIR}/video_detail.cpp
  ${CMAKE_CURRENT_LIST_DIR}/video_detail_response.cpp
  ${CMAKE_CURRENT_LIST_DIR}/top_views_period.cpp
  ${CMAKE_CURRENT_LIST_DIR}/top_views_data.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rate_video_response.cpp
  ${CMAKE_CURRENT_LIST_DIR}/view_count_response.cpp
  ${CMAKE_CURRENT_LIST_DIR}/site_settings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/home_section_lang.cpp
  ${CMAKE_CURRENT_LIST_DIR}/home_taxonomy_row_basic.cpp
)
