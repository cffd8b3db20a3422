tavelo_add_test(test_ad_views SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_ad_views.cpp
  ${CMAKE_SOURCE_DIR}/tests/widgets/player/scripted_video_controller.h
  LIBS tavelo_app tavelo_sample TIMEOUT 120)
target_include_directories(test_ad_views PRIVATE ${CMAKE_SOURCE_DIR}/app/widgets/ads)
tavelo_add_test(test_poster_ad_overlay SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_poster_ad_overlay.cpp
  LIBS tavelo_app tavelo_appplugin tavelo_sample GUI TIMEOUT 60)
target_include_directories(test_poster_ad_overlay PRIVATE ${CMAKE_SOURCE_DIR}/app/widgets/ads)
