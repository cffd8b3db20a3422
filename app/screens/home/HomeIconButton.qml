import QtQuick
import Tavelo

// A round icon button of the home header, with a hover highlight.
Item {
    id: button
    property string icon
    property color color: "white"
    signal clicked()

    width: 44; height: 44

    Rectangle {
        anchors.fill: parent
        anchors.margins: 4
        radius: width / 2
        color: "white"
        opacity: mouse.containsMouse ? 0.1 : 0
    }
    Text {
        anchors.centerIn: parent
        text: button.icon
        font.family: AppTheme.iconFont
        font.pixelSize: 24
        color: button.color
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: button.clicked()
    }
}
