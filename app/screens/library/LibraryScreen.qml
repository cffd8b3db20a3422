import QtQuick
import QtQuick.Controls
import Tavelo

// "Thư viện": the watch history and the watch-later list, each in its own tab.
FocusScope {
    id: page
    objectName: "libraryScreen"
    property string title: "Thư viện"
    // 1 opens "Xem sau" (the route "/library/later"), 0 "Lịch sử".
    property int initialTab: 0

    // The shown tab holds the keyboard focus (for Delete), outside focus traversal.
    activeFocusOnTab: false
    Component.onCompleted: forceActiveFocus()
    StackView.onActivated: forceActiveFocus()

    Rectangle { anchors.fill: parent; color: AppTheme.pageBackground }

    readonly property bool wide: width >= AppTheme.desktopBreakpoint

    Item {
        id: appBar
        height: 56
        anchors { left: parent.left; right: parent.right; top: parent.top }
        Text {
            id: back
            anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
            text: Icons.arrowBack
            font.family: AppTheme.iconFont
            font.pixelSize: 24
            color: "white"
            MouseArea { anchors.fill: parent; anchors.margins: -8; cursorShape: Qt.PointingHandCursor; onClicked: Navigator.maybePop() }
        }
        Text {
            anchors { left: back.right; leftMargin: 16; verticalCenter: parent.verticalCenter }
            text: page.title
            color: "white"
            font.pixelSize: page.wide ? 20 : 18
            font.weight: Font.DemiBold
        }
    }

    TabBar {
        id: tabs
        objectName: "libraryTabs"
        anchors { left: parent.left; right: parent.right; top: appBar.bottom }
        currentIndex: page.initialTab === 1 ? 1 : 0
        focusPolicy: Qt.NoFocus
        background: Rectangle {
            color: AppTheme.pageBackground
            Rectangle { anchors { left: parent.left; right: parent.right; bottom: parent.bottom } height: 1; color: Qt.rgba(1, 1, 1, 0.08) }
        }
        Repeater {
            model: ["Lịch sử", "Xem sau"]
            TabButton {
                required property string modelData
                required property int index
                objectName: "tabButton" + index
                focusPolicy: Qt.NoFocus
                contentItem: Text {
                    text: modelData
                    horizontalAlignment: Text.AlignHCenter
                    color: tabs.currentIndex === index ? AppTheme.accent : AppTheme.hint
                    font.pixelSize: 15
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

    Item {
        anchors { left: parent.left; right: parent.right; top: tabs.bottom; bottom: parent.bottom }

        // Each tab is built (and loads its list) the first time it is shown.
        Loader {
            id: historyTab
            objectName: "historyTab"
            anchors.fill: parent
            visible: tabs.currentIndex === 0
            // Built when first shown, then kept (a binding: Qt 6.4's compiled
            // handlers that assign an unqualified property misbehave).
            active: visible || status !== Loader.Null
            focus: visible
            sourceComponent: HistoryTab { wide: page.wide }
        }
        Loader {
            id: laterTab
            objectName: "watchLaterTab"
            anchors.fill: parent
            visible: tabs.currentIndex === 1
            active: visible || status !== Loader.Null
            focus: visible
            sourceComponent: WatchLaterTab { wide: page.wide }
        }
    }
}
