import QtQuick
import QtQuick.Controls
import Tavelo

// The application root: one navigator (following the C++ Navigator) inside the
// desktop back shell, and the one toast area above every page.
Item {
    id: root
    objectName: "appRoot"

    Rectangle { anchors.fill: parent; color: AppTheme.pageBackground }

    BackShell {
        id: backShell
        anchors.fill: parent

        StackView {
            id: stack
            objectName: "navigator"
            anchors.fill: parent
            focus: true
            initialItem: MainShell { objectName: "mainShell" }

            // Whether the page entering or leaving uses the detail screen's fade.
            property bool expandTransition: false
            property var expandFlags: [false]

            pushEnter: Transition {
                NumberAnimation { property: "opacity"; from: 0; to: 1
                    duration: stack.expandTransition ? 350 : 220
                    easing.type: stack.expandTransition ? Easing.OutCubic : Easing.OutQuad }
            }
            pushExit: Transition {
                PauseAnimation { duration: stack.expandTransition ? 350 : 220 }
            }
            popEnter: Transition {
                PauseAnimation { duration: stack.expandTransition ? 300 : 180 }
            }
            popExit: Transition {
                NumberAnimation { property: "opacity"; from: 1; to: 0
                    duration: stack.expandTransition ? 300 : 180
                    easing.type: stack.expandTransition ? Easing.InCubic : Easing.InQuad }
            }
            replaceEnter: pushEnter
            replaceExit: popExit

            // Where the focus was on each page under the top one (the card that
            // opened the page above it): back returns there once the page is on top.
            property var focusTrail: []
            property var pendingFocus: null
            onBusyChanged: if (!busy && pendingFocus !== null) Qt.callLater(stack.restoreFocus)
            function restoreFocus() {
                const item = pendingFocus
                pendingFocus = null
                if (item && item.visible && !stack.busy)
                    item.forceActiveFocus(Qt.OtherFocusReason)
            }
        }
    }

    // F5 and Ctrl+R refresh the screen on top (the shell: its tab) when it can
    // refresh, as its pull-to-refresh does.
    Shortcut {
        sequences: ["F5", "Ctrl+R"]
        context: Qt.WindowShortcut
        onActivated: {
            const page = stack.currentItem
            if (page && !stack.busy && typeof page.refresh === "function")
                page.refresh()
        }
    }

    // Update offer, announcement, update progress and errors of the desktop
    // manifest: built when the first of them opens (none is up at start), and
    // kept for the next.
    Loader {
        anchors.fill: parent
        active: false
        readonly property bool wanted: ManifestDialogs.updateOfferOpen || ManifestDialogs.announcementOpen
                                       || ManifestDialogs.progressOpen || ManifestDialogs.errorOpen
        onWantedChanged: if (wanted) active = true
        Component.onCompleted: if (wanted) active = true
        sourceComponent: ManifestDialogHost {}
    }

    ToastArea {
        objectName: "toastArea"
        anchors.fill: parent
        z: 2000
    }

    // Focus left on the window itself (a dialog or sheet has closed) goes back
    // to the page on screen, so that its keys and the back keys work again.
    function focusLost() {
        const window = root.Window.window
        return window !== null && (window.activeFocusItem === null || window.activeFocusItem === window.contentItem)
    }
    Connections {
        target: root.Window.window
        function onActiveFocusItemChanged() {
            if (root.focusLost())
                Qt.callLater(() => { if (root.focusLost() && stack.currentItem) stack.currentItem.forceActiveFocus() })
        }
    }

    Connections {
        target: Navigator
        function onPushRequested(component, properties, expand) {
            stack.expandTransition = expand
            stack.expandFlags.push(expand)
            stack.focusTrail.push(root.Window.window ? root.Window.window.activeFocusItem : null)
            // The player opens at once: a fade drawn at the full frame rate over
            // both pages would take the processor from the stream's opening.
            const immediate = String(component).endsWith("/screens/player/PlayerScreen.qml")
            stack.push(component, properties, immediate ? StackView.Immediate : StackView.Transition)
        }
        function onReplaceRequested(component, properties) {
            stack.expandTransition = false
            stack.expandFlags[stack.expandFlags.length - 1] = false
            stack.replace(component, properties)
        }
        function onPopRequested(count) {
            for (let i = 0; i < count && stack.depth > 1; ++i) {
                stack.expandTransition = stack.expandFlags.pop()
                stack.pendingFocus = stack.focusTrail.pop() ?? null
                stack.pop()
            }
        }
    }
}
