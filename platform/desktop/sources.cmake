# The desktop's media controls and notices. The media session and the media keys
# are the same on every system; MPRIS and the notifications speak D-Bus (Linux).
target_sources(tavelo_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/media_session.cpp ${CMAKE_CURRENT_LIST_DIR}/media_session.h
  ${CMAKE_CURRENT_LIST_DIR}/media_keys.cpp ${CMAKE_CURRENT_LIST_DIR}/media_keys.h
)
if(UNIX AND NOT APPLE)
  target_sources(tavelo_platform PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/desktop_bus.cpp ${CMAKE_CURRENT_LIST_DIR}/desktop_bus.h
    ${CMAKE_CURRENT_LIST_DIR}/mpris_service.cpp ${CMAKE_CURRENT_LIST_DIR}/mpris_service.h
    ${CMAKE_CURRENT_LIST_DIR}/download_notices.cpp ${CMAKE_CURRENT_LIST_DIR}/download_notices.h
  )
endif()
