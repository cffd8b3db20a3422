# What keeps a still window from drawing: OnScreen (whether an item can be seen
# now, which decides what animates) and the text cursor that stops blinking.
target_sources(tavelo_app PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/on_screen.h ${CMAKE_CURRENT_LIST_DIR}/on_screen.cpp
)
qt_target_qml_sources(tavelo_app
  QML_FILES
    widgets/Caret.qml
)
