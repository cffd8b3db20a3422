import QtQuick
import Tavelo

// The list-style card: poster on the left, title, original name, facts and
// the view count on the right.
FocusCard {
    id: card
    property var video
    property string heroTag
    signal tapped()
    onActivated: tapped()

    readonly property int year: video && video.year > 0 ? video.year : 0
    readonly property string originalName: video && video.originalName ? video.originalName : ""
    readonly property string durationLabel: video && video.durationLabel ? video.durationLabel : ""
    readonly property string scoreLabel: video && video.tmdbScoreLabel ? video.tmdbScoreLabel : ""

    implicitWidth: 360

    spokenName: CardRules.spokenName(video && video.title ? video.title : "", year, [durationLabel])
    ring.parent: poster
    ring.radius: AppTheme.radiusSm
    implicitHeight: Math.max(140, info.implicitHeight) + 16

    PosterImage {
        id: poster
        x: 0; y: 8
        width: 100; height: 140
        radius: AppTheme.radiusSm
        loadingIcon: false
        source: card.video && card.video.posterImageUrl ? card.video.posterImageUrl : ""
    }

    Column {
        id: info
        anchors { left: poster.right; leftMargin: AppTheme.spaceXl; right: parent.right; top: poster.top }

        AppText {
            width: parent.width
            text: card.video && card.video.title ? card.video.title : ""
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: AppTheme.fontBodyLarge
            font.weight: Font.DemiBold
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        Item { width: 1; height: 2; visible: card.originalName !== "" }
        AppText {
            visible: card.originalName !== ""
            width: parent.width
            text: card.originalName
            textFormat: Text.PlainText
            color: AppTheme.hint
            font.pixelSize: AppTheme.fontSmall
            elide: Text.ElideRight
        }
        Item { width: 1; height: 6 }
        Row {
            spacing: AppTheme.spaceSm
            Chip { visible: card.year > 0; text: card.year; radius: AppTheme.radiusCard; horizontalPadding: AppTheme.spaceMd }
            Chip { visible: card.durationLabel !== ""; text: card.durationLabel; radius: AppTheme.radiusCard; horizontalPadding: AppTheme.spaceMd }
        }
        Item { width: 1; height: 4 }
        Row {
            spacing: AppTheme.spaceXs
            AppText { text: Icons.visibility; font.family: AppTheme.iconFont; font.pixelSize: AppTheme.fontLabel; color: AppTheme.hint
                   anchors.verticalCenter: parent.verticalCenter }
            AppText {
                objectName: "viewCount"
                text: CardRules.viewCount(card.video && card.video.views ? card.video.views : 0)
                color: AppTheme.hint; font.pixelSize: AppTheme.fontSmall
                anchors.verticalCenter: parent.verticalCenter
            }
            Item { width: 8; height: 1; visible: card.scoreLabel !== "" }
            AppText { visible: card.scoreLabel !== ""; text: Icons.star; font.family: AppTheme.iconFont
                   font.pixelSize: AppTheme.fontLabel; color: AppTheme.secondary; anchors.verticalCenter: parent.verticalCenter }
            AppText { visible: card.scoreLabel !== ""; text: card.scoreLabel; color: AppTheme.secondary
                   font.pixelSize: AppTheme.fontSmall; anchors.verticalCenter: parent.verticalCenter }
        }
    }

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: card.tapped()
    }
}
