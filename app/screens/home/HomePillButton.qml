import QtQuick
import Tavelo

// A pill-shaped button of the featured slider: a gold gradient ("Xem phim")
// or an outline ("Thông tin"), with an icon before its label.
Rectangle {
    id: pill
    property string text
    property string icon
    property bool filled: false
    signal clicked()

    implicitWidth: content.implicitWidth + 36
    implicitHeight: 42
    radius: height / 2
    color: filled ? "transparent" : Qt.rgba(1, 1, 1, mouse.containsMouse ? 0.12 : 0.04)
    border.width: filled ? 0 : 1
    border.color: Qt.rgba(1, 1, 1, 0.5)
    scale: mouse.pressed ? 0.97 : 1

    Rectangle {
        anchors.fill: parent
        radius: parent.radius
        visible: pill.filled
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: mouse.containsMouse ? "#E8C85A" : "#DDBB45" }
            GradientStop { position: 1; color: mouse.containsMouse ? "#C29A22" : "#B48B1C" }
        }
    }

    Row {
        id: content
        anchors.centerIn: parent
        spacing: 6
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: pill.icon
            font.family: AppTheme.iconFont
            font.pixelSize: 20
            color: pill.filled ? "black" : "white"
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: pill.text
            color: pill.filled ? "black" : "white"
            font.pixelSize: 14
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
