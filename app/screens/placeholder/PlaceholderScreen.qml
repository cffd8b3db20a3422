import QtQuick
import Tavelo

// The page for a screen that is not built yet. It says so plainly.
Rectangle {
    id: page
    objectName: "placeholderScreen"
    property string title
    // Arguments the real screen will take; kept so that routes stay the same.
    property string slug
    property int initialTab: 0
    property var request
    property string filterType
    property string filterValue
    // Tab pages sit inside the shell and have no back button.
    property bool showBack: true

    color: AppTheme.pageBackground

    Item {
        id: appBar
        visible: page.showBack
        height: visible ? 56 : 0
        anchors { left: parent.left; right: parent.right; top: parent.top }
        AppText {
            id: back
            anchors { left: parent.left; leftMargin: AppTheme.pageMargin; verticalCenter: parent.verticalCenter }
            text: Icons.arrowBack
            font.family: AppTheme.iconFont
            font.pixelSize: AppTheme.fontHeadlineLarge
            color: "white"
            MouseArea { anchors.fill: parent; anchors.margins: -8; onClicked: Navigator.maybePop() }
        }
        AppText {
            anchors { left: back.right; leftMargin: AppTheme.pageMargin; verticalCenter: parent.verticalCenter }
            text: page.title
            color: "white"
            font.pixelSize: AppTheme.fontTitle
            font.weight: Font.DemiBold
        }
    }

    Column {
        anchors.centerIn: parent
        anchors.verticalCenterOffset: -30
        width: Math.min(parent.width - 48, 420)
        spacing: AppTheme.spaceXl
        AppText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: Icons.construction
            font.family: AppTheme.iconFont
            font.pixelSize: AppTheme.glyphLarge
            color: AppTheme.hint
        }
        AppText {
            objectName: "placeholderTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: page.title
            color: "white"
            font.pixelSize: AppTheme.fontTitleLarge
            font.weight: Font.Bold
            wrapMode: Text.Wrap
        }
        AppText {
            objectName: "placeholderMessage"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "Màn hình này chưa có trong phiên bản này."
            color: AppTheme.mutedText
            font.pixelSize: AppTheme.fontLabel
            wrapMode: Text.Wrap
        }
    }
}
