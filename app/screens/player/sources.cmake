# The player screen.
target_sources(tavelo_app PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/player_route.h ${CMAKE_CURRENT_LIST_DIR}/player_route.cpp
)
