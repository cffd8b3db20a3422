# OnScreen: whether an item can be seen now, which decides what animates.
target_sources(tavelo_app PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/on_screen.h ${CMAKE_CURRENT_LIST_DIR}/on_screen.cpp
)
