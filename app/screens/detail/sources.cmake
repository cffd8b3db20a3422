# The video detail screen: its view model, the values it shows and its rules.
target_sources(tavelo_app PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/detail_items.h
  ${CMAKE_CURRENT_LIST_DIR}/detail_rules.h ${CMAKE_CURRENT_LIST_DIR}/detail_rules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/video_detail_model.h ${CMAKE_CURRENT_LIST_DIR}/video_detail_model.cpp
)
target_include_directories(tavelo_app PRIVATE ${CMAKE_CURRENT_LIST_DIR})
qt_target_qml_sources(tavelo_app
  QML_FILES
    screens/detail/VideoDetailScreen.qml
    screens/detail/DetailChipView.qml
    screens/detail/CenteredFlow.qml
    screens/detail/WavingFlag.qml
    screens/detail/ServerCard.qml
    screens/detail/CastRow.qml
    screens/detail/RelatedRow.qml
)
# The flags' fade (compiled to .qsb at build time: qrc:/shaders/flag_fade.frag.qsb).
qt_add_shaders(tavelo_app tavelo_detail_shaders
  PREFIX /
  BASE ${CMAKE_CURRENT_LIST_DIR}
  FILES ${CMAKE_CURRENT_LIST_DIR}/shaders/flag_fade.frag
)
include(${CMAKE_CURRENT_LIST_DIR}/flags.cmake)
