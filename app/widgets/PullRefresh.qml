import QtQuick
import QtQuick.Controls
import Tavelo

// Pull-to-refresh for a list or grid: drag the content down past the top edge by
// `threshold` and let go. Place it inside the flickable's parent, over its top.
Item {
    id: pull
    required property Flickable flickable
    property real threshold: 70
    signal refresh()

    // With StopAtBounds the content stays put and the pull shows as overshoot.
    readonly property real distance: flickable ? Math.max(0, -flickable.verticalOvershoot) : 0
    // Set while the pull is past the threshold, so the release decides.
    property bool armed: false

    height: 48
    visible: distance > 4

    Connections {
        target: pull.flickable
        function onVerticalOvershootChanged() {
            if (pull.flickable.dragging)
                pull.armed = pull.distance >= pull.threshold
        }
        function onDraggingChanged() {
            if (!pull.flickable.dragging && pull.armed) {
                pull.armed = false
                pull.refresh()
            }
        }
    }

    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        y: Math.min(pull.distance, pull.threshold) - height - 4
        width: 36; height: 36; radius: AppTheme.radiusToast
        color: AppTheme.surface
        opacity: Math.min(1, pull.distance / pull.threshold)
        AppText {
            anchors.centerIn: parent
            text: Icons.refresh
            font.family: AppTheme.iconFont
            font.pixelSize: AppTheme.fontHeadline
            color: pull.armed ? AppTheme.accent : AppTheme.hint
            rotation: 360 * Math.min(1, pull.distance / pull.threshold)
        }
    }
}
