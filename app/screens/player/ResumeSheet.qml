import QtQuick
import QtQuick.Controls
import Tavelo

// The resume offer: a bottom sheet that only its buttons close (a tap outside
// does nothing). Escape leaves it as a dragged-away sheet would: from the start.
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
    padding: 20
    focus: true

    enter: Transition { NumberAnimation { property: "y"; from: (sheet.parent ? sheet.parent.height : 0); duration: 200; easing.type: Easing.OutCubic } }
    background: Rectangle {
        color: AppTheme.surface
        radius: 16
        Rectangle { anchors { left: parent.left; right: parent.right; bottom: parent.bottom } height: 16; color: parent.color }
    }
    Overlay.modal: Rectangle { color: "#99000000" }

    PlayerIcons { id: icons }

    contentItem: Column {
        spacing: 14
        Keys.onEscapePressed: sheet.playerModel.answerResume(false)

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: icons.history
            font.family: AppTheme.iconFont
            font.pixelSize: 40
            color: AppTheme.accent
        }
        Text {
            objectName: "resumeQuestion"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: sheet.playerModel ? sheet.playerModel.resumeQuestion : ""
            color: "white"
            font.pixelSize: 18
            font.weight: Font.DemiBold
            wrapMode: Text.Wrap
        }
        Text {
            objectName: "resumeDetail"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: sheet.playerModel ? sheet.playerModel.resumeDetail : ""
            textFormat: Text.PlainText
            color: AppTheme.mutedText
            font.pixelSize: 14
            wrapMode: Text.Wrap
        }
        Row {
            width: parent.width
            spacing: 12
            Button {
                objectName: "resumeFromStart"
                width: (parent.width - parent.spacing) / 2
                height: 44
                text: "Xem từ đầu"
                contentItem: Text { text: parent.text; color: "white"; font.pixelSize: 15
                    horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter }
                background: Rectangle { radius: 10; color: parent.hovered ? "#22FFFFFF" : "transparent"; border.color: "#77FFFFFF" }
                onClicked: sheet.playerModel.answerResume(false)
            }
            Button {
                objectName: "resumeContinue"
                width: (parent.width - parent.spacing) / 2
                text: sheet.playerModel ? sheet.playerModel.resumeContinueText : ""
                height: 44
                focus: true
                contentItem: Text { text: parent.text; color: "black"; font.pixelSize: 15; font.weight: Font.DemiBold
                    horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter }
                background: Rectangle { radius: 10; color: parent.hovered ? Qt.lighter(AppTheme.accent, 1.1) : AppTheme.accent }
                onClicked: sheet.playerModel.answerResume(true)
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
            }
        }
    }
}
