# The short player: the vertical feed of short dramas and its controls.
qt_target_qml_sources(tavelo_app
  QML_FILES
    screens/short_player/ShortPlayerScreen.qml
    screens/short_player/ShortVideoPage.qml
    screens/short_player/ShortControls.qml
    screens/short_player/ShortSheets.qml
)
target_sources(tavelo_app PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/short_feed_rules.h ${CMAKE_CURRENT_LIST_DIR}/short_feed_rules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/short_title_states.h ${CMAKE_CURRENT_LIST_DIR}/short_title_states.cpp
  ${CMAKE_CURRENT_LIST_DIR}/short_player_model.h ${CMAKE_CURRENT_LIST_DIR}/short_player_model.cpp
  ${CMAKE_CURRENT_LIST_DIR}/short_feed_model.h ${CMAKE_CURRENT_LIST_DIR}/short_feed_model.cpp
  ${CMAKE_CURRENT_LIST_DIR}/short_player_titles.cpp ${CMAKE_CURRENT_LIST_DIR}/short_player_feed.cpp
  ${CMAKE_CURRENT_LIST_DIR}/short_player_controls.cpp ${CMAKE_CURRENT_LIST_DIR}/short_player_view.cpp
)
target_include_directories(tavelo_app PRIVATE ${CMAKE_CURRENT_LIST_DIR})
# What the desktop's media controls see of this player.
target_sources(tavelo_app PRIVATE ${CMAKE_CURRENT_LIST_DIR}/short_player_media.cpp)
