import QtQuick
import Tavelo

// A small rounded label with an optional icon before it and one after it:
// badges on posters, facts under titles, filter chips. While `highlighted` it
// is gold with a dark bold label; `interactive` chips react to hover and clicks.
Rectangle {
    id: chip
    property string text
    property string icon
    property string trailingIcon
    property bool highlighted: false
    property bool interactive: false
    property color textColor: highlighted ? AppTheme.onGold : AppTheme.mutedText
    property color iconColor: textColor
    property int pixelSize: AppTheme.fontCaption
    property int iconSize: AppTheme.fontSubtitle
    property bool bold: highlighted
    property int fontWeight: bold ? Font.Bold : Font.Normal
    property real horizontalPadding: AppTheme.spaceSm
    property real verticalPadding: AppTheme.space2xs
    property real spacing: 5
    property color hoverColor: Qt.lighter(AppTheme.chipBackground, 1.35)
    // What screen readers call it: its text unless told.
    property string spokenName: text
    signal tapped()

    readonly property bool hovered: hover.hovered

    implicitWidth: row.implicitWidth + 2 * horizontalPadding
    implicitHeight: row.implicitHeight + 2 * verticalPadding
    radius: AppTheme.radiusXs
    color: interactive && hovered && !highlighted ? hoverColor : AppTheme.chipBackground
    border.width: 0

    activeFocusOnTab: interactive && visible
    Accessible.role: interactive ? Accessible.Button : Accessible.StaticText
    Accessible.name: spokenName
    Accessible.onPressAction: if (interactive) chip.tapped()
    Keys.onPressed: (event) => { if (interactive && KeyboardFocus.activates(event)) chip.tapped() }
    FocusRing {}

    // The gold of a highlighted chip.
    Rectangle {
        anchors.fill: parent
        radius: parent.radius
        visible: chip.highlighted
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: AppTheme.chipGoldStart }
            GradientStop { position: 1; color: AppTheme.chipGoldEnd }
        }
    }

    Row {
        id: row
        anchors.centerIn: parent
        spacing: chip.spacing
        AppText {
            visible: chip.icon !== ""
            anchors.verticalCenter: parent.verticalCenter
            text: chip.icon
            font.family: AppTheme.iconFont
            font.pixelSize: chip.iconSize
            color: chip.iconColor
        }
        AppText {
            id: label
            anchors.verticalCenter: parent.verticalCenter
            text: chip.text
            font.pixelSize: chip.pixelSize
            font.weight: chip.fontWeight
            color: chip.textColor
        }
        AppText {
            visible: chip.trailingIcon !== ""
            anchors.verticalCenter: parent.verticalCenter
            text: chip.trailingIcon
            font.family: AppTheme.iconFont
            font.pixelSize: chip.iconSize
            color: chip.iconColor
        }
    }

    HoverHandler { id: hover; enabled: chip.interactive; cursorShape: Qt.PointingHandCursor }
    TapHandler { enabled: chip.interactive; onTapped: chip.tapped() }
}
