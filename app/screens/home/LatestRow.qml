import QtQuick
import Tavelo

// "Phim Mới Cập Nhật": on wide windows the titles stand in columns of two.
ListView {
    id: row
    objectName: "latestRow"
    required property HomeScreenModel home
    property bool desktop: true

    readonly property real cardWidth: desktop ? 160 : 112
    readonly property real cardHeight: desktop ? 310 : 220
    readonly property int perColumn: desktop ? 2 : 1
    readonly property var videos: home.latest

    height: perColumn * cardHeight + (perColumn - 1) * 8
    orientation: ListView.Horizontal
    leftMargin: AppTheme.pageMargin; rightMargin: AppTheme.spaceMd
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    model: Math.ceil(videos.length / perColumn)

    delegate: Column {
        id: column
        required property int index
        spacing: AppTheme.spaceMd
        Repeater {
            model: Math.min(row.perColumn, row.videos.length - column.index * row.perColumn)
            VideoCard {
                required property int index
                readonly property var item: row.videos[column.index * row.perColumn + index]
                objectName: "latestCard" + (column.index * row.perColumn + index)
                video: item
                fixedWidth: row.cardWidth
                availableHeight: row.cardHeight
                height: row.cardHeight
                heroTag: "latest_" + item.slug
                onTapped: row.home.openDetail(item.slug, heroTag, item.posterImageUrl)
            }
        }
    }
}
