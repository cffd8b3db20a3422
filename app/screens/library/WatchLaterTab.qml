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

    LibraryList {
        id: list
        objectName: "watchLaterList"
        frame: tab
        delegate: FocusCard {
            id: rowItem
            required property var modelData
            required property int index
            objectName: "watchLaterRow" + index
            width: list.width
            height: 70
            spokenName: CardRules.spokenName(modelData.title, 0)
            onActivated: later.open(rowItem.index)
            onActiveFocusChanged: if (activeFocus) later.setHovered(index)
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: rowItem.activated()
            }
            Item {
                id: rowThumb
                width: 80; height: 50
                anchors { left: parent.left; leftMargin: AppTheme.pageMargin; verticalCenter: parent.verticalCenter }
                Rectangle { anchors.fill: parent; radius: 6; color: AppTheme.surface }
                RoundedImage { anchors.fill: parent; radius: 6; source: rowItem.modelData.posterDisplayUrl; sourceSize: Qt.size(160, 100) }
            }
            AppText {
                anchors { left: rowThumb.right; leftMargin: AppTheme.spaceXl; right: removeButton.left; rightMargin: AppTheme.spaceMd; verticalCenter: parent.verticalCenter }
                text: rowItem.modelData.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                color: "white"
                font.pixelSize: AppTheme.fontLabel
                font.weight: Font.DemiBold
            }
            AppText {
                id: removeButton
                objectName: "removeButton"
                anchors { right: parent.right; rightMargin: AppTheme.pageMargin; verticalCenter: parent.verticalCenter }
                text: Icons.trash
                font.family: AppTheme.iconFont
                font.pixelSize: AppTheme.fontHeadline
                color: AppTheme.hint
                MouseArea { anchors.fill: parent; anchors.margins: -10; cursorShape: Qt.PointingHandCursor; onClicked: later.remove(rowItem.index) }
            }
        }
    }

    LibraryGrid {
        id: grid
        objectName: "watchLaterGrid"
        frame: tab
        delegate: LibraryCard {
            id: card
            objectName: "watchLaterCard" + index
            view: grid
            spokenName: CardRules.spokenName(card.modelData.title, 0)
            Item {
                id: poster
                width: parent.width
                height: parent.height - 46
                Rectangle { anchors.fill: parent; radius: AppTheme.radiusPoster; color: AppTheme.surface }
                RoundedImage { anchors.fill: parent; radius: AppTheme.radiusPoster; source: card.modelData.posterDisplayUrl; sourceSize: Qt.size(300, 450) }
                HoverVeil {
                    visible: card.hovered
                    glyph: Icons.info
                    glyphSize: AppTheme.glyphLarge
                    removeGlyph: Icons.trash
                    removeGlyphSize: AppTheme.fontHeading
                    onRemove: later.remove(card.index)
                }
            }
            AppText {
                anchors { left: parent.left; right: parent.right; top: poster.bottom; topMargin: AppTheme.spaceSm }
                text: card.modelData.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                color: "white"
                font.pixelSize: AppTheme.fontBody
                font.weight: Font.DemiBold
            }
        }
    }
}
