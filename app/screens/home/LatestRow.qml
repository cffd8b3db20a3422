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
    activeFocusOnTab: count > 0

    // A column takes the focus as the row's current item and hands it to one of
    // its cards; Up and Down move between the cards of the column.
    delegate: FocusScope {
        id: column
        required property int index
        width: cards.width
        height: cards.height
        Keys.onUpPressed: (event) => column.step(-1, event)
        Keys.onDownPressed: (event) => column.step(1, event)
        function step(delta, event) {
            for (let i = 0; i < cardRepeater.count; ++i) {
                const card = cardRepeater.itemAt(i)
                if (card && card.focus && cardRepeater.itemAt(i + delta)) {
                    cardRepeater.itemAt(i + delta).forceActiveFocus(Qt.OtherFocusReason)
                    return
                }
            }
            event.accepted = false
        }
        Column {
        id: cards
        spacing: AppTheme.spaceMd
        Repeater {
            id: cardRepeater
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
                focus: index === 0
                onTapped: row.home.openDetail(item.slug, heroTag, item.posterImageUrl)
            }
        }
        }
    }
}
