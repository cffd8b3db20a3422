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
        anchors { left: parent.left; leftMargin: AppTheme.pageMargin; verticalCenter: parent.verticalCenter }
        height: 40
        fillMode: Image.PreserveAspectFit
        source: "qrc:/assets/images/app_logo.png"
        sourceSize.height: 80 // sharp at twice the size
        asynchronous: true
    }

    Row {
        objectName: "headerActions"
        visible: !header.desktop
        anchors { right: parent.right; rightMargin: AppTheme.spaceMd; verticalCenter: parent.verticalCenter }
        spacing: 0

        IconButton {
            objectName: "headerSettings"
            width: 44; height: 44; highlightInset: 4; glyphSize: AppTheme.fontHeadlineLarge
            glyph: Icons.settings
            onClicked: Navigator.pushScreen("settings")
        }
        IconButton {
            objectName: "headerDownloads"
            width: 44; height: 44; highlightInset: 4; glyphSize: AppTheme.fontHeadlineLarge
            glyph: header.activeDownloads ? Icons.downloading : Icons.download
            tint: header.activeDownloads ? AppTheme.downloadActive : "white"
            onClicked: Navigator.pushScreen("downloads")
        }
        IconButton {
            objectName: "headerHistory"
            width: 44; height: 44; highlightInset: 4; glyphSize: AppTheme.fontHeadlineLarge
            glyph: Icons.history
            onClicked: Navigator.pushScreen("library")
        }
        IconButton {
            objectName: "headerSearch"
            width: 44; height: 44; highlightInset: 4; glyphSize: AppTheme.fontHeadlineLarge
            glyph: Icons.search
            onClicked: Navigator.pushScreen("search")
        }
    }
}
