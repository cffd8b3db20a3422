import QtQuick
import QtQuick.Controls
import Tavelo

// A button of the desktop controls that opens a menu of tracks ({id, label,
// current} items, the current one checked) and reports the one chosen. Plain like
// the bar's other buttons: no hover highlight.
IconButton {
    id: root
    property var items: []
    // Where the keyboard goes when the menu closes, unless it was on this button.
    property Item focusAfter: null
    readonly property alias menu: menu
    signal chosen(int id)

    width: 40
    height: 40
    glyphSize: AppTheme.fontHeadlineLarge
    hoverColor: "transparent"
    onClicked: menu.openFrom(root, focusAfter)
    ToolTip.visible: hovered && tip.length > 0 && !menu.visible

    ChoiceMenu {
        id: menu
        objectName: root.objectName + "Popup"
        y: -height
        items: root.items
        onChosen: (item) => root.chosen(item.id)
    }
}
