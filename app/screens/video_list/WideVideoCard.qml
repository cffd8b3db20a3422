import QtQuick
import QtQuick.Controls
import Tavelo

// A title in the card-list layout: a 16:9 picture with the episode badge and
// the score, then the title, the original name and a row of small facts.
FocusCard {
    id: card
    property var video
    property string imageUrl
    property string heroTag
    signal tapped()
    onActivated: tapped()
    spokenName: CardRules.spokenName(video && video.title ? video.title : "", year, [badge])
    ring.parent: cardFrame
    ring.radius: AppTheme.radiusCard + AppTheme.focusRingGap
    ring.gap: AppTheme.focusRingGap

    readonly property string badge: video && video.episodeBadge ? video.episodeBadge : ""
    readonly property string score: video && video.tmdbScoreLabel ? video.tmdbScoreLabel : ""
    readonly property string originalName: video && video.originalName ? video.originalName : ""
    readonly property int year: video && video.year > 0 ? video.year : 0
    readonly property string duration: video && video.durationLabel ? video.durationLabel : ""

    implicitHeight: column.implicitHeight + 12

    Rectangle {
        id: cardFrame
        anchors.fill: parent
        anchors.bottomMargin: AppTheme.spaceXl
        radius: AppTheme.radiusCard
        color: hover.hovered ? Qt.lighter(AppTheme.surface, 1.2) : AppTheme.surface
    }

    Column {
        id: column
        width: parent.width

        Item {
            id: picture
            objectName: "widePicture"
            width: parent.width
            height: width * 9 / 16
            Rectangle {
                anchors.fill: parent
                radius: AppTheme.radiusCard
                color: AppTheme.pictureShade
                visible: image.status !== Image.Ready
                BusyIndicator {
                    anchors.centerIn: parent
                    running: image.status === Image.Loading
                    visible: running
                }
            }
            RoundedImage {
                id: image
                anchors.fill: parent
                radius: AppTheme.radiusCard
                source: card.imageUrl
                sourceSize.width: 640
            }
            Rectangle {
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                height: 60
                radius: AppTheme.radiusCard
                gradient: Gradient {
                    GradientStop { position: 0; color: "transparent" }
                    GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.75) }
                }
            }
            Chip {
                visible: card.badge !== ""
                anchors { right: parent.right; bottom: parent.bottom; margins: AppTheme.spaceLg }
                text: card.badge
                color: AppTheme.accent
                textColor: "black"
                bold: true
            }
            Rectangle {
                visible: card.score !== ""
                anchors { right: parent.right; top: parent.top; margins: AppTheme.spaceLg }
                width: scoreRow.implicitWidth + 12
                height: 22
                radius: 11
                color: Qt.rgba(0, 0, 0, 0.65)
                Row {
                    id: scoreRow
                    anchors.centerIn: parent
                    spacing: 3
                    AppText { text: Icons.star; font.family: AppTheme.iconFont; font.pixelSize: AppTheme.fontLabel; color: AppTheme.secondary
                           anchors.verticalCenter: parent.verticalCenter }
                    AppText { text: card.score; color: "white"; font.pixelSize: AppTheme.fontSmall; font.bold: true
                           anchors.verticalCenter: parent.verticalCenter }
                }
            }
        }

        Column {
            x: 12
            width: parent.width - 24
            topPadding: AppTheme.spaceLg
            bottomPadding: AppTheme.spaceXl
            spacing: AppTheme.spaceXs
            AppText {
                width: parent.width
                text: card.video && card.video.title ? card.video.title : ""
                textFormat: Text.PlainText
                color: "white"
                font.pixelSize: AppTheme.fontSubtitle
                font.weight: Font.DemiBold
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            AppText {
                visible: card.originalName !== ""
                width: parent.width
                text: card.originalName
                textFormat: Text.PlainText
                color: AppTheme.mutedText
                font.pixelSize: AppTheme.fontBody
                elide: Text.ElideRight
            }
            Item {
                width: parent.width
                height: 24
                Row {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: AppTheme.spaceSm
                    Chip {
                        visible: card.year > 0
                        text: card.year
                        color: AppTheme.chipBackground
                        textColor: AppTheme.mutedText
                    }
                    Chip {
                        visible: card.duration !== ""
                        text: card.duration
                        color: AppTheme.chipBackground
                        textColor: AppTheme.mutedText
                    }
                }
                Row {
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    spacing: AppTheme.spaceXs
                    AppText { text: Icons.visibility; font.family: AppTheme.iconFont; font.pixelSize: AppTheme.fontBodyLarge; color: AppTheme.hint
                           anchors.verticalCenter: parent.verticalCenter }
                    AppText { text: CardRules.viewCount(card.video ? card.video.views : 0); color: AppTheme.hint
                           font.pixelSize: AppTheme.fontSmall; anchors.verticalCenter: parent.verticalCenter }
                }
            }
        }
    }

    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
    TapHandler { onTapped: card.tapped() }
}
