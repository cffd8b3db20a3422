import QtQuick
import QtQuick.Controls
import Tavelo

// The players' download button for the playing episode, drawn from the state
// that DownloadButtonState gives: nothing, a download icon, a progress ring,
// "done", or a paused / failed task that a tap resumes or retries. Screen readers
// read it as a button named by its tooltip, or while the episode transfers as a
// progress bar whose value is the percentage.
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

    readonly property bool active: kind === DownloadButton.Active
    // The accessible value while it transfers.
    readonly property int value: percent
    readonly property int minimumValue: 0
    readonly property int maximumValue: 100

    implicitWidth: kind === DownloadButton.Hidden ? 0 : 44
    implicitHeight: 44
    visible: kind !== DownloadButton.Hidden

    activeFocusOnTab: visible && !active
    Accessible.role: active ? Accessible.ProgressBar : Accessible.Button
    Accessible.name: active ? "Đang tải xuống" : tooltip
    Accessible.onPressAction: if (!active) button.tapped()
    Keys.onPressed: (event) => { if (!button.active && KeyboardFocus.activates(event)) button.tapped() }
    FocusRing { radius: width / 2 }

    AppText {
        objectName: "downloadIcon"
        anchors.centerIn: parent
        visible: !button.active
        text: button.kind === DownloadButton.Done ? Icons.done
            : button.kind === DownloadButton.Failed ? Icons.refresh : Icons.download
        font.family: AppTheme.iconFont
        font.pixelSize: AppTheme.fontHeadlineLarge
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
        visible: button.active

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
                ctx.strokeStyle = AppTheme.whiteFaint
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
        AppText {
            anchors.centerIn: parent
            text: button.percent
            color: "white"
            font.pixelSize: AppTheme.fontNano
            font.bold: true
            Accessible.ignored: true
        }
    }

    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        enabled: !button.active
        cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: button.tapped()
    }

    ToolTip.visible: tooltip.length > 0 && area.containsMouse
    ToolTip.text: tooltip
    ToolTip.delay: 400
}
