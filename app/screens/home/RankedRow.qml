import QtQuick
import Tavelo

// "Phim Hot Tuần": slanted posters with their rank, title and status tags.
ListView {
    id: row
    objectName: "rankedRow"
    required property HomeScreenModel home
    property bool desktop: true
    property real windowWidth: width

    readonly property int columns: desktop ? CardRules.gridColumns(windowWidth) + 1 : 3
    readonly property real cardWidth: {
        const w = (windowWidth - 32 - 12 * (columns - 1)) / columns
        return desktop ? Math.max(0, Math.min(200, w)) : w
    }
    readonly property real posterHeight: cardWidth * 1.35

    height: Math.max(desktop ? 360 : 240, posterHeight + 56)
    orientation: ListView.Horizontal
    leftMargin: AppTheme.pageMargin; rightMargin: AppTheme.pageMargin
    spacing: AppTheme.spaceXl
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    model: home.hot
    activeFocusOnTab: count > 0

    delegate: FocusCard {
        id: card
        required property var modelData
        required property int index
        objectName: "rankedCard" + index
        width: row.cardWidth
        height: row.height
        readonly property string heroTag: "ranked_" + modelData.card.slug
        spokenName: CardRules.spokenName(modelData.card.title, modelData.card.year,
                                         [modelData.card.episodeBadge, modelData.subtitleTag, modelData.voiceTag])
        ring.parent: poster
        onActivated: row.home.openDetail(card.modelData.card.slug, card.heroTag, card.modelData.card.posterImageUrl)

        SlantedPoster {
            id: poster
            width: parent.width
            height: row.posterHeight
            // Odd ranks lift the left corner.
            slantLeftHigh: card.modelData.rank % 2 === 1
            source: card.modelData.card.posterImageUrl
            decodeHeight: Math.ceil(row.posterHeight)
        }
        // The tags straddle the poster's bottom edge.
        Row {
            objectName: "rankTags"
            anchors { horizontalCenter: poster.horizontalCenter; top: poster.bottom; topMargin: -10 }
            spacing: AppTheme.spaceXs
            RankTag { objectName: "subtitleTag"; text: card.modelData.subtitleTag; tagColor: AppTheme.subtitleTag }
            RankTag { objectName: "voiceTag"; text: card.modelData.voiceTag; tagColor: AppTheme.voiceTag }
        }
        Row {
            anchors { top: poster.bottom; topMargin: AppTheme.space2xl; left: parent.left; right: parent.right }
            spacing: AppTheme.spaceSm
            AppText {
                text: card.modelData.rank
                color: AppTheme.rating
                font.pixelSize: AppTheme.fontDisplay
                font.italic: true
                font.weight: Font.Black
            }
            AppText {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - x
                text: card.modelData.card.title
                textFormat: Text.PlainText
                color: "white"
                font.pixelSize: AppTheme.fontSmall
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: card.activated()
        }
    }

    // The subtitle and voice tags over a poster.
    component RankTag: Chip {
        property color tagColor
        visible: text !== ""
        height: 18
        horizontalPadding: 5
        color: Qt.rgba(tagColor.r, tagColor.g, tagColor.b, 0.9)
        textColor: "white"
        pixelSize: AppTheme.fontMicro
        bold: true
    }
}
