import QtQuick
import QtQuick.Window
import Tavelo

// A network poster with rounded corners. A surface-coloured box while loading
// (with a film icon unless `loadingIcon` is false) and a broken-image icon on
// error. Children are drawn over the picture; those that reach a corner round
// themselves with `radius`.
Item {
    id: poster
    property url source
    property real radius: AppTheme.radiusPoster
    property bool loadingIcon: true
    property real iconSize: Math.max(18, Math.min(width, height) * 0.22)
    default property alias overlay: content.data
    readonly property int status: picture.status
    // Decoded at the height drawn (in device pixels), rounded up to a step of
    // 64 so that a resize reloads only when it crosses a step, and never above
    // the largest poster drawn: a grid of small cards keeps small pictures.
    readonly property int decodeHeight: Math.min(400, Math.max(64, Math.ceil(height * Screen.devicePixelRatio / 64) * 64))

    Rectangle {
        anchors.fill: parent
        radius: poster.radius
        color: AppTheme.surface
        visible: picture.status !== Image.Ready
        AppText {
            anchors.centerIn: parent
            readonly property bool failed: picture.status === Image.Error || picture.status === Image.Null
            visible: failed || poster.loadingIcon
            text: failed ? Icons.brokenImage : Icons.movie
            font.family: AppTheme.iconFont
            font.pixelSize: poster.iconSize
            color: AppTheme.hint
        }
    }
    RoundedImage {
        id: picture
        anchors.fill: parent
        source: poster.source
        radius: poster.radius
        sourceSize.height: poster.decodeHeight
    }
    Item {
        id: content
        anchors.fill: parent
    }
}
