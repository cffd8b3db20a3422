import QtQuick
import Tavelo

// The one message area of the window, above every page.
Item {
    id: area
    property alias card: toast
    // After the bindings have settled, so that the alert carries the new message.
    function announce() { KeyboardFocus.announce(toast) }

    ToastCard {
        id: toast
        objectName: "toastCard"
        anchors { left: parent.left; right: parent.right; leftMargin: AppTheme.space2xl; rightMargin: AppTheme.space2xl }
        y: area.height - height - 18 + slide
        property real slide: 16
        message: AppNotify.message
        type: AppNotify.type
        visible: opacity > 0
        opacity: 0
        // Read out when it appears (and when a new message replaces the one shown).
        readonly property bool shown: AppNotify.phase === AppNotify.Showing
        onShownChanged: if (shown) Qt.callLater(area.announce)
        onMessageChanged: if (shown) Qt.callLater(area.announce)

        states: [
            State { name: "shown"; when: AppNotify.phase === AppNotify.Showing
                PropertyChanges { target: toast; opacity: 1; slide: 0 } },
            State { name: "leaving"; when: AppNotify.phase === AppNotify.Leaving
                PropertyChanges { target: toast; opacity: 0; slide: 12 } }
        ]
        transitions: [
            Transition { to: "shown"
                NumberAnimation { properties: "opacity,slide"; duration: 200; easing.type: Easing.OutCubic } },
            Transition { to: "leaving"
                NumberAnimation { properties: "opacity,slide"; duration: AppNotify.exitMs; easing.type: Easing.InCubic } }
        ]
    }

}
