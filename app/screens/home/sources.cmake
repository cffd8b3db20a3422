# The home screen: its view model, the featured slider's paging and the values
# its cards read, with the QML view.
target_sources(tavelo_app PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/home_cards.h ${CMAKE_CURRENT_LIST_DIR}/home_cards.cpp
  ${CMAKE_CURRENT_LIST_DIR}/featured_slider.h ${CMAKE_CURRENT_LIST_DIR}/featured_slider.cpp
  ${CMAKE_CURRENT_LIST_DIR}/home_screen_model.h ${CMAKE_CURRENT_LIST_DIR}/home_screen_model.cpp
)
target_include_directories(tavelo_app PRIVATE ${CMAKE_CURRENT_LIST_DIR})
