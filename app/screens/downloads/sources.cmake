# The downloads screen, and the pull-to-refresh that it shares with the library.
qt_target_qml_sources(tavelo_app
  QML_FILES
    screens/downloads/DownloadScreen.qml
    screens/downloads/DownloadTaskRow.qml
    screens/downloads/StorageCard.qml
    widgets/PullRefresh.qml
)
target_sources(tavelo_app PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/download_task_list_model.h ${CMAKE_CURRENT_LIST_DIR}/download_task_list_model.cpp
  ${CMAKE_CURRENT_LIST_DIR}/download_screen_model.h ${CMAKE_CURRENT_LIST_DIR}/download_screen_model.cpp
)
target_include_directories(tavelo_app PRIVATE ${CMAKE_CURRENT_LIST_DIR})
