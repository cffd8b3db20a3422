import QtQuick
import Tavelo

// One card of a tab's grid: opens its title on a click and tells the tab's model
// when the mouse is over it (the model shows the hover veil and answers Delete).
// The keyboard's focus marks it the same way, so Delete removes the focused card;
// the veil itself shows only under the pointer (the focus ring marks the focused card).
FocusCard {
    id: card
    required property var modelData
    required property int index
    required property LibraryGrid view
    readonly property LibraryTabModel tabModel: view.frame.tabModel
    readonly property bool hovered: tabModel.hoveredIndex === index && pointer.hovered

    width: view.cardWidth
    height: view.cardHeight
    onActivated: tabModel.open(index)
    onActiveFocusChanged: activeFocus ? tabModel.setHovered(index) : tabModel.clearHovered(index)

    // Passive: it still sees the pointer over the remove button.
    HoverHandler {
        id: pointer
        cursorShape: Qt.PointingHandCursor
        onHoveredChanged: hovered ? card.tabModel.setHovered(card.index) : card.tabModel.clearHovered(card.index)
    }
    MouseArea {
        anchors.fill: parent
        onClicked: card.activated()
    }
}
