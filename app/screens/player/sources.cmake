# The player screen.
qt_target_qml_sources(tavelo_app
  QML_FILES
    screens/player/PlayerScreen.qml
    screens/player/EpisodePanel.qml
    screens/player/FilterDialog.qml
    screens/player/ResumeSheet.qml
)
target_sources(tavelo_app PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/player_screen_model.h ${CMAKE_CURRENT_LIST_DIR}/player_screen_model.cpp
)
target_include_directories(tavelo_app PRIVATE ${CMAKE_CURRENT_LIST_DIR})
# What the desktop's media controls see of this player.
target_sources(tavelo_app PRIVATE ${CMAKE_CURRENT_LIST_DIR}/player_media.cpp)
