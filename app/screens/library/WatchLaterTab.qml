import QtQuick
import QtQuick.Controls
import Tavelo

// "Xem sau": rows in a narrow window, a grid of posters with a hover veil in a wide one.
LibraryTabFrame {
    id: tab
    objectName: "watchLaterTabFrame"
    tabModel: WatchLaterTabModel { id: later }
    emptyGlyph: Icons.bookmarkBorder
    emptyText: "Chưa có phim xem sau"
    flickable: tab.wide ? grid : list

    readonly property string removeGlyph: "\ue872" // delete

    ListView {
        id: list
        objectName: "watchLaterList"
        visible: !tab.wide
        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.DragOverBounds
        boundsMovement: Flickable.StopAtBounds
        model: tab.wide ? [] : later.entries
        footer: Item { width: 1; height: 50 }
        delegate: Item {
            id: rowItem
            required property var modelData
            required property int index
            objectName: "watchLaterRow" + index
            width: list.width
            height: 70
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: later.open(rowItem.index)
            }
            Item {
                id: rowThumb
                width: 80; height: 50
                anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
                Rectangle { anchors.fill: parent; radius: 6; color: AppTheme.surface }
                RoundedImage { anchors.fill: parent; radius: 6; source: rowItem.modelData.posterDisplayUrl; sourceSize: Qt.size(160, 100) }
            }
            Text {
                anchors { left: rowThumb.right; leftMargin: 12; right: removeButton.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
                text: rowItem.modelData.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                color: "white"
                font.pixelSize: 14
                font.weight: Font.DemiBold
            }
            Text {
                id: removeButton
                objectName: "removeButton"
                anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                text: tab.removeGlyph
                font.family: AppTheme.iconFont
                font.pixelSize: 22
                color: AppTheme.hint
                MouseArea { anchors.fill: parent; anchors.margins: -10; cursorShape: Qt.PointingHandCursor; onClicked: later.remove(rowItem.index) }
            }
        }
    }

    GridView {
        id: grid
        objectName: "watchLaterGrid"
        visible: tab.wide
        x: 16
        width: tab.width - 32 + 12 // the last column's spacing falls outside
        height: tab.height
        clip: true
        topMargin: 12
        bottomMargin: 60
        boundsBehavior: Flickable.DragOverBounds
        boundsMovement: Flickable.StopAtBounds
        readonly property real cardWidth: later.cellWidth(tab.width)
        cellWidth: cardWidth + 12
        cellHeight: later.cellHeight(tab.width) + 12
        model: tab.wide ? later.entries : []
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
        delegate: Item {
            id: card
            required property var modelData
            required property int index
            objectName: "watchLaterCard" + index
            width: grid.cardWidth
            height: later.cellHeight(tab.width)
            readonly property bool hovered: later.hoveredIndex === index

            HoverHandler {
                cursorShape: Qt.PointingHandCursor
                onHoveredChanged: hovered ? later.setHovered(card.index) : later.clearHovered(card.index)
            }
            MouseArea {
                anchors.fill: parent
                onClicked: later.open(card.index)
            }
            Item {
                id: poster
                width: parent.width
                height: parent.height - 46
                Rectangle { anchors.fill: parent; radius: 10; color: AppTheme.surface }
                RoundedImage { anchors.fill: parent; radius: 10; source: card.modelData.posterDisplayUrl; sourceSize: Qt.size(300, 450) }
                Rectangle {
                    objectName: "hoverVeil"
                    anchors.fill: parent
                    radius: 10
                    visible: card.hovered
                    color: Qt.rgba(0, 0, 0, 0.5)
                    Text {
                        anchors.centerIn: parent
                        text: "\ue88e" // info
                        font.family: AppTheme.iconFont
                        font.pixelSize: 48
                        color: "white"
                    }
                    Rectangle {
                        objectName: "hoverRemove"
                        anchors { right: parent.right; top: parent.top; margins: 8 }
                        width: 30; height: 30; radius: 15
                        color: removeArea.containsMouse ? AppTheme.error : "#CC000000"
                        Text { anchors.centerIn: parent; text: tab.removeGlyph; font.family: AppTheme.iconFont; font.pixelSize: 17; color: "white" }
                        MouseArea {
                            id: removeArea
                            anchors.fill: parent
                            hoverEnabled: true
                            cursorShape: Qt.PointingHandCursor
                            onClicked: later.remove(card.index)
                        }
                        ToolTip.visible: removeArea.containsMouse
                        ToolTip.text: "Xóa (Delete)"
                        ToolTip.delay: 400
                    }
                }
            }
            Text {
                anchors { left: parent.left; right: parent.right; top: poster.bottom; topMargin: 6 }
                text: card.modelData.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                color: "white"
                font.pixelSize: 13
                font.weight: Font.DemiBold
            }
        }
    }
}
