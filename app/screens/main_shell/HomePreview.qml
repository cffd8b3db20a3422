import QtQuick
import QtQuick.Controls
import Tavelo

// The home tab until the home screen exists: the latest titles as cards, with
// a note that the full home page is not available yet.
Rectangle {
    id: preview
    objectName: "homePreview"
    color: AppTheme.pageBackground
    property bool showBack: false
    property string title

    CardGalleryModel {
        id: galleryModel
        objectName: "homeGalleryModel"
        Component.onCompleted: reload()
    }

    Rectangle {
        id: note
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
        height: noteText.implicitHeight + 20
        radius: 12
        color: AppTheme.surface
        Text {
            id: noteText
            anchors { fill: parent; margins: 10 }
            text: "Trang chủ đầy đủ chưa có trong phiên bản này. Dưới đây là các phim mới từ danh mục."
            color: AppTheme.mutedText
            font.pixelSize: 13
            wrapMode: Text.Wrap
        }
    }

    Loader {
        anchors { left: parent.left; right: parent.right; top: note.bottom; bottom: parent.bottom }
        sourceComponent: galleryModel.loading && galleryModel.videos.length === 0 ? loadingView
                       : galleryModel.errorText !== "" ? errorView : gridView
    }

    Component {
        id: loadingView
        Column {
            SectionHeader { width: parent.width; title: "Phim mới cập nhật" }
            ShimmerVideoGrid { width: parent.width; count: 8 }
        }
    }

    Component {
        id: errorView
        Column {
            spacing: 12
            topPadding: 40
            Text { anchors.horizontalCenter: parent.horizontalCenter; text: galleryModel.errorText; color: "white"; font.pixelSize: 15 }
            Button { anchors.horizontalCenter: parent.horizontalCenter; text: "Thử lại"; onClicked: galleryModel.reload() }
        }
    }

    Component {
        id: gridView
        GridView {
            id: grid
            objectName: "homeGrid"
            clip: true
            readonly property int columns: CardRules.gridColumns(preview.width)
            leftMargin: 16; rightMargin: 16; topMargin: 0; bottomMargin: 120
            cellWidth: (width - 32) / columns
            cellHeight: cellWidth / 0.55
            model: galleryModel.videos
            cacheBuffer: 0
            header: SectionHeader { width: grid.width - 32; title: "Phim mới cập nhật" }
            ScrollBar.vertical: ScrollBar {}
            delegate: VideoCard {
                required property var modelData
                width: grid.cellWidth - 10
                availableHeight: grid.cellHeight - 10
                video: modelData
                heroTag: "home_" + modelData.slug
                onTapped: Navigator.pushExpand("detail", { slug: modelData.slug })
            }
            Component.onCompleted: preview.gridReady()
        }
    }

    signal gridReady()
}
