import QtQuick
import QtQuick.Controls
import Tavelo

// A dialog's action: plain text (muted unless tinted) for dismissal, filled
// with the accent for the main action or with red for one that deletes.
Button {
    id: button
    property bool primary: false
    property bool danger: false
    property color tint: AppTheme.mutedText

    readonly property bool filled: primary || danger
    readonly property color fill: danger ? AppTheme.error : AppTheme.accent

    flat: !filled
    padding: AppTheme.spaceLg
    leftPadding: 18
    rightPadding: 18

    Accessible.name: text
    Keys.onPressed: (event) => { if (KeyboardFocus.activates(event)) button.clicked() }
    FocusRing { radius: AppTheme.radiusPoster + gap }

    contentItem: AppText {
        text: button.text
        font.pixelSize: AppTheme.fontLabel
        font.weight: button.filled ? Font.DemiBold : Font.Normal
        color: button.danger ? "white" : button.primary ? AppTheme.onGoldDialog : button.tint
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    background: Rectangle {
        radius: AppTheme.radiusPoster
        color: button.filled ? (button.down ? Qt.darker(button.fill, 1.15) : button.fill)
                             : (button.hovered ? Qt.rgba(1, 1, 1, 0.06) : "transparent")
        opacity: button.danger && !button.enabled ? 0.6 : 1
    }
}
