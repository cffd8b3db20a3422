import QtQuick
import QtQuick.Controls
import Tavelo

// The home page of the root: the five tab screens, kept alive, and the floating
// navigation bar with the tabs and the actions.
Rectangle {
    id: shell
    color: AppTheme.pageBackground

    readonly property MainShellModel model: MainShellModel { id: shellModel }
    readonly property int bottomInset: shellModel.bottomInset(0)

    readonly property var tabIcons: [
        { selected: Icons.homeFilled, unselected: Icons.home },
        { selected: Icons.star, unselected: Icons.starBorder },
        { selected: Icons.explore, unselected: Icons.explore },
        { selected: Icons.playCircle, unselected: Icons.playCircleOutline },
        { selected: Icons.event, unselected: Icons.eventNote }
    ]
    readonly property var actionIcons: [Icons.search, Icons.history, Icons.watchLater, Icons.download, Icons.settings]

    // Whether the tabs not shown may be built: the first tab has settled (or a
    // while has passed), and no page transition is running, so that building
    // never stretches a transition nor drops the clicks the navigator ignores
    // during one. Under a page they build too, between transitions.
    property bool backgroundTabs: false
    readonly property bool mayBuildInBackground: backgroundTabs && StackView.view !== null && !StackView.view.busy
    readonly property var firstTab: tabs.count > 0 && tabs.itemAt(0) ? tabs.itemAt(0).item : null
    readonly property bool firstTabSettled: !firstTab || firstTab.settled === undefined || firstTab.settled
    onFirstTabSettledChanged: if (firstTabSettled) backgroundTabs = true
    function tabBuilt(index) {
        const tab = index >= 0 ? tabs.itemAt(index) : null
        return index < 0 || (tab !== null && (tab.status === Loader.Ready || tab.status === Loader.Error))
    }
    Timer {
        interval: 3000
        running: !shell.backgroundTabs
        onTriggered: shell.backgroundTabs = true
    }

    // Keys of the shell while it is on top: Ctrl+F and "/" open search (a text
    // field takes "/" as a character first); a refresh goes to the tab shown.
    readonly property bool onTop: StackView.status === StackView.Active
    Shortcut {
        sequences: [StandardKey.Find, "/"]
        context: Qt.WindowShortcut
        enabled: shell.onTop
        onActivated: shellModel.runAction(0)
    }
    function refresh() {
        const tab = tabs.itemAt(shellModel.currentTab)
        if (tab && tab.item && typeof tab.item.refresh === "function")
            tab.item.refresh()
    }

    Item {
        id: body
        objectName: "shellBody"
        anchors { fill: parent; bottomMargin: shellModel.bodyBottomGap }

        Repeater {
            id: tabs
            model: shellModel.tabs
            Loader {
                required property int index
                objectName: "tab" + index
                anchors.fill: parent
                readonly property bool current: index === shellModel.currentTab
                visible: current
                focus: visible
                // The first tab is built at once; the others build in the
                // background once it has shown its first content (or after a
                // while), so that neither its first frame nor its first titles
                // wait for them, and one after another, so that no frame carries
                // several tabs' first layouts. A tab opened before that builds at
                // once. A tab once built stays, with its state, until the shell goes;
                // one still building in the background when a page transition starts
                // is dropped and built again after it.
                property bool built: false
                asynchronous: !current
                active: built || current || (shell.mayBuildInBackground && shell.tabBuilt(index - 1))
                onStatusChanged: if (status === Loader.Ready) built = true
                Component.onCompleted: setSource(shellModel.tabComponent(index), shellModel.tabProperties(index))
            }
        }
    }

    // Content scrolls visibly under the bar.
    Rectangle {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: shellModel.fadeHeight + shell.bottomInset
        gradient: Gradient {
            GradientStop { position: 0.0; color: Qt.rgba(AppTheme.pageBackground.r, AppTheme.pageBackground.g, AppTheme.pageBackground.b, 0) }
            GradientStop { position: 0.5; color: Qt.rgba(AppTheme.pageBackground.r, AppTheme.pageBackground.g, AppTheme.pageBackground.b, 0.72) }
            GradientStop { position: 1.0; color: AppTheme.pageBackground }
        }
    }

    Rectangle {
        id: bar
        objectName: "navBar"
        width: shellModel.barWidth(shell.width)
        height: 64
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: shell.bottomInset }
        radius: 22
        color: AppTheme.surface
        border.color: Qt.rgba(1, 1, 1, 0.06)

        Row {
            id: items
            anchors.fill: parent
            anchors.margins: AppTheme.spaceXs
            readonly property real itemWidth: (width - divider.width) / 10

            Repeater {
                model: shellModel.tabs
                NavBarItem {
                    required property int index
                    required property var modelData
                    objectName: "tabItem" + index
                    width: items.itemWidth; height: items.height
                    tab: true
                    selected: index === shellModel.currentTab
                    icon: selected ? shell.tabIcons[index].selected : shell.tabIcons[index].unselected
                    label: modelData.label
                    color: selected ? AppTheme.accent : AppTheme.hint
                    bold: selected
                    onClicked: shellModel._onTabTap(index)
                }
            }

            Rectangle {
                id: divider
                width: 1; height: parent.height * 0.5
                anchors.verticalCenter: parent.verticalCenter
                color: Qt.rgba(1, 1, 1, 0.12)
            }

            Repeater {
                model: shellModel.actions
                NavBarItem {
                    required property int index
                    required property var modelData
                    objectName: "actionItem" + index
                    width: items.itemWidth; height: items.height
                    readonly property bool downloads: index === 3
                    icon: downloads && shellModel.activeDownloads ? Icons.downloading : shell.actionIcons[index]
                    color: downloads && shellModel.activeDownloads ? AppTheme.downloadActive : AppTheme.hint
                    label: modelData.label
                    onClicked: shellModel.runAction(index)
                }
            }
        }
    }
}
