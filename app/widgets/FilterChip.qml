import QtQuick
import Tavelo

// One chip of a filter row: gold with a dark bold label while highlighted,
// dark with a grey label and a faint outline otherwise.
Chip {
    id: chip
    property alias label: chip.text
    interactive: true
    // Screen readers say which choice is the one made.
    Accessible.checkable: true
    Accessible.checked: highlighted
    height: 32
    width: implicitWidth
    horizontalPadding: AppTheme.space2xl
    radius: AppTheme.radiusSheet
    pixelSize: AppTheme.fontBody
    color: highlighted ? AppTheme.accent : (hovered ? hoverColor : AppTheme.chipBackground)
    border.width: highlighted ? 0 : 1
    border.color: Qt.rgba(1, 1, 1, 0.06)
}
