import QtQuick
import Tavelo

// A short drama's poster card: the picture with a play badge, the episode
// label and the views over it, then the name and a meta line.
FocusCard {
    id: card
    property var video
    property string metaLine
    signal tapped()
    onActivated: tapped()
    spokenName: CardRules.spokenName(video && video.title ? video.title : "", 0,
                                     [video && video.episodeBadge ? video.episodeBadge : "", metaLine])
    ring.parent: poster
    ring.radius: AppTheme.radiusPoster

    PosterImage {
        id: poster
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: texts.top; bottomMargin: AppTheme.spaceSm }
        radius: AppTheme.radiusPoster
        source: card.video && card.video.posterImageUrl ? card.video.posterImageUrl : ""

        Rectangle {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: Math.min(80, parent.height)
            radius: AppTheme.radiusPoster
            gradient: Gradient {
                GradientStop { position: 0; color: "transparent" }
                GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.75) }
            }
        }
        Rectangle {
            anchors { right: parent.right; bottom: parent.bottom; margins: AppTheme.spaceMd }
            width: 32; height: 32; radius: AppTheme.radiusSheet
            color: AppTheme.accent
            AppText { anchors.centerIn: parent; text: Icons.playArrow; font.family: AppTheme.iconFont; font.pixelSize: AppTheme.fontTitleLarge; color: "white" }
        }
        Rectangle {
            visible: card.video && card.video.episodeBadge !== ""
            anchors { left: parent.left; bottom: parent.bottom; margins: AppTheme.spaceMd }
            width: badge.implicitWidth + 12; height: 20; radius: AppTheme.radiusPoster
            color: Qt.rgba(0, 0, 0, 0.6)
            AppText { id: badge; anchors.centerIn: parent; text: card.video ? card.video.episodeBadge : ""
                   textFormat: Text.PlainText; color: "white"; font.pixelSize: AppTheme.fontCaption }
        }
        Rectangle {
            visible: card.video && card.video.views > 0
            anchors { left: parent.left; top: parent.top; margins: AppTheme.spaceMd }
            width: viewsRow.implicitWidth + 12; height: 20; radius: AppTheme.radiusPoster
            color: Qt.rgba(0, 0, 0, 0.6)
            Row {
                id: viewsRow
                anchors.centerIn: parent
                spacing: 3
                AppText { text: Icons.visibility; font.family: AppTheme.iconFont; font.pixelSize: AppTheme.fontSmall; color: "white"
                       anchors.verticalCenter: parent.verticalCenter }
                AppText { text: CardRules.viewCount(card.video ? card.video.views : 0); color: "white"; font.pixelSize: AppTheme.fontCaption
                       anchors.verticalCenter: parent.verticalCenter }
            }
        }
    }

    Column {
        id: texts
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        spacing: AppTheme.space2xs
        AppText {
            width: parent.width
            height: 36
            text: card.video ? card.video.title : ""
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: AppTheme.fontBody
            font.weight: Font.DemiBold
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        AppText {
            width: parent.width
            text: card.metaLine
            textFormat: Text.PlainText
            color: AppTheme.hint
            font.pixelSize: AppTheme.fontCaption
            elide: Text.ElideRight
        }
    }

    HoverHandler { cursorShape: Qt.PointingHandCursor }
    TapHandler { onTapped: card.tapped() }
}
