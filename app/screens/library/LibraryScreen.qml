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

    // F5 / Ctrl+R: the tab shown.
    function refresh() {
        const tab = tabs.currentIndex === 0 ? historyTab : laterTab
        if (tab.item)
            tab.item.refresh()
    }

    readonly property bool wide: width >= AppTheme.desktopBreakpoint

    AppBar {
        id: appBar
        title: page.title
        titleSize: page.wide ? AppTheme.fontTitleLarge : AppTheme.fontTitle
    }

    TabStrip {
        id: tabs
        objectName: "libraryTabs"
        anchors { left: parent.left; right: parent.right; top: appBar.bottom }
        currentIndex: page.initialTab === 1 ? 1 : 0
        labels: ["Lịch sử", "Xem sau"]
        buttonName: "tabButton"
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
