import QtQuick
import QtQuick.Controls
import Tavelo

// Every card, header and placeholder on one page, fed with a list of titles:
// the shell's preview of the catalogue until the home screen exists.
Rectangle {
    id: gallery
    objectName: "cardGallery"
    property var videos: []
    property string title: "Thư viện thẻ phim"
    property bool showBack: true
    color: AppTheme.pageBackground

    Flickable {
        id: flick
        anchors.fill: parent
        contentHeight: content.height + 120
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: content
            width: flick.width

            Item {
                width: parent.width; height: gallery.showBack ? 56 : 12
                AppText {
                    visible: gallery.showBack
                    anchors { left: parent.left; leftMargin: AppTheme.pageMargin; verticalCenter: parent.verticalCenter }
                    text: gallery.title
                    color: "white"; font.pixelSize: AppTheme.fontTitle; font.weight: Font.DemiBold
                }
            }

            SectionHeader { width: parent.width; title: "Phim mới cập nhật"; hasMore: true }
            ListView {
                objectName: "cardRow"
                x: 16
                width: parent.width - 16
                height: 220
                orientation: ListView.Horizontal
                model: gallery.videos
                delegate: VideoCard {
                    objectName: "galleryCard"
                    required property var modelData
                    video: modelData
                    fixedWidth: 120
                    availableHeight: 220
                    heroTag: "gallery_" + (modelData.slug || "")
                }
            }

            SectionHeader { width: parent.width; title: "Lưới thẻ phim" }
            Grid {
                id: cardGrid
                x: 16
                readonly property int cols: CardRules.gridColumns(gallery.width)
                readonly property real cellWidth: (gallery.width - 32 - (cols - 1) * 10) / cols
                columns: cols
                spacing: AppTheme.spaceLg
                Repeater {
                    model: gallery.videos.slice(0, cardGrid.cols * 2)
                    VideoCard {
                        objectName: "galleryCard"
                        required property var modelData
                        video: modelData
                        width: cardGrid.cellWidth
                    }
                }
            }

            SectionHeader { width: parent.width; title: "Danh sách" }
            Repeater {
                model: gallery.videos.slice(0, 3)
                VideoCardHorizontal {
                    required property var modelData
                    x: 16
                    width: content.width - 32
                    video: modelData
                }
            }

            SectionHeader { width: parent.width; title: "Top tuần" }
            Row {
                x: 16
                spacing: AppTheme.space2xl
                Repeater {
                    model: gallery.videos.slice(0, 5)
                    SlantedPoster {
                        required property var modelData
                        required property int index
                        width: 130; height: 195
                        slantLeftHigh: (index + 1) % 2 === 1
                        source: modelData.posterImageUrl || ""
                    }
                }
            }

            SectionHeader { width: parent.width; title: "Đang tải (lưới)" }
            ShimmerVideoGrid { width: parent.width; count: CardRules.gridColumns(gallery.width) }
            SectionHeader { width: parent.width; title: "Đang tải (hàng)" }
            ShimmerHorizontalList { width: parent.width }
        }
    }
}
