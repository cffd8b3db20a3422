import QtQuick
import QtQuick.Window
import Tavelo

// Loading placeholder of a grid of portrait cards, with the home grid's columns.
Item {
    id: grid
    property int count: 8
    property real windowWidth: Window.window ? Window.window.width : width

    readonly property int columns: CardRules.gridColumns(windowWidth)
    readonly property real cellWidth: (width - 32 - (columns - 1) * 10) / columns
    readonly property real cellHeight: cellWidth / 0.55

    implicitHeight: Math.ceil(count / columns) * (cellHeight + 10) - 10

    Grid {
        x: 16
        columns: grid.columns
        spacing: AppTheme.spaceLg
        Repeater {
            model: grid.count
            Item {
                width: grid.cellWidth
                height: grid.cellHeight
                ShimmerBlock {
                    width: parent.width
                    height: parent.height - 8 - 12 - 6 - 10
                }
                ShimmerBlock { y: parent.height - 28; width: parent.width; height: 12; radius: AppTheme.radiusXs }
                ShimmerBlock { y: parent.height - 10; width: 60; height: 10; radius: AppTheme.radiusXs }
            }
        }
    }
}
