# The library: watch history and watch-later tabs.
qt_target_qml_sources(tavelo_app
  QML_FILES
    screens/library/LibraryScreen.qml
    screens/library/LibraryTabFrame.qml
    screens/library/HoverVeil.qml
    screens/library/LibraryList.qml
    screens/library/LibraryGrid.qml
    screens/library/LibraryCard.qml
    screens/library/HistoryTab.qml
    screens/library/WatchLaterTab.qml
)
target_sources(tavelo_app PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/library_tab_model.h ${CMAKE_CURRENT_LIST_DIR}/library_tab_model.cpp
)
target_include_directories(tavelo_app PRIVATE ${CMAKE_CURRENT_LIST_DIR})
