import QtQuick
import Tavelo

// A horizontally scrolling row of chips, 36 high, with a 30 px fade at an end
// while there is more to scroll that way. The fades follow the row's own
// scrolling and every change of its content; they let taps through. The
// wheel scrolls the row sideways.
Item {
    id: row
    property alias model: list.model
    property alias delegate: list.delegate
    property alias list: list
    property color fadeColor: AppTheme.pageBackground
    // Which fades are on; changed only when one really changes.
    property bool leftFade: false
    property bool rightFade: false

    height: 36

    function updateFades() {
        if (!list || list.width <= 0)
            return
        const maxExtent = list.contentWidth + list.leftMargin + list.rightMargin - list.width
        const offset = list.contentX + list.leftMargin
        const left = maxExtent > 0 && offset > 2
        const right = maxExtent > 0 && offset < maxExtent - 2
        if (left !== leftFade)
            leftFade = left
        if (right !== rightFade)
            rightFade = right
    }

    ListView {
        id: list
        anchors.fill: parent
        orientation: ListView.Horizontal
        leftMargin: AppTheme.pageMargin
        rightMargin: AppTheme.pageMargin
        spacing: AppTheme.spaceMd
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        onContentXChanged: row.updateFades()
        onContentWidthChanged: row.updateFades()
        onWidthChanged: row.updateFades()
        onCountChanged: row.updateFades()
        Component.onCompleted: row.updateFades()
    }

    // A vertical wheel scrolls the row sideways while the row can scroll;
    // otherwise it goes on to the page.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.NoButton
        onWheel: (wheel) => {
            if (!row.leftFade && !row.rightFade) {
                wheel.accepted = false
                return
            }
            const delta = wheel.angleDelta.x !== 0 ? wheel.angleDelta.x : wheel.angleDelta.y
            const maxX = list.contentWidth + list.rightMargin - list.width
            list.contentX = Math.max(-list.leftMargin, Math.min(maxX, list.contentX - delta))
        }
    }

    Rectangle {
        objectName: "leftFade"
        visible: row.leftFade
        anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
        width: 30
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: row.fadeColor }
            GradientStop { position: 1; color: Qt.rgba(row.fadeColor.r, row.fadeColor.g, row.fadeColor.b, 0) }
        }
    }
    Rectangle {
        objectName: "rightFade"
        visible: row.rightFade
        anchors { right: parent.right; top: parent.top; bottom: parent.bottom }
        width: 30
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: Qt.rgba(row.fadeColor.r, row.fadeColor.g, row.fadeColor.b, 0) }
            GradientStop { position: 1; color: row.fadeColor }
        }
    }
}
