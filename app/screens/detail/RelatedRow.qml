import QtQuick
import Tavelo

// A titled horizontal row of related titles as portrait cards.
Column {
    id: row
    property string title
    property string tagPrefix
    property var videos: []
    property bool wide: true
    signal opened(string slug, string heroTag, string posterUrl)

    visible: videos.length > 0

    SectionHeader { width: row.width; title: row.title }
    ListView {
        objectName: row.tagPrefix + "Row"
        width: row.width
        height: row.wide ? 310 : 220
        orientation: ListView.Horizontal
        leftMargin: AppTheme.pageMargin; rightMargin: AppTheme.spaceMd
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: row.videos
        activeFocusOnTab: count > 0
        delegate: VideoCard {
            required property var modelData
            video: modelData
            fixedWidth: row.wide ? 160 : 112
            availableHeight: row.wide ? 310 : 220
            heroTag: row.tagPrefix + "_" + modelData.slug
            onTapped: row.opened(modelData.slug, heroTag, modelData.posterImageUrl)
        }
    }
}
