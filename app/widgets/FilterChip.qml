import QtQuick
import QtQuick.Controls
import Tavelo

// One chip of a filter row: gold gradient with dark bold text while
// highlighted, dark with grey text otherwise; an optional icon glyph before the
// label and one after it (the more/less chip's arrow).
Rectangle {
    id: chip
    property string label
    property string icon
    property string trailingIcon
    property bool highlighted: false
    property color iconColor: highlighted ? "#1A1A1A" : AppTheme.mutedText
    signal tapped()

    height: 32
    implicitWidth: row.implicitWidth + 28
    width: implicitWidth
    radius: 16
    color: highlighted ? AppTheme.accent : (hover.hovered ? Qt.lighter(AppTheme.chipBackground, 1.35) : AppTheme.chipBackground)
    border.width: highlighted ? 0 : 1
    border.color: Qt.rgba(1, 1, 1, 0.06)

    // The gold of a highlighted chip.
    Rectangle {
        anchors.fill: parent
        radius: parent.radius
        visible: chip.highlighted
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: "#E8C547" }
            GradientStop { position: 1; color: "#B8901F" }
        }
    }

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 5
        Text {
            visible: chip.icon !== ""
            anchors.verticalCenter: parent.verticalCenter
            text: chip.icon
            font.family: AppTheme.iconFont
            font.pixelSize: 16
            color: chip.iconColor
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: chip.label
            textFormat: Text.PlainText
            font.pixelSize: 13
            font.weight: chip.highlighted ? Font.Bold : Font.Normal
            color: chip.highlighted ? "#1A1A1A" : AppTheme.mutedText
        }
        Text {
            visible: chip.trailingIcon !== ""
            anchors.verticalCenter: parent.verticalCenter
            text: chip.trailingIcon
            font.family: AppTheme.iconFont
            font.pixelSize: 16
            color: chip.iconColor
        }
    }

    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
    TapHandler { onTapped: chip.tapped() }
}
