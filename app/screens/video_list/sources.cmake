# The video list screen, with the paged poster grid, the chip row and the filter options it shares with other screens.
target_sources(tavelo_app PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/video_list_model.h ${CMAKE_CURRENT_LIST_DIR}/video_list_model.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../../widgets/video_grid_rules.h ${CMAKE_CURRENT_LIST_DIR}/../../widgets/video_grid_rules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../../widgets/video_page_list.h ${CMAKE_CURRENT_LIST_DIR}/../../widgets/video_page_list.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../../widgets/page_loader.h ${CMAKE_CURRENT_LIST_DIR}/../../widgets/page_loader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../../widgets/filter_options.h ${CMAKE_CURRENT_LIST_DIR}/../../widgets/filter_options.cpp
)
target_include_directories(tavelo_app PRIVATE ${CMAKE_CURRENT_LIST_DIR})
qt_target_qml_sources(tavelo_app QML_FILES
  screens/video_list/VideoListScreen.qml screens/video_list/FilterPanel.qml screens/video_list/WideVideoCard.qml
  widgets/FilterChip.qml widgets/FadingChipRow.qml widgets/PagedVideoGrid.qml
)
