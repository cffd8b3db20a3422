import QtQuick
import QtQuick.Controls
import Tavelo

// A menu of choices on the theme's dark surface: `items` are {label, current}
// objects (more fields pass through to `chosen`); each label is plain text and
// the current choice is checked in the accent. It takes the keyboard while open
// (Up and Down move, Enter chooses, Escape closes) and gives it back on close.
Menu {
    id: menu
    property var items: []
    signal chosen(var item)

    // Where the keyboard goes once the menu closes.
    property Item returnFocus: null
    // Opens the menu; the keyboard comes back to `opener` when it had it, else to `fallback`.
    function openFrom(opener, fallback) {
        returnFocus = opener && opener.activeFocus ? opener : fallback
        open()
    }
    onClosed: if (returnFocus) returnFocus.forceActiveFocus()

    padding: AppTheme.spaceXs
    background: Rectangle {
        implicitWidth: 160
        color: AppTheme.dialogSurface
        radius: AppTheme.radiusSm
        border.color: AppTheme.raisedSurface
    }

    Repeater {
        model: menu.items
        MenuItem {
            id: choice
            required property var modelData
            required property int index
            objectName: menu.objectName + "Item" + index
            text: modelData.label
            checkable: true
            checked: modelData.current
            Accessible.name: text
            onTriggered: menu.chosen(modelData)
            implicitHeight: 36
            leftPadding: AppTheme.spaceMd
            rightPadding: AppTheme.spaceXl
            spacing: AppTheme.spaceMd
            indicator: AppText {
                x: choice.leftPadding
                anchors.verticalCenter: parent.verticalCenter
                width: AppTheme.fontTitleLarge
                text: choice.checked ? Icons.check : ""
                font.family: AppTheme.iconFont
                font.pixelSize: AppTheme.fontTitle
                color: AppTheme.accent
            }
            contentItem: AppText {
                objectName: choice.objectName + "Label"
                leftPadding: AppTheme.fontTitleLarge + choice.spacing
                text: choice.text
                textFormat: Text.PlainText
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                color: choice.checked ? AppTheme.accent : "white"
                font.pixelSize: AppTheme.fontLabel
                font.weight: choice.checked ? Font.DemiBold : Font.Normal
                Accessible.ignored: true
            }
            background: Rectangle {
                implicitWidth: 160
                radius: AppTheme.radiusXs
                color: choice.highlighted ? AppTheme.raisedSurface : "transparent"
            }
        }
    }
}
