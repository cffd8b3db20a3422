import QtQuick
import QtQuick.Controls
import QtQuick.Window
import Tavelo

// "Short Drama": six orderings of the short vertical dramas and an endless
// grid of their posters; a card opens the short player on that title.
Rectangle {
    id: page
    objectName: "shortDramaScreen"
    color: AppTheme.pageBackground

    ShortDramaModel { id: vm; objectName: "shortDramaModel" }
    // F5 / Ctrl+R: what the pull does.
    function refresh() { vm.load() }

    Connections {
        target: vm
        function onReloaded() { grid.contentY = grid.originY - grid.topMargin }
    }

    Item {
        id: titleBar
        width: parent.width
        height: 56
        AppText {
            anchors.centerIn: parent
            text: "Short Drama"
            color: "white"
            font.pixelSize: AppTheme.fontTitleLarge
            font.weight: Font.Bold
        }
    }

    ListView {
        id: filterBar
        objectName: "filterBar"
        anchors { left: parent.left; right: parent.right; top: titleBar.bottom; leftMargin: AppTheme.spaceXl; rightMargin: AppTheme.spaceXl }
        height: 44
        orientation: ListView.Horizontal
        spacing: AppTheme.spaceMd
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: vm.filterLabels
        activeFocusOnTab: count > 0
        delegate: FocusCard {
            id: chip
            required property string modelData
            required property int index
            readonly property bool selected: vm.selectedFilter === index
            spokenName: modelData
            checkable: true
            checked: selected
            onActivated: vm.selectFilter(chip.index)
            objectName: "filterChip" + index
            y: 4
            height: 36
            width: chipText.implicitWidth + 32
            Rectangle {
                anchors.fill: parent
                radius: AppTheme.radiusToast
                color: chip.selected ? AppTheme.accent : chipHover.hovered ? Qt.rgba(1, 1, 1, 0.1) : AppTheme.surface
                border.width: chip.selected ? 0 : 1
                border.color: Qt.rgba(1, 1, 1, 0.12)
            }
            AppText {
                id: chipText
                anchors.centerIn: parent
                text: chip.modelData
                color: chip.selected ? "white" : AppTheme.mutedText
                font.pixelSize: AppTheme.fontLabel
                font.weight: chip.selected ? Font.DemiBold : Font.Normal
            }
            HoverHandler { id: chipHover; cursorShape: Qt.PointingHandCursor }
            TapHandler { onTapped: chip.activated() }
        }
    }

    Item {
        id: body
        anchors { left: parent.left; right: parent.right; top: filterBar.bottom; bottom: parent.bottom }

        BusyIndicator {
            objectName: "shortSpinner"
            anchors.centerIn: parent
            running: vm.loading
            visible: running
        }

        // No titles, or the load failed: say which, with a retry; pulling down reloads too.
        Flickable {
            id: emptyFlick
            objectName: "shortEmpty"
            visible: !vm.loading && vm.titles.count === 0
            anchors.fill: parent
            contentHeight: height
            flickableDirection: Flickable.VerticalFlick
            boundsBehavior: Flickable.DragOverBounds
            ErrorState {
                anchors.centerIn: parent
                width: Math.min(parent.width - 48, 420)
                spacing: AppTheme.spaceXl
                textName: "shortEmptyText"
                // A failed load says so; only a real empty answer is "none yet".
                glyph: vm.failed ? Icons.errorOutline : Icons.movie
                glyphSize: AppTheme.glyphMax
                glyphColor: vm.failed ? AppTheme.error : AppTheme.hint
                glyphOpacity: vm.failed ? 1 : 0.6
                text: vm.failed ? "Không tải được Short Drama" : "Chưa có Short Drama"
                textColor: vm.failed ? "white" : AppTheme.mutedText
                retryIcon: Icons.refresh
                onRetry: vm.load()
            }
        }
        PullRefresh {
            anchors { top: parent.top; horizontalCenter: parent.horizontalCenter }
            flickable: emptyFlick
            onRefresh: vm.load()
        }

        GridView {
            id: grid
            objectName: "shortGrid"
            visible: !vm.loading && vm.titles.count > 0
            anchors.fill: parent
            readonly property real windowWidth: Window.window ? Window.window.width : width
            readonly property int columns: vm.columns(windowWidth)
            readonly property real cardWidth: (width - 24 - (columns - 1) * 8) / columns
            readonly property real cardHeight: cardWidth / 0.48
            leftMargin: AppTheme.spaceXl
            rightMargin: 12 - 8
            topMargin: AppTheme.spaceXl
            bottomMargin: AppTheme.spaceXl
            cellWidth: cardWidth + 8
            cellHeight: cardHeight + 8
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            cacheBuffer: cellHeight * 2
            reuseItems: true
            model: vm.titles
            activeFocusOnTab: count > 0
            ScrollBar.vertical: ScrollBar {}

            function check() {
                vm.nearEndCheck(contentY - originY + topMargin,
                                Math.max(0, contentHeight + topMargin + bottomMargin - height))
            }
            onContentYChanged: check()
            onContentHeightChanged: Qt.callLater(check)
            onHeightChanged: Qt.callLater(check)

            delegate: FocusScope {
                id: cell
                required property var video
                required property int index
                width: grid.cellWidth
                height: grid.cellHeight
                ShortDramaCard {
                    objectName: "shortCard" + cell.index
                    focus: true
                    width: grid.cardWidth
                    height: grid.cardHeight
                    video: cell.video
                    metaLine: vm.metaLine(cell.index)
                    onTapped: vm.openPlayer(cell.index)
                }
            }

            // While more titles exist: one more cell with a small spinner.
            footer: Item {
                width: grid.width - grid.leftMargin - grid.rightMargin
                height: vm.hasMore ? 56 : 0
                BusyIndicator {
                    objectName: "moreSpinner"
                    anchors.centerIn: parent
                    width: 32; height: 32
                    visible: vm.hasMore
                    running: vm.loadingMore && OnScreen.visible
                }
            }
        }
        PullRefresh {
            anchors { top: parent.top; horizontalCenter: parent.horizontalCenter }
            flickable: grid
            onRefresh: vm.load()
        }
    }
}
