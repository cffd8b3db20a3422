import QtQuick
import QtQuick.Controls
import Tavelo

// The players' download button for the playing episode, drawn from the state
// that DownloadButtonState gives: nothing, a download icon, a progress ring,
// "done", or a paused / failed task that a tap resumes or retries.
Item {
    id: button

    // DownloadButtonState::Kind
    enum Kind { Hidden, Download, Active, Done, Paused, Failed }
    property int kind: DownloadButton.Hidden
    property real progress: 0
    property int percent: 0
    property bool indeterminate: false
    property string tooltip
    signal tapped()

    implicitWidth: kind === DownloadButton.Hidden ? 0 : 44
    implicitHeight: 44
    visible: kind !== DownloadButton.Hidden

    PlayerIcons { id: icons }

    Text {
        objectName: "downloadIcon"
        anchors.centerIn: parent
        visible: button.kind !== DownloadButton.Active
        text: button.kind === DownloadButton.Done ? icons.done
            : button.kind === DownloadButton.Failed ? icons.refresh : icons.download
        font.family: AppTheme.iconFont
        font.pixelSize: 24
        color: button.kind === DownloadButton.Done ? AppTheme.success
             : button.kind === DownloadButton.Paused ? AppTheme.downloadActive
             : button.kind === DownloadButton.Failed ? AppTheme.error
             : area.containsMouse ? AppTheme.accent : "white"
    }

    // The ring: 24 × 24, gold, turning while nothing is loaded yet.
    Item {
        objectName: "downloadRing"
        anchors.centerIn: parent
        width: 24
        height: 24
        visible: button.kind === DownloadButton.Active

        Canvas {
            id: ring
            anchors.fill: parent
            property real fraction: button.indeterminate ? 0.25 : button.progress
            onFractionChanged: requestPaint()
            readonly property bool onScreen: OnScreen.visible
            onPaint: {
                const ctx = getContext("2d")
                ctx.reset()
                ctx.lineWidth = 2.5
                ctx.strokeStyle = "#33FFFFFF"
                ctx.beginPath()
                ctx.arc(12, 12, 10, 0, 2 * Math.PI)
                ctx.stroke()
                ctx.strokeStyle = AppTheme.accent
                ctx.beginPath()
                ctx.arc(12, 12, 10, -Math.PI / 2, -Math.PI / 2 + 2 * Math.PI * fraction)
                ctx.stroke()
            }
            RotationAnimation on rotation {
                running: button.indeterminate && ring.onScreen
                from: 0; to: 360; duration: 1000; loops: Animation.Infinite
            }
        }
        Text {
            anchors.centerIn: parent
            text: button.percent
            color: "white"
            font.pixelSize: 8
            font.bold: true
        }
    }

    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        enabled: button.kind !== DownloadButton.Active
        cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: button.tapped()
    }

    ToolTip.visible: tooltip.length > 0 && area.containsMouse
    ToolTip.text: tooltip
    ToolTip.delay: 400
}
