import QtQuick
import QtQuick.Controls
import Tavelo

// A tab's entries as a grid of cards, in a wide window; `gap` apart.
GridView {
    required property LibraryTabFrame frame
    property real gap: 12
    readonly property real cardWidth: frame.tabModel.cellWidth(frame.width)
    readonly property real cardHeight: frame.tabModel.cellHeight(frame.width)

    visible: frame.wide
    x: AppTheme.pageMargin
    width: frame.width - 2 * AppTheme.pageMargin + gap // the last column's spacing falls outside
    height: frame.height
    clip: true
    topMargin: AppTheme.spaceXl
    bottomMargin: 60
    boundsBehavior: Flickable.DragOverBounds
    boundsMovement: Flickable.StopAtBounds
    cellWidth: cardWidth + gap
    cellHeight: cardHeight + gap
    model: frame.wide ? frame.tabModel.entries : []
    activeFocusOnTab: count > 0
    ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
}
