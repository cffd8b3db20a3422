import QtQuick
import Tavelo

// Loading placeholder of a horizontal row of posters.
Item {
    id: list
    property int count: 5
    implicitHeight: 200
    clip: true

    Row {
        x: 16
        spacing: AppTheme.spaceLg
        Repeater {
            model: list.count
            ShimmerBlock { width: 130; height: 200 }
        }
    }
}
