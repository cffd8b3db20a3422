# The video item, the player view with its full-screen route, the desktop player
# controls, and the pre-roll and poster ad views.
qt_target_qml_sources(tavelo_app
  QML_FILES
    widgets/player/PlayerIcons.qml
    widgets/player/PlayerView.qml
    widgets/player/DesktopControls.qml
    widgets/player/PlayerGallery.qml
    widgets/player/PosterGallery.qml
    widgets/player/DownloadButton.qml
)
target_sources(tavelo_app PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/player/video_surface.h ${CMAKE_CURRENT_LIST_DIR}/player/video_surface.cpp
  ${CMAKE_CURRENT_LIST_DIR}/player/player_view_controller.h ${CMAKE_CURRENT_LIST_DIR}/player/player_view_controller.cpp
  ${CMAKE_CURRENT_LIST_DIR}/player/desktop_controls_model.h ${CMAKE_CURRENT_LIST_DIR}/player/desktop_controls_model.cpp
  ${CMAKE_CURRENT_LIST_DIR}/player/playback_services.h ${CMAKE_CURRENT_LIST_DIR}/player/playback_services.cpp
  ${CMAKE_CURRENT_LIST_DIR}/player/episode_download.h ${CMAKE_CURRENT_LIST_DIR}/player/episode_download.cpp
)
target_include_directories(tavelo_app PRIVATE ${CMAKE_CURRENT_LIST_DIR}/player ${CMAKE_CURRENT_LIST_DIR}/ads)
target_link_libraries(tavelo_app PRIVATE Qt6::OpenGL)
qt_target_qml_sources(tavelo_app
  QML_FILES
    widgets/ads/PrerollAdPlayer.qml
    widgets/ads/PosterAdOverlay.qml
)
target_sources(tavelo_app PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ads/preroll_ad_state.h ${CMAKE_CURRENT_LIST_DIR}/ads/preroll_ad_state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ads/poster_ad_state.h ${CMAKE_CURRENT_LIST_DIR}/ads/poster_ad_state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ads/ad_image_item.h ${CMAKE_CURRENT_LIST_DIR}/ads/ad_image_item.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ads/poster_ad_overlay.h ${CMAKE_CURRENT_LIST_DIR}/ads/poster_ad_overlay.cpp
)
