# The settings screens: the main one (shell action) and the compact one ("/settings").
qt_target_qml_sources(tavelo_app
  QML_FILES
    screens/settings/SettingsScreen.qml
    screens/settings/CompactSettingsScreen.qml
    screens/settings/SettingsTile.qml
    screens/settings/SettingsSectionHeader.qml
    screens/settings/SettingsAppBar.qml
)
target_sources(tavelo_app PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/settings_model.h ${CMAKE_CURRENT_LIST_DIR}/settings_model.cpp
  ${CMAKE_CURRENT_LIST_DIR}/compact_settings_model.h ${CMAKE_CURRENT_LIST_DIR}/compact_settings_model.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settings_rich_text.h ${CMAKE_CURRENT_LIST_DIR}/settings_rich_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/screen_manifest_presenter.h
)
target_include_directories(tavelo_app PRIVATE ${CMAKE_CURRENT_LIST_DIR})
