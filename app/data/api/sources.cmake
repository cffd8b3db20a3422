# The catalogue HTTP client and its response cache.
target_sources(tavelo_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/api_error.cpp
  ${CMAKE_CURRENT_LIST_DIR}/json_body.cpp
  ${CMAKE_CURRENT_LIST_DIR}/request_url.cpp
  ${CMAKE_CURRENT_LIST_DIR}/response_cache.cpp
  ${CMAKE_CURRENT_LIST_DIR}/http_exchange.cpp
  ${CMAKE_CURRENT_LIST_DIR}/site_api_service.cpp
)
