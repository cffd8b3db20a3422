import QtQuick
import Tavelo

// A poster cut to the slanted-top shape over that shape's drop shadow (black at
// 40 %, 4 px down, blur 8): the home ranking's look. One small shader draws the
// picture, the cut and the shadow, straight from the image's texture.
Item {
    id: slanted
    property url source
    property bool slantLeftHigh: false
    // Height the picture is decoded at: the height it is shown at.
    property int decodeHeight: 400
    readonly property int status: image.status
    readonly property real shadowBlur: 8

    NetworkImage {
        id: image
        visible: false // drawn by the effect below
        url: slanted.source
        sourceSize.height: slanted.decodeHeight
    }

    ShaderEffect {
        objectName: "slantedPicture"
        anchors { fill: parent; margins: -slanted.shadowBlur - 4 }
        readonly property Image source: image
        readonly property size itemSize: Qt.size(width, height)
        readonly property size pictureSize: Qt.size(image.implicitWidth, image.implicitHeight)
        readonly property real margin: slanted.shadowBlur + 4
        readonly property real slant: 20
        readonly property real radius: AppTheme.radiusSm
        readonly property real leftHigh: slanted.slantLeftHigh ? 1 : 0
        readonly property real blur: slanted.shadowBlur
        readonly property point shadowOffset: Qt.point(0, 4)
        readonly property real shadowStrength: 0.4
        readonly property real pictureReady: image.status === Image.Ready ? 1 : 0
        readonly property color surfaceColor: AppTheme.surface
        fragmentShader: "qrc:/shaders/slanted_image.frag.qsb"
    }

    AppText {
        anchors.centerIn: parent
        visible: image.status !== Image.Ready
        text: image.status === Image.Loading ? Icons.movie : Icons.brokenImage
        font.family: AppTheme.iconFont
        font.pixelSize: AppTheme.fontHeadlineLarge
        color: AppTheme.hint
    }
}
