# The manifest dialogs: presenter (C++) and their QML.
qt_target_qml_sources(tavelo_app
  QML_FILES
    widgets/manifest_dialogs/ManifestDialogHost.qml
    widgets/manifest_dialogs/ManifestDialogFrame.qml
)
target_sources(tavelo_app PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/manifest_dialog_presenter.h
  ${CMAKE_CURRENT_LIST_DIR}/manifest_dialog_presenter.cpp
)
target_include_directories(tavelo_app PRIVATE ${CMAKE_CURRENT_LIST_DIR})
