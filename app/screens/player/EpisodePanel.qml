import QtQuick
import QtQuick.Controls
import Tavelo

// The episode panel: the server's name, the auto-advance switch, and the grid
// whose first two cells are the order toggle and the filter.
Rectangle {
    id: panel
    property PlayerScreenModel playerModel
    signal filterRequested()
    color: AppTheme.pageBackground

    PlayerIcons { id: icons }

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

        Text {
            objectName: "serverTitle"
            anchors { left: parent.left; leftMargin: 12; right: autoSwitch.left; verticalCenter: parent.verticalCenter }
            text: playerModel.serverTitle
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: "white"
            font.pixelSize: 15
            font.weight: Font.DemiBold
        }
        Row {
            id: autoSwitch
            objectName: "autoAdvanceSwitch"
            anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
            spacing: 6
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "Tự động"
                color: AppTheme.mutedText
                font.pixelSize: 13
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: playerModel.autoAdvance ? icons.toggleOn : icons.toggleOff
                font.family: AppTheme.iconFont
                font.pixelSize: 30
                color: playerModel.autoAdvance ? AppTheme.accent : AppTheme.hint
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
                  leftMargin: 12 - 3; rightMargin: 12 - 3 }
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

        delegate: Item {
            id: cell
            required property int index
            readonly property bool toggle: index === 0
            readonly property bool filterCell: index === 1
            readonly property var episode: index >= 2 ? grid.episodes[index - 2] : null
            readonly property bool current: episode !== null && episode.index === playerModel.currentIndex
            readonly property bool filtering: playerModel.filter.length > 0
            width: grid.cellWidth
            height: grid.cellHeight
            objectName: toggle ? "orderCell" : filterCell ? "filterCell" : "episodeCell" + (episode ? episode.index : "")

            Rectangle {
                anchors.fill: parent
                anchors.margins: 3
                radius: 6
                color: cell.current ? AppTheme.accent
                     : cell.filterCell && cell.filtering ? "#33CAA62D"
                     : cellArea.containsMouse ? "#2C2C48" : "#1E1E34"
                border.width: cell.filterCell && cell.filtering ? 1 : 0
                border.color: AppTheme.accent

                Text {
                    anchors.centerIn: parent
                    width: parent.width - 8
                    horizontalAlignment: Text.AlignHCenter
                    visible: cell.episode !== null
                    text: cell.episode ? cell.episode.name : ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: cell.current ? "white" : AppTheme.mutedText
                    font.bold: cell.current
                    font.pixelSize: 13
                }
                Text {
                    anchors.centerIn: parent
                    visible: cell.episode === null
                    text: cell.toggle ? (playerModel.ascending ? icons.arrowDownward : icons.arrowUpward) : icons.search
                    font.family: AppTheme.iconFont
                    font.pixelSize: 20
                    color: cell.filterCell && cell.filtering ? AppTheme.accent : "white"
                }
            }
            MouseArea {
                id: cellArea
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: {
                    if (cell.toggle)
                        playerModel.toggleOrder()
                    else if (cell.filterCell)
                        panel.filterRequested()
                    else
                        playerModel.switchTo(cell.episode.index)
                }
            }
            ToolTip.visible: cellArea.containsMouse && cell.episode === null
            ToolTip.text: cell.toggle ? (playerModel.ascending ? "Sắp xếp giảm dần" : "Sắp xếp tăng dần") : "Tìm tập"
            ToolTip.delay: 500
        }
    }
}
