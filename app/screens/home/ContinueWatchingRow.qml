import QtQuick
import Tavelo

// The user's unfinished episodes: a picture with the episode, the time watched
// and a progress bar; clicking resumes in the player.
ListView {
    id: row
    objectName: "continueWatchingRow"
    required property HomeScreenModel home

    height: 150
    orientation: ListView.Horizontal
    leftMargin: AppTheme.pageMargin; rightMargin: AppTheme.pageMargin
    spacing: AppTheme.spaceXl
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    model: home.continueWatching
    activeFocusOnTab: count > 0

    delegate: FocusCard {
        id: card
        required property var modelData
        required property int index
        objectName: "continueCard" + index
        width: 160
        height: row.height
        spokenName: CardRules.spokenName(modelData.title, 0, [modelData.episodeLabel, modelData.percentLabel])
        ring.parent: picture
        ring.radius: AppTheme.radiusSm
        onActivated: row.home.openContinueWatching(card.index)

        Item {
            id: picture
            width: 160; height: 90
            RoundedImage {
                id: image
                anchors.fill: parent
                radius: AppTheme.radiusSm
                source: card.modelData.heroDisplayUrl
                sourceSize: Qt.size(160, 90) // decoded at the size it is shown
            }
            Rectangle {
                anchors.fill: parent
                radius: AppTheme.radiusSm
                color: AppTheme.surface
                visible: image.status !== Image.Ready
                AppText {
                    anchors.centerIn: parent
                    text: image.status === Image.Loading ? Icons.movie : Icons.brokenImage
                    font.family: AppTheme.iconFont; font.pixelSize: AppTheme.fontHeadlineLarge; color: AppTheme.hint
                }
            }
            Chip {
                anchors { left: parent.left; top: parent.top; margins: AppTheme.spaceSm }
                text: card.modelData.episodeLabel
                visible: text !== ""
                color: Qt.rgba(0, 0, 0, 0.7)
                textColor: "white"
                pixelSize: AppTheme.fontTiny
            }
            Chip {
                anchors { right: parent.right; bottom: parent.bottom; margins: AppTheme.spaceSm; bottomMargin: 9 }
                text: card.modelData.watchedTimeLabel
                visible: card.modelData.durationMs >= 1
                color: Qt.rgba(0, 0, 0, 0.7)
                textColor: "white"
                pixelSize: AppTheme.fontTiny
            }
            Rectangle {
                anchors.centerIn: parent
                width: 36; height: 36; radius: AppTheme.radiusToast
                color: Qt.rgba(0, 0, 0, mouse.containsMouse ? 0.7 : 0.5)
                border.color: Qt.rgba(1, 1, 1, 0.7)
                AppText {
                    anchors.centerIn: parent
                    text: Icons.playArrow
                    font.family: AppTheme.iconFont; font.pixelSize: AppTheme.fontHeadline; color: "white"
                }
            }
            // Progress along the bottom edge.
            Rectangle {
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                height: 3
                color: Qt.rgba(1, 1, 1, 0.2)
                Rectangle {
                    objectName: "progressBar"
                    height: parent.height
                    width: parent.width * Math.max(0, Math.min(1, card.modelData.progressFraction))
                    color: AppTheme.accent
                }
            }
        }
        AppText {
            id: title
            anchors { top: picture.bottom; topMargin: AppTheme.spaceSm }
            width: parent.width
            text: card.modelData.title
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: AppTheme.fontBody
            font.weight: Font.Medium
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        AppText {
            anchors { top: title.bottom; topMargin: AppTheme.space2xs }
            width: parent.width
            text: card.modelData.durationMs < 1 ? card.modelData.episodeLabel
                : card.modelData.episodeLabel + " · " + card.modelData.percentLabel + " · " + card.modelData.remainingLabel
            textFormat: Text.PlainText
            color: AppTheme.hint
            font.pixelSize: AppTheme.fontCaption
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        MouseArea {
            id: mouse
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: card.activated()
        }
    }
}
