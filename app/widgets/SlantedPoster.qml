import QtQuick
import Qt5Compat.GraphicalEffects
import Tavelo

// A poster clipped to the slanted-top shape, over that shape's drop shadow
// (black at 40 %, 4 px down, blur 8): the home ranking's look.
Item {
    id: slanted
    property url source
    property bool slantLeftHigh: false
    readonly property int status: image.status

    SlantedTopShape {
        x: -blur; y: -blur
        width: slanted.width + 2 * blur; height: slanted.height + 2 * blur
        slantLeftHigh: slanted.slantLeftHigh
        color: Qt.rgba(0, 0, 0, 0.4)
        offset: Qt.point(0, 4)
        blur: 8
    }

    Item {
        id: picture
        anchors.fill: parent
        visible: false
        layer.enabled: true // a texture for the mask effect
        Rectangle {
            anchors.fill: parent
            color: AppTheme.surface
            Text {
                anchors.centerIn: parent
                text: image.status === Image.Loading ? Icons.movie : Icons.brokenImage
                visible: image.status !== Image.Ready
                font.family: AppTheme.iconFont; font.pixelSize: 24; color: AppTheme.hint
            }
        }
        Image {
            id: image
            anchors.fill: parent
            source: slanted.source
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
            // One fixed decode size (the largest poster drawn, 400 px high): a size
            // that followed the layout would restart every load on each resize,
            // and Qt 6.4 can then hand a cancelled load's picture to another card.
            sourceSize.height: 400
        }
    }

    Item {
        id: mask
        anchors.fill: parent
        visible: false
        layer.enabled: true
        SlantedTopShape {
            anchors.fill: parent
            slantLeftHigh: slanted.slantLeftHigh
            color: "black"
        }
    }

    OpacityMask {
        anchors.fill: parent
        source: picture
        maskSource: mask
    }
}
