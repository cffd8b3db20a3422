target_sources(tavelo_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/media_url.cpp
)
