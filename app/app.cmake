# tavelo_app: the application library (Qt Quick): start-up, root, shell, theme,
# widgets and every screen. QML files live beside their view models and form
# the QML module "Tavelo" (resources under qrc:/Tavelo/...).
qt_add_library(tavelo_app STATIC)
target_include_directories(tavelo_app PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
# The generated QML type registration includes each header by its file name.
target_include_directories(tavelo_app PRIVATE
  ${CMAKE_CURRENT_SOURCE_DIR}/navigation ${CMAKE_CURRENT_SOURCE_DIR}/startup ${CMAKE_CURRENT_SOURCE_DIR}/theme
  ${CMAKE_CURRENT_SOURCE_DIR}/widgets ${CMAKE_CURRENT_SOURCE_DIR}/screens/main_shell)
target_link_libraries(tavelo_app
  PUBLIC tavelo_core tavelo_platform Qt6::Gui Qt6::Qml Qt6::Quick Qt6::QuickControls2
  PRIVATE tavelo_warnings)

set_source_files_properties(theme/Icons.qml PROPERTIES QT_QML_SINGLETON_TYPE TRUE)

set(TAVELO_APP_QML
  qml/Main.qml
  qml/BackShell.qml
  theme/Icons.qml
  theme/ToastArea.qml
  theme/ToastCard.qml
  theme/FocusRing.qml
  screens/main_shell/MainShell.qml
  screens/main_shell/NavBarItem.qml
  screens/placeholder/PlaceholderScreen.qml
  widgets/FocusCard.qml
  widgets/VideoCard.qml
  widgets/PosterStack.qml
  widgets/PosterImage.qml
  widgets/NetworkImage.qml
  widgets/RoundedImage.qml
  widgets/SoftShadow.qml
  widgets/VideoCardHorizontal.qml
  widgets/SectionHeader.qml
  widgets/Chip.qml
  widgets/AppText.qml
  widgets/IconButton.qml
  widgets/PillButton.qml
  widgets/ErrorState.qml
  widgets/Heading.qml
  widgets/AppBar.qml
  widgets/DialogButton.qml
  widgets/TabStrip.qml
  widgets/SlantedPoster.qml
  widgets/ShimmerBlock.qml
  widgets/ShimmerVideoGrid.qml
  widgets/ShimmerHorizontalList.qml
  widgets/CardGallery.qml
)

set(TAVELO_APP_SOURCES
  navigation/desktop_back_shell.h navigation/desktop_back_shell.cpp
  navigation/modal_popups.h navigation/modal_popups.cpp
  navigation/navigator.h navigation/navigator.cpp
  navigation/page_route.h navigation/page_route.cpp
  navigation/route_table.h navigation/route_table.cpp
  navigation/routes.h navigation/routes.cpp
  navigation/screen_model.h
  navigation/screen_table.h navigation/screen_table.cpp
  navigation/swipe_navigation.h navigation/swipe_navigation.cpp
  startup/app_root.h startup/app_root.cpp
  startup/desktop_analytics_observer.h startup/desktop_analytics_observer.cpp
  startup/proxy_service.h startup/proxy_service.cpp
  startup/service_wiring.h startup/service_wiring.cpp
  startup/startup_sequence.h startup/startup_sequence.cpp
  theme/app_theme.h theme/app_theme.cpp
  theme/app_notify.h theme/app_notify.cpp
  widgets/card_rules.h widgets/card_rules.cpp
  widgets/keyboard_focus.h widgets/keyboard_focus.cpp
  widgets/card_gallery_model.h widgets/card_gallery_model.cpp
  widgets/video_card_data.h widgets/video_card_data.cpp
  widgets/view_count.h widgets/view_count.cpp
  screens/main_shell/main_shell_model.h screens/main_shell/main_shell_model.cpp
  screens/main_shell/download_indicator.h screens/main_shell/download_indicator.cpp
)

qt_add_qml_module(tavelo_app
  URI Tavelo
  VERSION 1.0
  RESOURCE_PREFIX /
  OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/Tavelo
  QML_FILES ${TAVELO_APP_QML}
  SOURCES ${TAVELO_APP_SOURCES}
)

# Small shaders for pictures and placeholders (compiled to .qsb at build time).
qt_add_shaders(tavelo_app tavelo_shaders
  PREFIX /
  BASE ${CMAKE_CURRENT_SOURCE_DIR}/widgets
  FILES widgets/shaders/rounded_image.frag widgets/shaders/shimmer.frag widgets/shaders/soft_shadow.frag
)

# The icon font travels inside the program so that no installed font is needed.
set(TAVELO_ICON_FONT /usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf)
set_source_files_properties(${TAVELO_ICON_FONT} PROPERTIES QT_RESOURCE_ALIAS fonts/MaterialIcons-Regular.ttf)
qt_add_resources(tavelo_app tavelo_fonts PREFIX / FILES ${TAVELO_ICON_FONT})

# Our own artwork: the logo (window icon, home screen).
set(TAVELO_LOGO ${CMAKE_SOURCE_DIR}/assets/images/app_logo.png)
set_source_files_properties(${TAVELO_LOGO} PROPERTIES QT_RESOURCE_ALIAS assets/images/app_logo.png)
qt_add_resources(tavelo_app tavelo_images PREFIX / FILES ${TAVELO_LOGO})

# Screens built by later work add their QML and sources here.
include(${CMAKE_CURRENT_LIST_DIR}/screens/sources.cmake OPTIONAL)

# Shared widgets built by later work.
include(${CMAKE_CURRENT_LIST_DIR}/widgets/manifest_dialogs/sources.cmake OPTIONAL)
include(${CMAKE_CURRENT_LIST_DIR}/widgets/player_sources.cmake OPTIONAL)
include(${CMAKE_CURRENT_LIST_DIR}/widgets/idle_sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/playback/player_sources.cmake)
