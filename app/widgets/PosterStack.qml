import QtQuick
import Tavelo

// The portrait poster with its badges: episode strip at the bottom, TMDB score
// at the top right, "Đang chiếu" at the top left for titles being released.
PosterImage {
    id: stack
    property var video
    radius: AppTheme.radiusPoster
    source: video && video.posterImageUrl ? video.posterImageUrl : ""

    readonly property string episodeBadge: video && video.episodeBadge ? video.episodeBadge : ""
    readonly property string scoreLabel: video && video.tmdbScoreLabel ? video.tmdbScoreLabel : ""
    readonly property bool releasing: CardRules.showsReleasingChip(video && video.releaseStatus ? video.releaseStatus : "")

    Rectangle {
        objectName: "episodeBadge"
        visible: stack.episodeBadge !== ""
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: badgeText.implicitHeight + 12
        radius: stack.radius // the poster's bottom corners; the top is transparent
        gradient: Gradient {
            GradientStop { position: 0.0; color: "transparent" }
            GradientStop { position: 1.0; color: Qt.rgba(0, 0, 0, 0.85) }
        }
        AppText {
            id: badgeText
            anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: AppTheme.spaceXs }
            text: stack.episodeBadge
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: AppTheme.fontCaption
        }
    }

    Chip {
        objectName: "scoreChip"
        visible: stack.scoreLabel !== ""
        anchors { top: parent.top; right: parent.right; margins: AppTheme.spaceSm }
        color: AppTheme.secondary
        text: stack.scoreLabel
        textColor: "black"
        bold: true
        pixelSize: AppTheme.fontCaption
    }

    Chip {
        objectName: "releasingChip"
        visible: stack.releasing
        anchors { top: parent.top; left: parent.left; margins: AppTheme.spaceSm }
        color: AppTheme.success
        text: "Đang chiếu"
        textColor: "white"
        bold: true
        pixelSize: AppTheme.fontMicro
    }
}
