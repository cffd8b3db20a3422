import QtQuick
import Tavelo

// The settings screens' app bar: a back arrow that closes the screen and the title.
Item {
    id: bar
    property string title: "Cài đặt"
    height: 56

    IconButton {
        id: back
        objectName: "settingsBack"
        anchors { left: parent.left; leftMargin: AppTheme.spaceMd; verticalCenter: parent.verticalCenter }
        width: 40; height: 40
        glyph: Icons.arrowBack
        glyphSize: AppTheme.fontHeadlineLarge
        hoverColor: Qt.rgba(1, 1, 1, 0.08)
        onClicked: Navigator.maybePop()
    }
    Heading {
        level: "page"
        anchors { left: back.right; leftMargin: AppTheme.spaceXl; verticalCenter: parent.verticalCenter }
        text: bar.title
    }
}
