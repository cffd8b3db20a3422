import QtQuick
import Tavelo

// One fact under the title: an icon and a text on a rounded box. Clickable
// when `interactive` (the rating buttons).
Chip {
    id: chip
    property color accent: AppTheme.mutedText
    property bool busy: false
    signal clicked()

    implicitHeight: 30
    width: implicitWidth
    height: implicitHeight
    horizontalPadding: AppTheme.spaceLg
    radius: 15
    hoverColor: Qt.lighter(AppTheme.chipBackground, 1.4)
    border.width: interactive ? 1 : 0
    border.color: Qt.rgba(accent.r, accent.g, accent.b, 0.5)
    opacity: busy ? 0.6 : 1
    iconSize: AppTheme.fontBodyLarge
    iconColor: accent
    textColor: interactive ? accent : Qt.lighter(accent, 1.15)
    pixelSize: AppTheme.fontBody
    fontWeight: Font.Medium
    onTapped: chip.clicked()
}
