import QtQuick
import Qt5Compat.GraphicalEffects
import Tavelo

// A network poster with rounded corners. A surface-coloured box while loading
// (with a film icon unless `loadingIcon` is false) and a broken-image icon on
// error. Children are drawn over the picture, inside the rounded clip.
Item {
    id: poster
    property url source
    property real radius: 10
    property bool loadingIcon: true
    property real iconSize: Math.max(18, Math.min(width, height) * 0.22)
    default property alias overlay: content.data
    readonly property int status: image.status

    Item {
        id: clipped
        anchors.fill: parent
        layer.enabled: true
        layer.effect: OpacityMask {
            maskSource: Rectangle { width: clipped.width; height: clipped.height; radius: poster.radius }
        }

        Rectangle {
            anchors.fill: parent
            color: AppTheme.surface
            visible: image.status !== Image.Ready
            Text {
                anchors.centerIn: parent
                readonly property bool failed: image.status === Image.Error || image.status === Image.Null
                visible: failed || poster.loadingIcon
                text: failed ? Icons.brokenImage : Icons.movie
                font.family: AppTheme.iconFont
                font.pixelSize: poster.iconSize
                color: AppTheme.hint
            }
        }
        Image {
            id: image
            anchors.fill: parent
            source: poster.source
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
            cache: true
            // One fixed decode size (the largest poster drawn, 400 px high): a size
            // that followed the layout would restart every load on each resize,
            // and Qt 6.4 can then hand a cancelled load's picture to another card.
            sourceSize.height: 400
        }
        Item {
            id: content
            anchors.fill: parent
        }
    }
}
