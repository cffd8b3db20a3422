# The HLS download engine and its playlist, HTTP and folder helpers.
target_sources(tavelo_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/download_service.h
  ${CMAKE_CURRENT_LIST_DIR}/download_service.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hls/cancellation_handle.h
  ${CMAKE_CURRENT_LIST_DIR}/hls/connectivity_source.h
  ${CMAKE_CURRENT_LIST_DIR}/hls/download_error.h
  ${CMAKE_CURRENT_LIST_DIR}/hls/download_http_client.h
  ${CMAKE_CURRENT_LIST_DIR}/hls/download_http_client.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hls/drive_space.h
  ${CMAKE_CURRENT_LIST_DIR}/hls/http_connection_pool.h
  ${CMAKE_CURRENT_LIST_DIR}/hls/http_connection_pool.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hls/http_get.h
  ${CMAKE_CURRENT_LIST_DIR}/hls/http_get.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hls/http_response_parser.h
  ${CMAKE_CURRENT_LIST_DIR}/hls/http_response_parser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hls/playlist.h
  ${CMAKE_CURRENT_LIST_DIR}/hls/playlist.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hls/task_folder.h
  ${CMAKE_CURRENT_LIST_DIR}/hls/task_folder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hls/transfer_watch.h
  ${CMAKE_CURRENT_LIST_DIR}/hls/transfer_watch.cpp
)
