import QtQuick
import QtQuick.Controls
import Tavelo

// "Lịch sử": rows in a narrow window, a grid of cards with a hover veil in a wide one.
LibraryTabFrame {
    id: tab
    objectName: "historyTabFrame"
    tabModel: HistoryTabModel { id: history }
    emptyGlyph: Icons.history
    emptyText: "Chưa có lịch sử xem"
    flickable: tab.wide ? grid : list

    component Badge: Rectangle {
        property alias text: badgeText.text
        radius: 4
        color: "#B3000000"
        width: badgeText.implicitWidth + 10
        height: badgeText.implicitHeight + 4
        Text { id: badgeText; anchors.centerIn: parent; color: "white"; font.pixelSize: 11; font.bold: true }
    }

    ListView {
        id: list
        objectName: "historyList"
        visible: !tab.wide
        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.DragOverBounds
        boundsMovement: Flickable.StopAtBounds
        model: tab.wide ? [] : history.entries
        footer: Item { width: 1; height: 50 }
        delegate: Item {
            id: rowItem
            required property var modelData
            required property int index
            objectName: "historyRow" + index
            width: list.width
            height: 92
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: history.open(rowItem.index)
            }
            Item {
                id: rowThumb
                width: 120; height: 68
                anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
                Rectangle { anchors.fill: parent; radius: 8; color: AppTheme.surface }
                RoundedImage { anchors.fill: parent; radius: 8; source: rowItem.modelData.heroDisplayUrl; sourceSize: Qt.size(240, 136) }
                Text {
                    anchors.centerIn: parent
                    text: "\ue037"
                    font.family: AppTheme.iconFont
                    font.pixelSize: 28
                    color: Qt.rgba(1, 1, 1, 0.55)
                }
                Badge { x: 4; y: 4; text: rowItem.modelData.episodeLabel }
                Badge {
                    visible: rowItem.modelData.durationMs > 0
                    anchors { right: parent.right; bottom: parent.bottom; margins: 4; bottomMargin: 7 }
                    text: rowItem.modelData.watchedTimeLabel
                }
                Rectangle {
                    visible: rowItem.modelData.durationMs > 0
                    anchors { left: parent.left; bottom: parent.bottom }
                    width: parent.width * rowItem.modelData.progressFraction
                    height: 3
                    color: AppTheme.error
                }
            }
            Column {
                anchors { left: rowThumb.right; leftMargin: 12; right: closeButton.left; rightMargin: 4; verticalCenter: parent.verticalCenter }
                spacing: 3
                Text {
                    width: parent.width
                    text: rowItem.modelData.title
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    color: "white"
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                }
                Text { text: rowItem.modelData.episodeLabel; textFormat: Text.PlainText; color: AppTheme.mutedText; font.pixelSize: 12 }
                Text {
                    visible: rowItem.modelData.durationMs > 0
                    text: rowItem.modelData.percentLabel + " · " + rowItem.modelData.remainingLabel
                    color: AppTheme.hint
                    font.pixelSize: 12
                }
            }
            Text {
                id: closeButton
                objectName: "removeButton"
                anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                text: "\ue5cd" // close
                font.family: AppTheme.iconFont
                font.pixelSize: 22
                color: AppTheme.hint
                MouseArea { anchors.fill: parent; anchors.margins: -10; cursorShape: Qt.PointingHandCursor; onClicked: history.remove(rowItem.index) }
            }
        }
    }

    GridView {
        id: grid
        objectName: "historyGrid"
        visible: tab.wide
        x: 16
        width: tab.width - 32 + 14 // the last column's spacing falls outside
        height: tab.height
        clip: true
        topMargin: 12
        bottomMargin: 60
        boundsBehavior: Flickable.DragOverBounds
        boundsMovement: Flickable.StopAtBounds
        readonly property real cardWidth: history.cellWidth(tab.width)
        cellWidth: cardWidth + 14
        cellHeight: history.cellHeight(tab.width) + 14
        model: tab.wide ? history.entries : []
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
        delegate: Item {
            id: card
            required property var modelData
            required property int index
            objectName: "historyCard" + index
            width: grid.cardWidth
            height: history.cellHeight(tab.width)
            readonly property bool hovered: history.hoveredIndex === index

            // Passive: it still sees the pointer over the close button.
            HoverHandler {
                cursorShape: Qt.PointingHandCursor
                onHoveredChanged: hovered ? history.setHovered(card.index) : history.clearHovered(card.index)
            }
            MouseArea {
                anchors.fill: parent
                onClicked: history.open(card.index)
            }
            Item {
                id: picture
                width: parent.width
                height: parent.width * 9 / 16
                Rectangle { anchors.fill: parent; radius: 10; color: AppTheme.surface }
                RoundedImage { anchors.fill: parent; radius: 10; source: card.modelData.heroDisplayUrl; sourceSize: Qt.size(480, 270) }
                Badge { x: 6; y: 6; text: card.modelData.episodeLabel }
                Badge {
                    visible: card.modelData.durationMs > 0
                    anchors { right: parent.right; bottom: parent.bottom; margins: 6; bottomMargin: 9 }
                    text: card.modelData.watchedTimeLabel
                }
                Rectangle {
                    visible: card.modelData.durationMs > 0
                    anchors { left: parent.left; bottom: parent.bottom }
                    width: parent.width * card.modelData.progressFraction
                    height: 3
                    color: AppTheme.accent
                }
                Rectangle {
                    objectName: "hoverVeil"
                    anchors.fill: parent
                    radius: 10
                    visible: card.hovered
                    color: Qt.rgba(0, 0, 0, 0.5)
                    Text {
                        anchors.centerIn: parent
                        text: "\ue038" // play_circle_filled
                        font.family: AppTheme.iconFont
                        font.pixelSize: 56
                        color: "white"
                    }
                    Rectangle {
                        objectName: "hoverRemove"
                        anchors { right: parent.right; top: parent.top; margins: 8 }
                        width: 30; height: 30; radius: 15
                        color: removeArea.containsMouse ? AppTheme.error : "#CC000000"
                        Text { anchors.centerIn: parent; text: "\ue5cd"; font.family: AppTheme.iconFont; font.pixelSize: 18; color: "white" }
                        MouseArea {
                            id: removeArea
                            anchors.fill: parent
                            hoverEnabled: true
                            cursorShape: Qt.PointingHandCursor
                            onClicked: history.remove(card.index)
                        }
                        ToolTip.visible: removeArea.containsMouse
                        ToolTip.text: "Xóa (Delete)"
                        ToolTip.delay: 400
                    }
                }
            }
            Column {
                anchors { left: parent.left; right: parent.right; top: picture.bottom; topMargin: 8 }
                spacing: 3
                Text {
                    width: parent.width
                    text: card.modelData.title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: "white"
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                }
                Text {
                    width: parent.width
                    text: card.modelData.durationMs < 1 ? card.modelData.episodeLabel
                          : card.modelData.episodeLabel + " · " + card.modelData.percentLabel + " · " + card.modelData.remainingLabel
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: AppTheme.hint
                    font.pixelSize: 12
                }
            }
        }
    }
}
