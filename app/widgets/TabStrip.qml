import QtQuick
import QtQuick.Controls
import Tavelo

// A row of tabs named by `labels`: the current one in the accent colour, bold
// and underlined; the others in the hint colour. Each tab is named
// `buttonName` followed by its index. From the keyboard the strip is one stop
// of the Tab chain: Left and Right choose the tab, as a click does.
TabBar {
    id: tabs
    property var labels: []
    property string buttonName: "tabButton"

    focusPolicy: Qt.TabFocus
    Accessible.role: Accessible.PageTabList
    Keys.onLeftPressed: (event) => { if (currentIndex > 0) { currentIndex = currentIndex - 1; event.accepted = true } else event.accepted = false }
    Keys.onRightPressed: (event) => { if (currentIndex < count - 1) { currentIndex = currentIndex + 1; event.accepted = true } else event.accepted = false }

    background: Rectangle {
        color: AppTheme.pageBackground
        Rectangle { anchors { left: parent.left; right: parent.right; bottom: parent.bottom } height: 1; color: Qt.rgba(1, 1, 1, 0.08) }
    }
    Repeater {
        model: tabs.labels
        TabButton {
            id: tabButton
            required property string modelData
            required property int index
            objectName: tabs.buttonName + index
            focusPolicy: Qt.NoFocus
            Accessible.name: modelData
            Accessible.role: Accessible.PageTab
            contentItem: AppText {
                text: modelData
                Accessible.ignored: true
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
                // The chosen tab carries the indicator while the strip has the focus.
                FocusRing {
                    target: parent
                    gap: -AppTheme.focusRingGap
                    visible: tabs.activeFocus && KeyboardFocus.visible && tabs.currentIndex === tabButton.index
                }
            }
        }
    }
}
