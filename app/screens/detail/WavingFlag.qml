import QtQuick
import Tavelo

// A country flag waving in 24 vertical strips. The hoist side (left; right when
// mirrored) stays still and the free end waves most; the flag fades out towards
// the free end. `phase` runs 0→1 over one wave period.
Item {
    id: flag
    property url source
    property bool mirrored: false
    property real flagHeight: 100
    property real phase: 0

    readonly property int stripCount: 24
    readonly property real boxWidth: 1.55 * flagHeight
    readonly property real stripWidth: boxWidth / stripCount
    readonly property real t: phase * 2 * Math.PI + (mirrored ? 0.7 * Math.PI : 0)

    width: boxWidth
    height: flagHeight + 14
    visible: source.toString() !== "" && picture.status === Image.Ready

    // Loaded once; each strip draws the same texture.
    NetworkImage {
        id: picture
        visible: false
        url: flag.source
        mirror: flag.mirrored
        sourceSize.height: 240
    }

    // The strips are drawn opaque into one layer, and the fade is applied to the
    // whole flag: a fade per strip would show the strips' overlaps as seams.
    Item {
        id: strips
        anchors.fill: parent
        layer.enabled: flag.visible
        layer.smooth: true
        layer.effect: ShaderEffect {
            readonly property real mirrored: flag.mirrored ? 1 : 0
            fragmentShader: "qrc:/shaders/flag_fade.frag.qsb"
        }

        Repeater {
            model: flag.stripCount
            Item {
                required property int index
                // 0 at the hoist, 1 at the free end.
                readonly property real a: flag.mirrored ? 1 - index / (flag.stripCount - 1) : index / (flag.stripCount - 1)
                readonly property real amplitude: 5 * a * a
                x: index * flag.stripWidth
                y: 7 + amplitude * Math.sin(2 * flag.t + 4 * Math.PI * a)
                   + 0.3 * amplitude * Math.sin(3.2 * flag.t + 6 * Math.PI * a)
                width: flag.stripWidth + 0.5
                height: flag.flagHeight
                clip: true

                Image {
                    // The picture keeps its proportions; a mirrored one sits against its hoist on the right.
                    x: -parent.x + (flag.mirrored ? flag.boxWidth - width : 0)
                    height: flag.flagHeight
                    width: picture.implicitHeight > 0 ? flag.flagHeight * picture.implicitWidth / picture.implicitHeight : 0
                    source: picture.source
                    mirror: flag.mirrored
                    sourceSize.height: 240
                    smooth: true
                }
            }
        }
    }
}
