# Platform layers over what the host provides. Window, screen and URL layers need Qt Gui.
target_link_libraries(tavelo_platform PUBLIC Qt6::Gui)
target_sources(tavelo_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/plugin_registry.cpp ${CMAKE_CURRENT_LIST_DIR}/plugin_registry.h
  ${CMAKE_CURRENT_LIST_DIR}/cloud_sdk.cpp ${CMAKE_CURRENT_LIST_DIR}/cloud_sdk.h
  ${CMAKE_CURRENT_LIST_DIR}/window_manager.cpp ${CMAKE_CURRENT_LIST_DIR}/window_manager.h
  ${CMAKE_CURRENT_LIST_DIR}/screen_info.cpp ${CMAKE_CURRENT_LIST_DIR}/screen_info.h
  ${CMAKE_CURRENT_LIST_DIR}/url_launcher.cpp ${CMAKE_CURRENT_LIST_DIR}/url_launcher.h
)

# On X11 the title bar's dark variant is a window property set through xcb.
pkg_check_modules(TAVELO_XCB IMPORTED_TARGET xcb)
if(TAVELO_XCB_FOUND)
  target_link_libraries(tavelo_platform PRIVATE PkgConfig::TAVELO_XCB)
  target_compile_definitions(tavelo_platform PRIVATE TAVELO_HAS_XCB=1)
endif()

# The wake lock: the screen saver inhibit over D-Bus on Linux (Windows asks its
# thread's execution state and needs nothing more).
target_sources(tavelo_platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/wake_lock.cpp ${CMAKE_CURRENT_LIST_DIR}/wake_lock.h)
if(UNIX AND NOT APPLE)
  find_package(Qt6 6.4 REQUIRED COMPONENTS DBus)
  # Public: the desktop layer's headers (MPRIS, notifications) name QtDBus types.
  target_link_libraries(tavelo_platform PUBLIC Qt6::DBus)
  target_compile_definitions(tavelo_platform PUBLIC TAVELO_HAS_DBUS=1)
endif()

include(${CMAKE_CURRENT_LIST_DIR}/desktop/sources.cmake)
