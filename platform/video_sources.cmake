# Platform layers of the download engine and playback: connectivity monitor,
# drive figures, and the libmpv video controller.
target_sources(tavelo_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/connectivity/connectivity_monitor.h
  ${CMAKE_CURRENT_LIST_DIR}/connectivity/connectivity_monitor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/storage/drive_figures.h
  ${CMAKE_CURRENT_LIST_DIR}/storage/drive_figures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/storage/download_platform.h
  ${CMAKE_CURRENT_LIST_DIR}/storage/download_platform.cpp
)
target_sources(tavelo_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/video/media_source.h
  ${CMAKE_CURRENT_LIST_DIR}/video/media_source.cpp
  ${CMAKE_CURRENT_LIST_DIR}/video/video_controller.h
  ${CMAKE_CURRENT_LIST_DIR}/video/video_controller.cpp
  ${CMAKE_CURRENT_LIST_DIR}/video/abstract_video_controller.h
  ${CMAKE_CURRENT_LIST_DIR}/video/abstract_video_controller.cpp
  ${CMAKE_CURRENT_LIST_DIR}/video/video_options.h
  ${CMAKE_CURRENT_LIST_DIR}/video/video_backend.h
  ${CMAKE_CURRENT_LIST_DIR}/video/video_backend.cpp
)
target_link_libraries(tavelo_platform PRIVATE PkgConfig::MPV)
