import QtQuick
import Tavelo

// A video with replaceable controls. Full screen is a route of its own: the
// picture moves onto a layer over the whole window and a fresh control layer is
// made there, while the same player view controller serves both.
FocusScope {
    id: root

    property AbstractVideoController videoController
    // The control layer; the player screen puts the desktop controls here.
    property Component controls: Component { DesktopControls {} }
    readonly property PlayerViewController playerViewController: viewController
    readonly property bool fullScreen: viewController.fullScreen

    PlayerViewController {
        id: viewController
        videoController: root.videoController
    }

    Rectangle {
        id: normalLayer
        anchors.fill: parent
        color: "black"
    }

    // The full-screen route: covers the window's content while full screen is on.
    Rectangle {
        id: fullScreenLayer
        parent: root.Window.contentItem
        anchors.fill: parent
        visible: root.fullScreen
        color: "black"
        z: 1000
        // Controls found from here still reach this view's controller.
        readonly property PlayerViewController playerViewController: viewController
    }

    VideoSurface {
        id: picture
        parent: root.fullScreen ? fullScreenLayer : normalLayer
        anchors.fill: parent
        controller: root.videoController
        z: 0
    }

    Loader {
        parent: normalLayer
        anchors.fill: parent
        active: !root.fullScreen
        focus: active
        z: 1
        sourceComponent: root.controls
    }

    Loader {
        parent: fullScreenLayer
        anchors.fill: parent
        active: root.fullScreen
        focus: active
        z: 1
        sourceComponent: root.controls
    }
}
