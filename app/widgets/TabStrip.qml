import QtQuick
import QtQuick.Controls
import Tavelo

// A row of tabs named by `labels`: the current one in the accent colour, bold
// and underlined; the others in the hint colour. Each tab is named
// `buttonName` followed by its index.
TabBar {
    id: tabs
    property var labels: []
    property string buttonName: "tabButton"

    focusPolicy: Qt.NoFocus
    background: Rectangle {
        color: AppTheme.pageBackground
        Rectangle { anchors { left: parent.left; right: parent.right; bottom: parent.bottom } height: 1; color: Qt.rgba(1, 1, 1, 0.08) }
    }
    Repeater {
        model: tabs.labels
        TabButton {
            required property string modelData
            required property int index
            objectName: tabs.buttonName + index
            focusPolicy: Qt.NoFocus
            Accessible.name: modelData
            contentItem: AppText {
                text: modelData
                horizontalAlignment: Text.AlignHCenter
                color: tabs.currentIndex === index ? AppTheme.accent : AppTheme.hint
                font.pixelSize: AppTheme.fontBodyLarge
                font.weight: tabs.currentIndex === index ? Font.Bold : Font.Normal
            }
            background: Rectangle {
                color: "transparent"
                Rectangle {
                    anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                    height: 2
                    color: AppTheme.accent
                    visible: tabs.currentIndex === index
                }
            }
        }
    }
}
