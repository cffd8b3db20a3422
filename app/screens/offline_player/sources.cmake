# The offline player: a downloaded episode's local playlist played from disk.
qt_target_qml_sources(tavelo_app
  QML_FILES
    screens/offline_player/OfflinePlayerScreen.qml
)
target_sources(tavelo_app PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/offline_player_model.h ${CMAKE_CURRENT_LIST_DIR}/offline_player_model.cpp
)
target_include_directories(tavelo_app PRIVATE ${CMAKE_CURRENT_LIST_DIR})
# What the desktop's media controls see of this player.
target_sources(tavelo_app PRIVATE ${CMAKE_CURRENT_LIST_DIR}/offline_player_media.cpp)
