import QtQuick
import Tavelo

// A network picture filling its box (centre crop) with rounded corners. A small
// shader draws it straight from the image's texture, so a grid of cards needs no
// off-screen layer per picture (each would cost a frame buffer and a pass).
Item {
    id: rounded
    // A plain picture address (see NetworkImage).
    property url source
    property real radius: AppTheme.radiusPoster
    // One fixed decode size: a size that followed the layout would restart every
    // load on each resize.
    property alias sourceSize: image.sourceSize
    readonly property alias status: image.status

    NetworkImage {
        id: image
        visible: false // drawn by the effect below
        url: rounded.source
    }
    ShaderEffect {
        anchors.fill: parent
        visible: image.status === Image.Ready && width > 0 && height > 0
        readonly property Image source: image
        readonly property size itemSize: Qt.size(width, height)
        // A plain binding: Qt 6.4's compiled bindings lose the dependencies of a
        // Math.max() here and never update.
        readonly property size pictureSize: Qt.size(image.implicitWidth, image.implicitHeight)
        readonly property real radius: rounded.radius
        fragmentShader: "qrc:/shaders/rounded_image.frag.qsb"
    }
}
