# The app-wide home data holder.
target_sources(tavelo_app PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/settled.h
  ${CMAKE_CURRENT_LIST_DIR}/app_provider.h ${CMAKE_CURRENT_LIST_DIR}/app_provider.cpp
)
target_include_directories(tavelo_app PRIVATE ${CMAKE_CURRENT_LIST_DIR})
