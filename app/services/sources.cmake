target_sources(tavelo_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/../data/dto/app_manifest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ad_service.cpp
  ${CMAKE_CURRENT_LIST_DIR}/analytics_service.cpp
  ${CMAKE_CURRENT_LIST_DIR}/manifest_presenter.h
  ${CMAKE_CURRENT_LIST_DIR}/manifest_service.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rich_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/update_installer.cpp
)
include(${CMAKE_CURRENT_LIST_DIR}/download_sources.cmake OPTIONAL)
