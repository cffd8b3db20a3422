import QtQuick

// The soft black shadow of a rounded rectangle, drawn by one small shader (no
// blur pass, no off-screen layer). Give it the rectangle's geometry grown by
// `blur` on every side, e.g. `anchors { fill: card; margins: -blur }`.
ShaderEffect {
    property real radius: 0
    property real blur: 10
    property real strength: 0.3 // opacity at the rectangle's edge and inside

    readonly property size itemSize: Qt.size(width, height)
    fragmentShader: "qrc:/shaders/soft_shadow.frag.qsb"
}
