import QtQuick
import QtQuick.Controls
import Tavelo

// The episode panel: the server's name, the auto-advance switch, and the grid
// whose first two cells are the order toggle and the filter. From the keyboard
// the grid is one stop of the Tab chain: it starts on the playing episode, the
// arrows move between cells (the view follows), Enter or Space acts as a click.
Rectangle {
    id: panel
    property PlayerScreenModel playerModel
    readonly property alias grid: grid
    readonly property bool gridHasFocus: grid.activeFocus
    signal filterRequested()
    // Tab or Shift+Tab on the panel's controls, before the focus moves on.
    signal tabPressed(var event)
    color: AppTheme.pageBackground

    // Scrolls the grid so the current episode's row shows. Asked before the
    // grid is laid out, the scroll waits until it has its size and its rows.
    property bool scrollPending: false
    function scrollToActive() {
        scrollPending = true
        if (grid.width <= 0 || grid.height <= 0 || grid.count === 0 || grid.contentHeight <= 0)
            return
        scrollPending = false
        const maxExtent = Math.max(0, grid.contentHeight - grid.height)
        const target = playerModel.activeScrollOffset(grid.columns, grid.cellHeight, maxExtent)
        if (target < 0)
            return
        scroll.to = target
        scroll.restart()
    }

    NumberAnimation {
        id: scroll
        target: grid
        property: "contentY"
        duration: 300
        easing.type: Easing.OutCubic
    }

    Item {
        id: header
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 44

        Heading {
            objectName: "serverTitle"
            anchors { left: parent.left; leftMargin: AppTheme.spaceXl; right: autoSwitch.left; verticalCenter: parent.verticalCenter }
            text: playerModel.serverTitle
            font.pixelSize: AppTheme.fontBodyLarge
            font.weight: Font.DemiBold
        }
        Item {
            id: autoSwitch
            objectName: "autoAdvanceSwitch"
            anchors { right: parent.right; rightMargin: AppTheme.spaceXl; verticalCenter: parent.verticalCenter }
            implicitWidth: switchRow.implicitWidth
            implicitHeight: switchRow.implicitHeight

            activeFocusOnTab: true
            Accessible.role: Accessible.CheckBox
            Accessible.name: "Tự động chuyển tập"
            Accessible.checkable: true
            Accessible.checked: playerModel.autoAdvance
            Accessible.onPressAction: playerModel.toggleAutoAdvance()
            Accessible.onToggleAction: playerModel.toggleAutoAdvance()
            Keys.onPressed: (event) => {
                if (KeyboardFocus.activates(event))
                    playerModel.toggleAutoAdvance()
                panel.tabPressed(event)
            }
            FocusRing { radius: AppTheme.radiusSm }

            Row {
                id: switchRow
                spacing: AppTheme.spaceSm
                AppText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Tự động"
                    color: AppTheme.mutedText
                    font.pixelSize: AppTheme.fontBody
                    Accessible.ignored: true
                }
                AppText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: playerModel.autoAdvance ? Icons.toggleOn : Icons.toggleOff
                    font.family: AppTheme.iconFont
                    font.pixelSize: AppTheme.fontDisplayLarge
                    color: playerModel.autoAdvance ? AppTheme.accent : AppTheme.hint
                }
            }
        }
        MouseArea {
            anchors.fill: autoSwitch
            anchors.margins: -6
            cursorShape: Qt.PointingHandCursor
            onClicked: playerModel.toggleAutoAdvance()
        }
    }

    GridView {
        id: grid
        objectName: "episodeGrid"
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom
                  leftMargin: AppTheme.spaceXl - 3; rightMargin: AppTheme.spaceXl - 3 }
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        readonly property int columns: playerModel.gridColumns(panel.width)
        readonly property var episodes: playerModel.gridEpisodes
        cellWidth: width / columns
        cellHeight: (cellWidth - 6) / 2.8 + 6
        model: 2 + episodes.length
        ScrollBar.vertical: ScrollBar {}
        onWidthChanged: if (panel.scrollPending) panel.scrollToActive()
        onHeightChanged: if (panel.scrollPending) panel.scrollToActive()
        onContentHeightChanged: if (panel.scrollPending) panel.scrollToActive()

        activeFocusOnTab: true
        keyNavigationEnabled: true
        Keys.onPressed: (event) => panel.tabPressed(event)
        Accessible.role: Accessible.List
        Accessible.name: "Danh sách tập"
        // The playing episode's cell (the order toggle when it is filtered out).
        function playingCell() {
            for (let i = 0; i < episodes.length; ++i)
                if (episodes[i].index === playerModel.currentIndex)
                    return i + 2
            return 0
        }
        // Coming in by Tab lands on the playing episode; back from the filter
        // dialog, on the filter cell. The view hands the focus to its current cell.
        onActiveFocusChanged: if (activeFocus && currentIndex !== 1) currentIndex = playingCell()

        delegate: FocusCard {
            id: cell
            required property int index
            readonly property bool toggle: index === 0
            readonly property bool filterCell: index === 1
            readonly property var episode: index >= 2 ? grid.episodes[index - 2] : null
            readonly property bool current: episode !== null && episode.index === playerModel.currentIndex
            readonly property bool filtering: playerModel.filter.length > 0
            readonly property string tip: toggle ? (playerModel.ascending ? "Sắp xếp giảm dần" : "Sắp xếp tăng dần") : "Tìm tập"
            width: grid.cellWidth
            height: grid.cellHeight
            objectName: toggle ? "orderCell" : filterCell ? "filterCell" : "episodeCell" + (episode ? episode.index : "")
            spokenName: episode ? episode.name : tip
            checkable: episode !== null
            checked: current
            ring.parent: box
            ring.gap: 0
            onActivated: {
                if (cell.toggle)
                    playerModel.toggleOrder()
                else if (cell.filterCell)
                    panel.filterRequested()
                else
                    playerModel.switchTo(cell.episode.index)
            }

            Rectangle {
                id: box
                anchors.fill: parent
                anchors.margins: 3
                radius: AppTheme.radiusCell
                color: cell.current ? AppTheme.accent
                     : cell.filterCell && cell.filtering ? AppTheme.accentTint
                     : cellArea.containsMouse ? AppTheme.cellHover : AppTheme.cellSurface
                border.width: cell.filterCell && cell.filtering ? 1 : 0
                border.color: AppTheme.accent

                AppText {
                    anchors.centerIn: parent
                    width: parent.width - 8
                    horizontalAlignment: Text.AlignHCenter
                    visible: cell.episode !== null
                    text: cell.episode ? cell.episode.name : ""
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: cell.current ? "white" : AppTheme.mutedText
                    font.bold: cell.current
                    font.pixelSize: AppTheme.fontBody
                    Accessible.ignored: true
                }
                AppText {
                    anchors.centerIn: parent
                    visible: cell.episode === null
                    text: cell.toggle ? (playerModel.ascending ? Icons.arrowDownward : Icons.arrowUpward) : Icons.search
                    font.family: AppTheme.iconFont
                    font.pixelSize: AppTheme.fontTitleLarge
                    color: cell.filterCell && cell.filtering ? AppTheme.accent : "white"
                }
            }
            MouseArea {
                id: cellArea
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: cell.activated()
            }
            ToolTip.visible: cellArea.containsMouse && cell.episode === null
            ToolTip.text: cell.tip
            ToolTip.delay: 500
        }
    }
}
