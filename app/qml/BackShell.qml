import QtQuick
import Tavelo

// Wraps the navigator: unhandled back keys bubble up to here, and the mouse's
// back button goes back wherever the pointer is. Other pointer events pass through.
FocusScope {
    id: shell
    default property alias content: holder.data
    focus: true
    activeFocusOnTab: false

    Keys.onPressed: (event) => {
        event.accepted = DesktopBackShell.handleKey(event.key, event.modifiers, event.isAutoRepeat, shell)
    }

    Item {
        id: holder
        anchors.fill: parent
    }

    MouseArea {
        anchors.fill: parent
        z: 1000
        acceptedButtons: Qt.BackButton
        onPressed: (mouse) => { mouse.accepted = DesktopBackShell.handlePointerDown(mouse.buttons, shell) }
    }
}
