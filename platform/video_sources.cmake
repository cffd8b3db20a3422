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
  ${CMAKE_CURRENT_LIST_DIR}/video/hls_renditions.h
  ${CMAKE_CURRENT_LIST_DIR}/video/hls_renditions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/video/media_source.h
  ${CMAKE_CURRENT_LIST_DIR}/video/media_source.cpp
  ${CMAKE_CURRENT_LIST_DIR}/video/mpv_library.h
  ${CMAKE_CURRENT_LIST_DIR}/video/mpv_library.cpp
  ${CMAKE_CURRENT_LIST_DIR}/video/video_controller.h
  ${CMAKE_CURRENT_LIST_DIR}/video/video_controller.cpp
  ${CMAKE_CURRENT_LIST_DIR}/video/abstract_video_controller.h
  ${CMAKE_CURRENT_LIST_DIR}/video/abstract_video_controller.cpp
  ${CMAKE_CURRENT_LIST_DIR}/video/signal_or_end.h
  ${CMAKE_CURRENT_LIST_DIR}/video/video_options.h
  ${CMAKE_CURRENT_LIST_DIR}/video/video_backend.h
  ${CMAKE_CURRENT_LIST_DIR}/video/video_backend.cpp
)
# libmpv is opened at run time (see mpv_library.h): only its headers are used here.
target_include_directories(tavelo_platform PUBLIC $<TARGET_PROPERTY:PkgConfig::MPV,INTERFACE_INCLUDE_DIRECTORIES>)
