import QtQuick
import Tavelo

// The settings screens' app bar: a back arrow that closes the screen and the title.
Item {
    id: bar
    property string title: "Cài đặt"
    height: 56

    Rectangle {
        id: back
        objectName: "settingsBack"
        anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
        width: 40; height: 40; radius: 20
        color: backMouse.containsMouse ? Qt.rgba(1, 1, 1, 0.08) : "transparent"
        Text {
            anchors.centerIn: parent
            text: "\ue5c4" // arrow_back
            font.family: AppTheme.iconFont
            font.pixelSize: 24
            color: "white"
        }
        MouseArea {
            id: backMouse
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: Navigator.maybePop()
        }
    }
    Text {
        anchors { left: back.right; leftMargin: 12; verticalCenter: parent.verticalCenter }
        text: bar.title
        color: "white"
        font.pixelSize: 18
        font.weight: Font.DemiBold
    }
}
