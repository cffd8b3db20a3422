import QtQuick
import Tavelo

// A rounded button with an optional icon before its label, in one of four
// looks: "accent" (the accent colour, dark label), "gold" (the gold gradient of
// the featured slider, dark label), "outline" (a thin white outline) or
// "raised" (a dark surface a step above the panel, white label).
Rectangle {
    id: pill
    property string text
    property string icon
    property string look: "accent"
    property int fontSize: AppTheme.fontLabel
    property int iconSize: AppTheme.fontTitleLarge
    property real horizontalPadding: AppTheme.space4xl
    property real minimumWidth: 0
    signal clicked()

    readonly property bool hovered: mouse.containsMouse
    readonly property color labelColor: look === "outline" || look === "raised" ? "white" : "black"

    implicitWidth: Math.max(minimumWidth, content.implicitWidth + 2 * horizontalPadding)
    implicitHeight: 40
    radius: height / 2
    color: look === "accent" ? (hovered ? Qt.lighter(AppTheme.accent, 1.15) : AppTheme.accent)
         : look === "outline" ? Qt.rgba(1, 1, 1, hovered ? 0.12 : 0.04)
         : look === "raised" ? (hovered ? AppTheme.raisedSurfaceHover : AppTheme.raisedSurface)
         : "transparent"
    border.width: look === "outline" ? 1 : 0
    border.color: Qt.rgba(1, 1, 1, 0.5)
    scale: look !== "accent" && mouse.pressed ? 0.97 : 1

    activeFocusOnTab: visible && enabled
    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.onPressAction: pill.clicked()
    Keys.onPressed: (event) => { if (KeyboardFocus.activates(event)) pill.clicked() }
    FocusRing {}

    Rectangle {
        anchors.fill: parent
        radius: parent.radius
        visible: pill.look === "gold"
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: pill.hovered ? AppTheme.pillGoldStartHover : AppTheme.pillGoldStart }
            GradientStop { position: 1; color: pill.hovered ? AppTheme.pillGoldEndHover : AppTheme.pillGoldEnd }
        }
    }

    Row {
        id: content
        anchors.centerIn: parent
        spacing: AppTheme.spaceSm
        AppText {
            visible: pill.icon !== ""
            Accessible.ignored: true
            anchors.verticalCenter: parent.verticalCenter
            text: pill.icon
            font.family: AppTheme.iconFont
            font.pixelSize: pill.iconSize
            color: pill.labelColor
        }
        AppText {
            anchors.verticalCenter: parent.verticalCenter
            text: pill.text
            Accessible.ignored: true
            textFormat: Text.PlainText
            color: pill.labelColor
            font.pixelSize: pill.fontSize
            font.weight: Font.DemiBold
        }
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: pill.clicked()
    }
}
