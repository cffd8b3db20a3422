import QtQuick
import QtQuick.Controls
import Tavelo

// A button of the desktop controls that opens a menu of tracks ({id, label,
// current} items, the current one checked) and reports the one chosen.
Item {
    id: root
    property string glyph
    property string tip
    property var items: []
    readonly property alias menu: menu
    signal chosen(int id)

    width: 40
    height: 40
    Text {
        anchors.centerIn: parent
        text: root.glyph
        font.family: AppTheme.iconFont
        font.pixelSize: 24
        color: "white"
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: menu.open()
    }
    ToolTip.visible: area.containsMouse && !menu.visible
    ToolTip.text: root.tip
    ToolTip.delay: 500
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
