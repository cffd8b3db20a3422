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

    // The episode and the time watched over a picture.
    component Badge: Chip {
        color: AppTheme.scrimStrong
        textColor: "white"
        bold: true
        horizontalPadding: 5
    }

    LibraryList {
        id: list
        objectName: "historyList"
        frame: tab
        delegate: FocusCard {
            id: rowItem
            required property var modelData
            required property int index
            objectName: "historyRow" + index
            width: list.width
            height: 92
            spokenName: CardRules.spokenName(modelData.title, 0, [modelData.episodeLabel, modelData.percentLabel])
            onActivated: history.open(rowItem.index)
            onActiveFocusChanged: if (activeFocus) history.setHovered(index)
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: rowItem.activated()
            }
            Item {
                id: rowThumb
                width: 120; height: 68
                anchors { left: parent.left; leftMargin: AppTheme.pageMargin; verticalCenter: parent.verticalCenter }
                Rectangle { anchors.fill: parent; radius: AppTheme.radiusSm; color: AppTheme.surface }
                RoundedImage { anchors.fill: parent; radius: AppTheme.radiusSm; source: rowItem.modelData.heroDisplayUrl; sourceSize: Qt.size(240, 136) }
                AppText {
                    anchors.centerIn: parent
                    text: Icons.playArrow
                    font.family: AppTheme.iconFont
                    font.pixelSize: AppTheme.fontDisplay
                    color: Qt.rgba(1, 1, 1, 0.55)
                }
                Badge { x: 4; y: 4; text: rowItem.modelData.episodeLabel }
                Badge {
                    visible: rowItem.modelData.durationMs > 0
                    anchors { right: parent.right; bottom: parent.bottom; margins: AppTheme.spaceXs; bottomMargin: 7 }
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
                anchors { left: rowThumb.right; leftMargin: AppTheme.spaceXl; right: closeButton.left; rightMargin: AppTheme.spaceXs; verticalCenter: parent.verticalCenter }
                spacing: 3
                AppText {
                    width: parent.width
                    text: rowItem.modelData.title
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    color: "white"
                    font.pixelSize: AppTheme.fontLabel
                    font.weight: Font.DemiBold
                }
                AppText { text: rowItem.modelData.episodeLabel; textFormat: Text.PlainText; color: AppTheme.mutedText; font.pixelSize: AppTheme.fontSmall }
                AppText {
                    visible: rowItem.modelData.durationMs > 0
                    text: rowItem.modelData.percentLabel + " · " + rowItem.modelData.remainingLabel
                    color: AppTheme.hint
                    font.pixelSize: AppTheme.fontSmall
                }
            }
            AppText {
                id: closeButton
                objectName: "removeButton"
                anchors { right: parent.right; rightMargin: AppTheme.pageMargin; verticalCenter: parent.verticalCenter }
                text: Icons.close
                font.family: AppTheme.iconFont
                font.pixelSize: AppTheme.fontHeadline
                color: AppTheme.hint
                MouseArea { anchors.fill: parent; anchors.margins: -10; cursorShape: Qt.PointingHandCursor; onClicked: history.remove(rowItem.index) }
            }
        }
    }

    LibraryGrid {
        id: grid
        objectName: "historyGrid"
        frame: tab
        gap: 14
        delegate: LibraryCard {
            id: card
            objectName: "historyCard" + index
            view: grid
            spokenName: CardRules.spokenName(modelData.title, 0, [modelData.episodeLabel, modelData.percentLabel])
            Item {
                id: picture
                width: parent.width
                height: parent.width * 9 / 16
                Rectangle { anchors.fill: parent; radius: AppTheme.radiusPoster; color: AppTheme.surface }
                RoundedImage { anchors.fill: parent; radius: AppTheme.radiusPoster; source: card.modelData.heroDisplayUrl; sourceSize: Qt.size(480, 270) }
                Badge { x: 6; y: 6; text: card.modelData.episodeLabel }
                Badge {
                    visible: card.modelData.durationMs > 0
                    anchors { right: parent.right; bottom: parent.bottom; margins: AppTheme.spaceSm; bottomMargin: 9 }
                    text: card.modelData.watchedTimeLabel
                }
                Rectangle {
                    visible: card.modelData.durationMs > 0
                    anchors { left: parent.left; bottom: parent.bottom }
                    width: parent.width * card.modelData.progressFraction
                    height: 3
                    color: AppTheme.accent
                }
                HoverVeil {
                    visible: card.hovered
                    glyph: Icons.playCircleFilled
                    glyphSize: AppTheme.glyphHuge
                    removeGlyph: Icons.close
                    removeGlyphSize: AppTheme.fontTitle
                    onRemove: history.remove(card.index)
                }
            }
            Column {
                anchors { left: parent.left; right: parent.right; top: picture.bottom; topMargin: AppTheme.spaceMd }
                spacing: 3
                AppText {
                    width: parent.width
                    text: card.modelData.title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: "white"
                    font.pixelSize: AppTheme.fontLabel
                    font.weight: Font.DemiBold
                }
                AppText {
                    width: parent.width
                    text: card.modelData.durationMs < 1 ? card.modelData.episodeLabel
                          : card.modelData.episodeLabel + " · " + card.modelData.percentLabel + " · " + card.modelData.remainingLabel
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: AppTheme.hint
                    font.pixelSize: AppTheme.fontSmall
                }
            }
        }
    }
}
