# Each screen folder (and providers/) lists its own QML and sources in a
# sources.cmake of its own, so that screens are added without touching a
# shared list.
file(GLOB TAVELO_SCREEN_FRAGMENTS CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_LIST_DIR}/*/sources.cmake
  ${CMAKE_CURRENT_LIST_DIR}/../providers/sources.cmake)
list(SORT TAVELO_SCREEN_FRAGMENTS)
foreach(fragment IN LISTS TAVELO_SCREEN_FRAGMENTS)
  include(${fragment})
endforeach()
