# The video repository and its filter parameters.
target_sources(tavelo_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/video_filter_params.cpp
  ${CMAKE_CURRENT_LIST_DIR}/video_repository.cpp
)
