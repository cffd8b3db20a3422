import QtQuick
import Tavelo

// One fact under the title: an icon and a text on a rounded box. Clickable
// when `interactive` (the rating buttons).
Rectangle {
    id: chip
    property string icon
    property string text
    property color accent: AppTheme.mutedText
    property bool interactive: false
    property bool busy: false
    signal clicked()

    implicitWidth: row.implicitWidth + 20
    implicitHeight: 30
    width: implicitWidth
    height: implicitHeight
    radius: 15
    color: hover.hovered && interactive ? Qt.lighter(AppTheme.chipBackground, 1.4) : AppTheme.chipBackground
    border.width: interactive ? 1 : 0
    border.color: Qt.rgba(accent.r, accent.g, accent.b, 0.5)
    opacity: busy ? 0.6 : 1

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 5
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: chip.icon
            font.family: AppTheme.iconFont
            font.pixelSize: 15
            color: chip.accent
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: chip.text
            textFormat: Text.PlainText
            color: chip.interactive ? chip.accent : Qt.lighter(chip.accent, 1.15)
            font.pixelSize: 13
            font.weight: Font.Medium
        }
    }

    HoverHandler { id: hover; enabled: chip.interactive; cursorShape: Qt.PointingHandCursor }
    TapHandler { enabled: chip.interactive; onTapped: chip.clicked() }
}
