import QtQuick
import QtQuick.Controls
import Tavelo

// A round icon button with an optional tooltip, as the downloads rows use them.
Item {
    id: button
    property string glyph
    property string tip
    property color tint: "white"
    property int glyphSize: 22
    signal clicked()

    implicitWidth: 36
    implicitHeight: 36

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: area.containsMouse ? Qt.rgba(1, 1, 1, 0.1) : "transparent"
    }
    Text {
        anchors.centerIn: parent
        text: button.glyph
        font.family: AppTheme.iconFont
        font.pixelSize: button.glyphSize
        color: button.tint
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
