# The home screen: its view model, the featured slider's paging and the values
# its cards read, with the QML view.
qt_target_qml_sources(tavelo_app
  QML_FILES
    screens/home/HomeScreen.qml
    screens/home/HomeHeader.qml
    screens/home/HomeFeatured.qml
    screens/home/FeaturedBackdrop.qml
    screens/home/ContinueWatchingRow.qml
    screens/home/RankedRow.qml
    screens/home/LatestRow.qml
    screens/home/CardRow.qml
    screens/home/RowArrows.qml
)
target_sources(tavelo_app PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/home_cards.h ${CMAKE_CURRENT_LIST_DIR}/home_cards.cpp
  ${CMAKE_CURRENT_LIST_DIR}/featured_slider.h ${CMAKE_CURRENT_LIST_DIR}/featured_slider.cpp
  ${CMAKE_CURRENT_LIST_DIR}/home_screen_model.h ${CMAKE_CURRENT_LIST_DIR}/home_screen_model.cpp
)
target_include_directories(tavelo_app PRIVATE ${CMAKE_CURRENT_LIST_DIR})
# The ranking's slanted poster (a shared widget) is drawn by this shader.
qt_add_shaders(tavelo_app tavelo_slanted_shader
  PREFIX /
  BASE ${CMAKE_CURRENT_SOURCE_DIR}/widgets
  FILES widgets/shaders/slanted_image.frag
)
