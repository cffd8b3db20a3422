import QtQuick
import QtQuick.Controls
import Tavelo

// A pre-roll video ad over the host's video area. The host passes the ad's fields
// and one handler for both `complete` and `skip` (it removes this view).
Rectangle {
    id: root
    property string videoUrl
    property int skipAfterSeconds
    property int durationSeconds
    signal complete()
    signal skip()

    readonly property alias adState: ad
    color: ad.failed ? "transparent" : "black"
    clip: true

    PrerollAdState {
        id: ad
        videoUrl: root.videoUrl
        skipAfterSeconds: root.skipAfterSeconds
        durationSeconds: root.durationSeconds
        onComplete: root.complete()
        onSkip: root.skip()
    }
    Component.onCompleted: ad.start()

    Column {
        anchors.centerIn: parent
        visible: ad.loading
        spacing: AppTheme.spaceXl
        BusyIndicator { anchors.horizontalCenter: parent.horizontalCenter; running: ad.loading }
        AppText { text: "Đang tải quảng cáo..."; color: "white"; font.pixelSize: AppTheme.fontLabel }
    }

    VideoSurface {
        readonly property rect area: ad.fillRectFor(root.width, root.height)
        // Present while opening too: mpv opens once its render context exists.
        opacity: ad.showVideo && !ad.failed ? 1 : 0
        controller: ad.controller
        x: area.x
        y: area.y
        width: area.width
        height: area.height
    }

    Item {
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: AppTheme.spaceXl }
        height: 36
        visible: !ad.failed

        Rectangle {
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            width: badgeText.implicitWidth + 16
            height: 24
            radius: AppTheme.radiusXs
            color: AppTheme.accentTranslucent
            AppText { id: badgeText; anchors.centerIn: parent; text: "Quảng cáo"; color: "black"; font.pixelSize: AppTheme.fontSmall; font.bold: true }
        }

        // The skip control: nothing when the ad cannot be skipped.
        Rectangle {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: root.skipAfterSeconds >= 1
            width: skipRow.implicitWidth + 20
            height: 32
            radius: AppTheme.radiusSheet
            color: ad.canSkip ? AppTheme.whiteStrong : AppTheme.scrim
            Row {
                id: skipRow
                anchors.centerIn: parent
                spacing: AppTheme.spaceXs
                AppText {
                    text: ad.canSkip ? "Bỏ qua" : "Bỏ qua sau " + ad.skipCountdown + "s"
                    color: ad.canSkip ? "black" : "white"
                    font.pixelSize: AppTheme.fontBody
                }
                AppText {
                    visible: ad.canSkip
                    text: Icons.skipNext
                    font.family: AppTheme.iconFont
                    font.pixelSize: AppTheme.fontSubtitle
                    color: "black"
                }
            }
            MouseArea {
                anchors.fill: parent
                enabled: ad.canSkip
                onClicked: ad.requestSkip()
            }
        }
    }

    // The progress line along the bottom edge.
    Rectangle {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 3
        visible: ad.showVideo && !ad.failed
        color: AppTheme.whiteFaint
        Rectangle { width: parent.width * ad.progress; height: parent.height; color: AppTheme.secondary }
    }
}
