import QtQuick
import QtQuick.Controls
import Tavelo

// A round icon button: a glyph of the icon font, optionally followed by a label
// (the button then grows into a pill), with a hover highlight and an optional
// tooltip. The tooltip, the label or what its glyph does names it for screen
// readers; it is a stop of the Tab chain, and Enter or Space presses it.
Item {
    id: button
    property string glyph
    property string label
    property string tip
    property color tint: "white"
    property int glyphSize: AppTheme.fontHeadline
    property int labelWeight: Font.Medium
    // The round background: how far it stays inside the button's box, its
    // colour at rest and under the mouse.
    property real highlightInset: 0
    property color idleColor: "transparent"
    property color hoverColor: Qt.rgba(1, 1, 1, 0.1)
    property color borderColor: "transparent"
    // A new glyph comes in with a short cross-fade.
    property bool fadeGlyph: false
    // A toggle (watch later): screen readers say whether it is on.
    property bool checkable: false
    property bool checked: false
    signal clicked()

    readonly property bool hovered: area.containsMouse

    implicitWidth: label === "" ? 36 : content.implicitWidth + 24
    implicitHeight: 36

    activeFocusOnTab: visible && enabled
    Accessible.role: Accessible.Button
    Accessible.name: tip !== "" ? tip : label !== "" ? label : Icons.spokenName(glyph)
    Accessible.onPressAction: button.clicked()
    Accessible.checkable: checkable
    Accessible.checked: checked
    Keys.onPressed: (event) => { if (KeyboardFocus.activates(event)) button.clicked() }

    Rectangle {
        id: highlight
        anchors.fill: parent
        anchors.margins: button.highlightInset
        radius: height / 2
        color: area.containsMouse ? button.hoverColor : button.idleColor
        border.color: button.borderColor
    }
    FocusRing { radius: highlight.radius + gap }
    Row {
        id: content
        anchors.centerIn: parent
        spacing: AppTheme.spaceSm
        AppText {
            id: glyphText
            visible: button.glyph !== ""
            Accessible.ignored: true
            anchors.verticalCenter: parent.verticalCenter
            text: button.glyph
            font.family: AppTheme.iconFont
            font.pixelSize: button.glyphSize
            color: button.tint
            Behavior on text {
                enabled: button.fadeGlyph
                SequentialAnimation {
                    NumberAnimation { target: glyphText; property: "opacity"; to: 0; duration: 100 }
                    PropertyAction {}
                    NumberAnimation { target: glyphText; property: "opacity"; to: 1; duration: 100 }
                }
            }
        }
        AppText {
            visible: button.label !== ""
            Accessible.ignored: true
            anchors.verticalCenter: parent.verticalCenter
            text: button.label
            color: button.tint
            font.pixelSize: AppTheme.fontLabel
            font.weight: button.labelWeight
        }
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: button.clicked()
    }
    ToolTip.visible: tip.length > 0 && area.containsMouse
    ToolTip.text: tip
    ToolTip.delay: 500
}
