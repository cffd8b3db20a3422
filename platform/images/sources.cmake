# The network image cache: a QML network access manager factory over a disk cache.
target_link_libraries(tavelo_platform PUBLIC Qt6::Qml)
target_sources(tavelo_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/network_image_cache.h
  ${CMAKE_CURRENT_LIST_DIR}/network_image_cache.cpp
)
