import QtQuick
import Tavelo

// The home page's header: the logo, and on narrow windows the settings,
// downloads, history and search buttons (wide windows have them in the bar).
Item {
    id: header
    property bool desktop: true
    property bool activeDownloads: false

    height: 58

    Image {
        objectName: "homeLogo"
        anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
        height: 40
        fillMode: Image.PreserveAspectFit
        source: "qrc:/assets/images/app_logo.png"
        sourceSize.height: 80 // sharp at twice the size
        asynchronous: true
    }

    Row {
        objectName: "headerActions"
        visible: !header.desktop
        anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
        spacing: 0

        HomeIconButton {
            objectName: "headerSettings"
            icon: Icons.settings
            onClicked: Navigator.pushScreen("settings")
        }
        HomeIconButton {
            objectName: "headerDownloads"
            icon: header.activeDownloads ? Icons.downloading : Icons.download
            color: header.activeDownloads ? AppTheme.downloadActive : "white"
            onClicked: Navigator.pushScreen("downloads")
        }
        HomeIconButton {
            objectName: "headerHistory"
            icon: Icons.history
            onClicked: Navigator.pushScreen("library")
        }
        HomeIconButton {
            objectName: "headerSearch"
            icon: Icons.search
            onClicked: Navigator.pushScreen("search")
        }
    }
}
