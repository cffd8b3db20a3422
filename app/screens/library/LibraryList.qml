import QtQuick
import Tavelo

// A tab's entries as rows, in a narrow window.
ListView {
    required property LibraryTabFrame frame
    visible: !frame.wide
    anchors.fill: parent
    clip: true
    boundsBehavior: Flickable.DragOverBounds
    boundsMovement: Flickable.StopAtBounds
    model: frame.wide ? [] : frame.tabModel.entries
    activeFocusOnTab: count > 0
    footer: Item { width: 1; height: 50 }
}
