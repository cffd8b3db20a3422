import QtQuick
import Tavelo

// The keyboard focus indicator: an outline just outside its parent while
// `target` (the parent unless told) has the active focus and the focus came
// from the keyboard. Every focusable control of the kit holds one; mouse users
// never see it.
Rectangle {
    property Item target: parent
    property real gap: AppTheme.focusRingGap

    anchors.fill: parent
    anchors.margins: -gap
    radius: parent && parent.radius !== undefined && parent.radius > 0 ? parent.radius + gap : AppTheme.radiusXs
    color: "transparent"
    border.width: AppTheme.focusRingWidth
    border.color: AppTheme.focusRing
    visible: target !== null && target.activeFocus && KeyboardFocus.visible
    z: 100
    Accessible.ignored: true
}
