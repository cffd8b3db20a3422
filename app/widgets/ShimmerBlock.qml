import QtQuick
import Qt5Compat.GraphicalEffects
import Tavelo

// A loading placeholder block: a lighter band sweeps across it from left to
// right every 1500 ms until the block is replaced.
Item {
    id: block
    property real radius: 10

    Item {
        id: clipped
        anchors.fill: parent
        layer.enabled: true
        layer.effect: OpacityMask {
            maskSource: Rectangle { width: clipped.width; height: clipped.height; radius: block.radius }
        }
        Rectangle { anchors.fill: parent; color: AppTheme.surface }
        Rectangle {
            id: band
            width: Math.max(40, block.width * 0.6)
            height: parent.height
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0.0; color: Qt.rgba(AppTheme.chipBackground.r, AppTheme.chipBackground.g, AppTheme.chipBackground.b, 0) }
                GradientStop { position: 0.5; color: AppTheme.chipBackground }
                GradientStop { position: 1.0; color: Qt.rgba(AppTheme.chipBackground.r, AppTheme.chipBackground.g, AppTheme.chipBackground.b, 0) }
            }
            NumberAnimation on x {
                from: -band.width; to: block.width
                duration: 1500
                loops: Animation.Infinite
                running: block.visible
            }
        }
    }
}
