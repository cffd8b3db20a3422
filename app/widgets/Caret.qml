import QtQuick

// The text cursor of a text field: it blinks while the user works in the field
// and stays lit, still, once ten seconds have gone without typing or moving it,
// so that a window left with a focused field draws no frame.
// Use as `cursorDelegate: Caret {}`.
Rectangle {
    id: caret
    readonly property Item field: parent
    readonly property int blinkForMs: 10000

    width: 2
    color: field && field.color !== undefined ? field.color : "white"
    visible: field !== null && field.activeFocus && !field.readOnly && field.selectionStart === field.selectionEnd

    property bool lit: true
    property bool awake: true
    opacity: lit ? 1 : 0

    // The field's focus, text or cursor changed: lit, and blinking again for a while.
    function wake() {
        lit = true
        awake = true
        blinkWindow.restart()
    }
    Connections {
        target: caret.field
        function onCursorPositionChanged() { caret.wake() }
        function onTextChanged() { caret.wake() }
        function onActiveFocusChanged() { caret.wake() }
    }
    Component.onCompleted: wake()

    Timer {
        interval: Math.max(250, Qt.styleHints.cursorFlashTime / 2)
        repeat: true
        running: caret.visible && caret.awake
        onTriggered: caret.lit = !caret.lit
    }
    Timer {
        id: blinkWindow
        interval: caret.blinkForMs
        onTriggered: { caret.awake = false; caret.lit = true }
    }
}
