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
        Text {
            id: back
            objectName: "backButton"
            anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
            text: Icons.arrowBack
            font.family: AppTheme.iconFont
            font.pixelSize: 24
            color: "white"
            MouseArea { anchors.fill: parent; anchors.margins: -8; cursorShape: Qt.PointingHandCursor; onClicked: Navigator.maybePop() }
        }
        Text {
            objectName: "playerTitle"
            anchors { left: back.right; leftMargin: 16; right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
            text: page.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: "white"
            font.pixelSize: 17
            font.weight: Font.DemiBold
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
