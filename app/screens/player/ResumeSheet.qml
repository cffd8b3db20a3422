import QtQuick
import QtQuick.Controls
import Tavelo

// The resume offer: a bottom sheet that only its buttons close (a tap outside
// does nothing). Escape leaves it as a dragged-away sheet would: from the start.
// It holds the keyboard on "Tiếp tục" while open; Tab moves between its buttons.
Popup {
    id: sheet
    property PlayerScreenModel playerModel

    parent: Overlay.overlay
    modal: true
    closePolicy: Popup.NoAutoClose
    visible: playerModel !== null && playerModel.resumeOffered
    width: Math.min(parent ? parent.width : 480, 560)
    x: ((parent ? parent.width : 0) - width) / 2
    y: (parent ? parent.height : 0) - height
    padding: AppTheme.space4xl
    focus: true
    onOpened: continueButton.forceActiveFocus()

    enter: Transition { NumberAnimation { property: "y"; from: (sheet.parent ? sheet.parent.height : 0); duration: 200; easing.type: Easing.OutCubic } }
    background: Rectangle {
        color: AppTheme.surface
        radius: AppTheme.radiusSheet
        Rectangle { anchors { left: parent.left; right: parent.right; bottom: parent.bottom } height: AppTheme.radiusSheet; color: parent.color }
    }
    Overlay.modal: Rectangle { color: AppTheme.scrim }

    contentItem: Column {
        spacing: AppTheme.space2xl
        Keys.onEscapePressed: sheet.playerModel.answerResume(false)

        AppText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: Icons.history
            font.family: AppTheme.iconFont
            font.pixelSize: AppTheme.glyphSmall
            color: AppTheme.accent
        }
        AppText {
            objectName: "resumeQuestion"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: sheet.playerModel ? sheet.playerModel.resumeQuestion : ""
            color: "white"
            font.pixelSize: AppTheme.fontTitle
            font.weight: Font.DemiBold
            wrapMode: Text.Wrap
        }
        AppText {
            objectName: "resumeDetail"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: sheet.playerModel ? sheet.playerModel.resumeDetail : ""
            color: AppTheme.mutedText
            font.pixelSize: AppTheme.fontLabel
            wrapMode: Text.Wrap
        }
        Row {
            width: parent.width
            spacing: AppTheme.spaceXl
            SheetButton {
                objectName: "resumeFromStart"
                text: "Xem từ đầu"
                onClicked: sheet.playerModel.answerResume(false)
            }
            SheetButton {
                id: continueButton
                objectName: "resumeContinue"
                text: sheet.playerModel ? sheet.playerModel.resumeContinueText : ""
                primary: true
                focus: true
                onClicked: sheet.playerModel.answerResume(true)
            }
        }
    }

    // The two answers side by side: an outlined one and the highlighted one.
    component SheetButton: Button {
        id: button
        property bool primary: false
        width: (parent.width - parent.spacing) / 2
        height: 44
        Accessible.name: text
        Keys.onPressed: (event) => { if (KeyboardFocus.activates(event)) button.clicked() }
        FocusRing { radius: AppTheme.radiusPoster + gap }
        contentItem: AppText {
            text: button.text
            color: button.primary ? "black" : "white"
            font.pixelSize: AppTheme.fontBodyLarge
            font.weight: button.primary ? Font.DemiBold : Font.Normal
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            Accessible.ignored: true
        }
        background: Rectangle {
            radius: AppTheme.radiusPoster
            color: button.primary ? (button.hovered ? Qt.lighter(AppTheme.accent, 1.1) : AppTheme.accent)
                                  : (button.hovered ? AppTheme.whiteHover : "transparent")
            border.color: button.primary ? "transparent" : AppTheme.whiteOutline
        }
    }
}
