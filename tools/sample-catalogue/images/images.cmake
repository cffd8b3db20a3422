# Artwork drawn at build time by a small Qt program (cached between builds).
add_executable(tavelo-sample-images ${CMAKE_CURRENT_SOURCE_DIR}/images/make_images.cpp)
target_link_libraries(tavelo-sample-images PRIVATE tavelo_sample_content Qt6::Gui tavelo_warnings)

set(TAVELO_SAMPLE_IMAGES_STAMP ${CMAKE_CURRENT_BINARY_DIR}/images.stamp)
add_custom_command(
  OUTPUT ${TAVELO_SAMPLE_IMAGES_STAMP}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
          $<TARGET_FILE:tavelo-sample-images> ${TAVELO_SAMPLE_IMAGES_DIR} ${TAVELO_SAMPLE_IMAGES_STAMP}
          ${CMAKE_CURRENT_SOURCE_DIR}/images/make_images.cpp
  DEPENDS tavelo-sample-images ${CMAKE_CURRENT_SOURCE_DIR}/images/make_images.cpp
  COMMENT "Sample catalogue images (cached)"
  VERBATIM)
add_custom_target(tavelo_sample_images DEPENDS ${TAVELO_SAMPLE_IMAGES_STAMP})
add_dependencies(tavelo_sample tavelo_sample_images)
