import QtQuick
import Tavelo

// A loading placeholder block: a lighter band sweeps across it from left to
// right every 1500 ms until the block is replaced. Drawn by one small shader
// (the rounded panel and the band), so a grid of placeholders needs no layers.
ShaderEffect {
    id: block
    property real radius: AppTheme.radiusPoster

    readonly property size itemSize: Qt.size(width, height)
    readonly property color baseColor: AppTheme.surface
    readonly property color bandColor: AppTheme.chipBackground
    property real phase: 0
    readonly property bool onScreen: OnScreen.visible

    NumberAnimation on phase {
        from: 0; to: 1
        duration: AppTheme.shimmerSweepMs
        loops: Animation.Infinite
        running: block.onScreen
    }
    fragmentShader: "qrc:/shaders/shimmer.frag.qsb"
}
