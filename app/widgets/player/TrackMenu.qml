import QtQuick
import QtQuick.Controls
import Tavelo

// A button of the desktop controls that opens a menu of tracks ({id, label,
// current} items, the current one checked) and reports the one chosen. Plain like
// the bar's other buttons: no hover highlight.
IconButton {
    id: root
    property var items: []
    readonly property alias menu: menu
    signal chosen(int id)

    width: 40
    height: 40
    glyphSize: 24
    hoverColor: "transparent"
    onClicked: menu.open()
    ToolTip.visible: hovered && tip.length > 0 && !menu.visible

    Menu {
        id: menu
        y: -height
        Repeater {
            model: root.items
            MenuItem {
                required property var modelData
                text: modelData.label
                checkable: true
                checked: modelData.current
                onTriggered: root.chosen(modelData.id)
            }
        }
    }
}
