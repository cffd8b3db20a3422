import QtQuick
import Tavelo

// What makes a card of a row, grid or list usable without a mouse: screen
// readers read it as one button named `spokenName` (build it with
// CardRules.spokenName), Enter or Space activate it while it has the focus, and
// the focus indicator goes around it (or around `ring.parent` when a card moves
// it onto its picture). A row or grid is the Tab stop; its current card takes
// the focus, and the arrows move between cards. Every card derives from this,
// and so do the choices of a filter row (`checkable`, `checked`: the one chosen).
Item {
    id: card
    property string spokenName
    property alias ring: ring
    property bool checkable: false
    property bool checked: false
    signal activated()

    Accessible.role: Accessible.Button
    Accessible.name: spokenName
    Accessible.onPressAction: card.activated()
    Accessible.checkable: checkable
    Accessible.checked: checked
    Keys.onPressed: (event) => { if (KeyboardFocus.activates(event)) card.activated() }

    FocusRing { id: ring; target: card; gap: 0 }
}
