# The players' QML pieces (the player view with its full-screen route, the desktop
# controls, the download button), the video item, and the pre-roll and poster ad
# views. Their C++ models live in playback/.
qt_target_qml_sources(tavelo_app
  QML_FILES
    widgets/player/PlayerView.qml
    widgets/player/DesktopControls.qml
    widgets/player/TrackMenu.qml
    widgets/player/ChoiceMenu.qml
    widgets/player/PlayerGallery.qml
    widgets/player/PosterGallery.qml
    widgets/player/DownloadButton.qml
)
target_sources(tavelo_app PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/player/video_surface.h ${CMAKE_CURRENT_LIST_DIR}/player/video_surface.cpp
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
