# The person page: its view model and view.
target_sources(tavelo_app PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/person_model.h ${CMAKE_CURRENT_LIST_DIR}/person_model.cpp
)
target_include_directories(tavelo_app PRIVATE ${CMAKE_CURRENT_LIST_DIR})
qt_target_qml_sources(tavelo_app QML_FILES screens/person/PersonDetailScreen.qml)
