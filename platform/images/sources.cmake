# The network image cache (a QML network access manager factory over a disk
# cache), the network picture provider with its decoded pictures in memory,
# and clearing them all.
target_link_libraries(tavelo_platform PUBLIC Qt6::Qml Qt6::Quick)
target_sources(tavelo_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/network_image_cache.h
  ${CMAKE_CURRENT_LIST_DIR}/network_image_cache.cpp
  ${CMAKE_CURRENT_LIST_DIR}/network_image_provider.h
  ${CMAKE_CURRENT_LIST_DIR}/network_image_provider.cpp
  ${CMAKE_CURRENT_LIST_DIR}/image_caches.h
  ${CMAKE_CURRENT_LIST_DIR}/image_caches.cpp
)
# The QML singleton that installs the provider belongs to the application's QML module.
if(TARGET tavelo_app)
  target_sources(tavelo_app PRIVATE ${CMAKE_CURRENT_LIST_DIR}/network_images.h ${CMAKE_CURRENT_LIST_DIR}/network_images.cpp)
  target_include_directories(tavelo_app PRIVATE ${CMAKE_CURRENT_LIST_DIR})
endif()
