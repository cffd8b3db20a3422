# Media made by ffmpeg at build time (cached between builds by the script's hash).
set(TAVELO_SAMPLE_MEDIA_STAMP ${CMAKE_CURRENT_BINARY_DIR}/media.stamp)
add_custom_command(
  OUTPUT ${TAVELO_SAMPLE_MEDIA_STAMP}
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/media/make-media.sh ${TAVELO_SAMPLE_MEDIA_DIR} ${TAVELO_SAMPLE_MEDIA_STAMP}
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/media/make-media.sh
  COMMENT "Sample catalogue media (ffmpeg, cached)"
  VERBATIM)
add_custom_target(tavelo_sample_media DEPENDS ${TAVELO_SAMPLE_MEDIA_STAMP})
add_dependencies(tavelo_sample tavelo_sample_media)
