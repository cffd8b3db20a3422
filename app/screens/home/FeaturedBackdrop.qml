import QtQuick
import Tavelo

// The large picture behind the featured slider. A new picture cross-fades in
// over the old one; a missing one leaves the page colour. Wide windows show the
// picture sharp, narrow ones enlarged, blurred and darkened.
Item {
    id: backdrop
    property url source
    property bool desktop: true
    readonly property int fadeMs: 420

    clip: true

    // Two layers that take turns: the one in front fades in over the other.
    property Item front: layerA
    property Item back: layerB

    function show(url) {
        const next = backdrop.front === layerA ? layerB : layerA
        next.opacity = 0
        next.z = 1
        backdrop.front.z = 0
        next.url = url
        backdrop.back = backdrop.front
        backdrop.front = next
        if (next.status !== Image.Loading)
            fadeIn.restart()
    }
    onSourceChanged: show(source)
    Component.onCompleted: show(source)

    NumberAnimation {
        id: fadeIn
        target: backdrop.front
        property: "opacity"
        from: 0; to: 1
        duration: backdrop.fadeMs
        onFinished: backdrop.back.opacity = 0
    }

    component Layer: NetworkImage {
        id: layer
        anchors.fill: parent
        // Wide: the picture as it is, top-aligned. Narrow: decoded tiny and
        // scaled up 10 % larger than the box, which blurs it softly for nothing.
        anchors.margins: backdrop.desktop ? 0 : -backdrop.width * 0.05
        fillMode: Image.PreserveAspectCrop
        verticalAlignment: Image.AlignTop
        smooth: true
        sourceSize.width: backdrop.desktop ? 1280 : 40
        onStatusChanged: if (layer === backdrop.front && status !== Image.Loading) fadeIn.restart()
    }
    Layer { id: layerA; opacity: 0 }
    Layer { id: layerB; opacity: 0 }

    // Narrow: a 48 % black layer and a faint accent glow at the top.
    Rectangle {
        anchors.fill: parent
        z: 2
        visible: !backdrop.desktop
        color: Qt.rgba(0, 0, 0, 0.48)
    }
    Rectangle {
        z: 2
        visible: !backdrop.desktop
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 220
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.rgba(AppTheme.accent.r, AppTheme.accent.g, AppTheme.accent.b, 0.16) }
            GradientStop { position: 1; color: "transparent" }
        }
    }
    // Fades into the page: at the bottom, and on wide windows at both sides.
    Rectangle {
        z: 2
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: parent.height * (backdrop.desktop ? 0.55 : 0.6)
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.rgba(AppTheme.pageBackground.r, AppTheme.pageBackground.g, AppTheme.pageBackground.b, 0) }
            GradientStop { position: 0.6; color: Qt.rgba(AppTheme.pageBackground.r, AppTheme.pageBackground.g, AppTheme.pageBackground.b, 0.75) }
            GradientStop { position: 1; color: AppTheme.pageBackground }
        }
    }
    Rectangle {
        z: 2
        visible: backdrop.desktop
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 160
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.rgba(0, 0, 0, 0.55) }
            GradientStop { position: 1; color: "transparent" }
        }
    }
    Rectangle {
        z: 2
        visible: backdrop.desktop
        anchors { top: parent.top; bottom: parent.bottom; left: parent.left }
        width: 150
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: AppTheme.pageBackground }
            GradientStop { position: 1; color: Qt.rgba(AppTheme.pageBackground.r, AppTheme.pageBackground.g, AppTheme.pageBackground.b, 0) }
        }
    }
    Rectangle {
        z: 2
        visible: backdrop.desktop
        anchors { top: parent.top; bottom: parent.bottom; right: parent.right }
        width: 150
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: Qt.rgba(AppTheme.pageBackground.r, AppTheme.pageBackground.g, AppTheme.pageBackground.b, 0) }
            GradientStop { position: 1; color: AppTheme.pageBackground }
        }
    }
}
