import QtQuick
import QtQuick.Controls
import Tavelo

// A dialog action: muted text for dismissal, accent-filled for the main action.
Button {
    id: button
    property bool primary: false

    flat: !primary
    padding: 10
    leftPadding: 18
    rightPadding: 18

    contentItem: Text {
        text: button.text
        font.pixelSize: 14
        font.weight: button.primary ? Font.DemiBold : Font.Normal
        color: button.primary ? "#111111" : AppTheme.mutedText
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    background: Rectangle {
        radius: 10
        color: button.primary ? (button.down ? Qt.darker(AppTheme.accent, 1.15) : AppTheme.accent)
                              : (button.hovered ? Qt.rgba(1, 1, 1, 0.06) : "transparent")
    }
}
