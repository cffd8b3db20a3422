import QtQuick
import QtQuick.Controls
import Tavelo

// A video with replaceable controls. Full screen is a route of its own: the
// picture moves onto a layer over the whole window and a fresh control layer is
// made there, while the same player view controller serves both.
FocusScope {
    id: root

    property AbstractVideoController videoController
    // The title whose volume and tracks this view's own controller remembers (none: nothing is).
    property string titleKey
    property bool remembers: false
    // The control layer; the player screen puts the desktop controls here.
    property Component controls: Component { DesktopControls {} }
    // A screen that follows the full-screen state itself passes its own controller.
    property PlayerViewController viewController: ownController
    readonly property PlayerViewController playerViewController: viewController
    readonly property bool fullScreen: viewController ? viewController.fullScreen : false

    // Brings the control layer's bar up: the keyboard is about to reach it.
    function showControls() {
        const layer = root.fullScreen ? fullScreenControls.item : normalControls.item
        if (layer && layer.model)
            layer.model.show()
    }

    PlayerViewController {
        id: ownController
        videoController: root.videoController
        titleKey: root.titleKey
        remembers: root.remembers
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
        readonly property PlayerViewController playerViewController: root.viewController

        // Over the whole window the back shell is out of reach: back here
        // (Alt+Left, Browser Back, the mouse's back button) leaves full screen.
        Keys.onPressed: (event) => {
            const back = event.key === Qt.Key_Back || event.key === Qt.Key_Escape
                || (event.key === Qt.Key_Left && (event.modifiers & Qt.AltModifier))
            if (back && root.fullScreen) {
                if (!event.isAutoRepeat) // held: leaves full screen once, the page stays
                    root.viewController.exitFullScreen()
                event.accepted = true
            }
        }
        MouseArea {
            anchors.fill: parent
            z: 2
            acceptedButtons: Qt.BackButton
            onPressed: (mouse) => { if (root.fullScreen) root.viewController.exitFullScreen() }
        }
        // The next episode opens while full screen stays on.
        BusyIndicator {
            anchors.centerIn: parent
            z: 2
            running: root.fullScreen && (!root.videoController || !root.videoController.initialized)
            visible: running
        }
    }

    VideoSurface {
        id: picture
        parent: root.fullScreen ? fullScreenLayer : normalLayer
        anchors.fill: parent
        controller: root.videoController
        z: 0
    }

    Loader {
        id: normalControls
        parent: normalLayer
        anchors.fill: parent
        active: !root.fullScreen
        focus: active
        z: 1
        sourceComponent: root.controls
    }

    Loader {
        id: fullScreenControls
        parent: fullScreenLayer
        anchors.fill: parent
        active: root.fullScreen
        focus: active
        z: 1
        sourceComponent: root.controls
    }
}
