import QtQuick
import QtQuick.Controls
import Tavelo

// A poster ad as a modal dialog: closable after a five-second countdown, never by
// tapping outside. `closed` tells the opener it has gone (PosterAdOverlay::show
// in C++ opens it and awaits that).
Popup {
    id: root
    objectName: "posterAdOverlay"
    property string imageUrl
    signal closedByAd()

    readonly property alias posterState: poster
    modal: true
    // The keyboard's focus stays inside, on the close button, until it closes.
    focus: true
    closePolicy: Popup.NoAutoClose
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    padding: 0
    background: Item {}
    Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.87) }

    PosterAdState {
        id: poster
        imageUrl: root.imageUrl
        onClose: { root.close(); root.closedByAd() }
    }
    onOpened: poster.start()

    Item {
        id: frame
        objectName: "posterFrame"
        readonly property real radius: AppTheme.radiusSheet
        readonly property real maxWidth: Math.min(400, root.width - 48)
        readonly property real maxHeight: root.height - 120
        width: Math.min(maxWidth, maxHeight * 2 / 3)
        height: width * 3 / 2
        anchors.centerIn: parent

        SoftShadow {
            anchors { fill: parent; margins: -blur; topMargin: 6 - blur }
            radius: frame.radius
            blur: 18
            strength: 0.6
        }
        Rectangle {
            id: panel
            anchors.fill: parent
            radius: frame.radius
            color: AppTheme.surface

            AdImageItem {
                anchors.fill: parent
                radius: frame.radius
                image: poster.image
                opacity: poster.loading || poster.failed ? 0 : 1
                Behavior on opacity { NumberAnimation { duration: 200 } }
            }
            BusyIndicator { anchors.centerIn: parent; running: poster.loading; visible: poster.loading }
            AppText {
                anchors.centerIn: parent
                visible: poster.failed
                text: Icons.brokenImage
                font.family: AppTheme.iconFont
                font.pixelSize: AppTheme.glyphHuge
                color: AppTheme.hint
                // Once the broken-image panel is on screen the overlay closes itself a second later.
                onVisibleChanged: if (visible) Qt.callLater(poster.failureShown)
            }
        }
    }

    Item {
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: AppTheme.pageMargin }
        height: 36
        Rectangle {
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            width: posterBadge.implicitWidth + 16
            height: 24
            radius: AppTheme.radiusXs
            color: AppTheme.accentTranslucent
            AppText { id: posterBadge; anchors.centerIn: parent; text: "Quảng cáo"; color: "black"; font.pixelSize: AppTheme.fontSmall; font.bold: true }
        }
        Rectangle {
            objectName: "posterCloseButton"
            focus: true
            activeFocusOnTab: true
            Accessible.role: Accessible.Button
            Accessible.name: poster.canClose ? "Đóng quảng cáo" : "Đóng quảng cáo sau " + poster.countdown + " giây"
            Accessible.onPressAction: poster.pressClose()
            Keys.onPressed: (event) => { if (KeyboardFocus.activates(event)) poster.pressClose() }
            FocusRing {}
            anchors.right: parent.right
            width: 36
            height: 36
            radius: AppTheme.radiusToast
            color: AppTheme.scrim
            AppText {
                anchors.centerIn: parent
                text: poster.canClose ? Icons.close : poster.countdown
                font.family: poster.canClose ? AppTheme.iconFont : Qt.application.font.family
                font.pixelSize: poster.canClose ? AppTheme.fontTitleLarge : AppTheme.fontBodyLarge
                color: "white"
            }
            MouseArea { anchors.fill: parent; onClicked: poster.pressClose() }
        }
    }
}
