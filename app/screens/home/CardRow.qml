import QtQuick
import Tavelo

// A configured home row: portrait cards in one horizontal line.
ListView {
    id: row
    required property HomeScreenModel home
    property bool desktop: true
    property string rowKey
    property var videos: []

    readonly property real cardWidth: desktop ? 160 : 112
    height: desktop ? 310 : 220
    orientation: ListView.Horizontal
    leftMargin: AppTheme.pageMargin; rightMargin: AppTheme.spaceMd
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    model: videos
    activeFocusOnTab: count > 0

    delegate: VideoCard {
        required property var modelData
        video: modelData
        fixedWidth: row.cardWidth
        availableHeight: row.height
        height: row.height
        heroTag: row.rowKey + "_" + modelData.slug
        onTapped: row.home.openDetail(modelData.slug, heroTag, modelData.posterImageUrl)
    }
}
