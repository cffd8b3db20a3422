import QtQuick
import QtQuick.Controls
import Tavelo

// A downloaded episode played from disk: a black title bar, then the video with
// the desktop controls, a spinner while it opens, or the error with "Thử lại".
Rectangle {
    id: page
    objectName: "offlinePlayerScreen"
    property string title
    property string filePath
    property string titleKey
    color: "black"

    readonly property OfflinePlayerModel model: OfflinePlayerModel {
        id: player
        title: page.title
        filePath: page.filePath
    }
    Component.onCompleted: player.start()

    Rectangle {
        id: appBar
        height: 56
        color: "black"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        IconButton {
            id: back
            objectName: "backButton"
            anchors { left: parent.left; leftMargin: AppTheme.spaceMd; verticalCenter: parent.verticalCenter }
            width: 40
            height: 40
            glyph: Icons.arrowBack
            glyphSize: AppTheme.fontHeadlineLarge
            hoverColor: "transparent"
            onClicked: Navigator.maybePop()
        }
        AppText {
            objectName: "playerTitle"
            anchors { left: back.right; leftMargin: AppTheme.spaceMd; right: parent.right; rightMargin: AppTheme.space3xl; verticalCenter: parent.verticalCenter }
            text: page.title
            elide: Text.ElideRight
            color: "white"
            font.pixelSize: AppTheme.fontHeading
            font.weight: Font.DemiBold
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
    }

    Item {
        anchors { left: parent.left; right: parent.right; top: appBar.bottom; bottom: parent.bottom }

        // Present while opening too: the picture's render context lets the opening go on.
        PlayerView {
            id: view
            objectName: "offlinePlayerView"
            anchors.fill: parent
            focus: true
            visible: player.videoController !== null
            videoController: player.videoController
            titleKey: page.titleKey
            remembers: page.titleKey !== ""
            controls: player.loading ? null : controlsComponent
        }
        Component { id: controlsComponent; DesktopControls {} }

        BusyIndicator {
            objectName: "offlineLoading"
            anchors.centerIn: parent
            running: player.loading
            visible: running
            palette.dark: AppTheme.accent
        }

        // The playlist would not open, or the video failed while playing.
        ErrorState {
            objectName: "offlineError"
            anchors.centerIn: parent
            width: Math.min(parent.width - 48, 420)
            visible: !player.loading && player.error !== ""
            glyph: Icons.error
            textName: "offlineErrorText"
            text: player.error
            retryName: "offlineRetry"
            retryIcon: Icons.refresh
            onRetry: player.retry()
        }
    }
}
