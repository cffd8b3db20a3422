# The HLS download engine and its playlist, HTTP (libcurl) and folder helpers.
# libcurl's headers only: the library is opened on the first download (hls/curl_library.cpp).
pkg_check_modules(LIBCURL REQUIRED IMPORTED_TARGET GLOBAL libcurl)
target_include_directories(tavelo_core PRIVATE $<TARGET_PROPERTY:PkgConfig::LIBCURL,INTERFACE_INCLUDE_DIRECTORIES>)
target_sources(tavelo_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/download_service.h
  ${CMAKE_CURRENT_LIST_DIR}/download_service.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hls/ca_bundle.h
  ${CMAKE_CURRENT_LIST_DIR}/hls/ca_bundle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hls/cancellation_handle.h
  ${CMAKE_CURRENT_LIST_DIR}/hls/connectivity_source.h
  ${CMAKE_CURRENT_LIST_DIR}/hls/curl_library.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hls/curl_multi.h
  ${CMAKE_CURRENT_LIST_DIR}/hls/curl_multi.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hls/curl_transfer.h
  ${CMAKE_CURRENT_LIST_DIR}/hls/curl_transfer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hls/download_error.h
  ${CMAKE_CURRENT_LIST_DIR}/hls/download_http_client.h
  ${CMAKE_CURRENT_LIST_DIR}/hls/download_http_client.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hls/drive_space.h
  ${CMAKE_CURRENT_LIST_DIR}/hls/playlist.h
  ${CMAKE_CURRENT_LIST_DIR}/hls/playlist.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hls/task_folder.h
  ${CMAKE_CURRENT_LIST_DIR}/hls/task_folder.cpp
)
