import QtQuick
import QtQuick.Controls
import QtQuick.Window
import Tavelo

// A paged grid of portrait cards: 3 to 12 columns from the window width, 8 px
// between cells, 16 px padding at the sides and top and 80 at the bottom, a
// spinner after the last row while more pages exist. Reports every scroll (and
// every change of its content's height) so the owner can load the next page
// near the end. Cells are recycled as they scroll out.
GridView {
    id: grid
    property real windowWidth: Window.window ? Window.window.width : width
    property bool hasMore: false
    property bool loadingMore: false
    property string heroPrefix: "vlist_"
    signal nearEndCheck(real offset, real maxExtent)
    signal cardTapped(int index)

    readonly property int columns: VideoGridRules.columns(windowWidth)
    readonly property real cardWidth: VideoGridRules.cardWidth(width, columns)
    readonly property real cardHeight: cardWidth / VideoGridRules.aspect(windowWidth)

    leftMargin: AppTheme.pageMargin
    rightMargin: 16 - 8
    topMargin: AppTheme.space3xl
    bottomMargin: 80
    cellWidth: cardWidth + 8
    cellHeight: cardHeight + 8
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    cacheBuffer: cellHeight * 2
    reuseItems: true
    activeFocusOnTab: count > 0
    ScrollBar.vertical: ScrollBar {}

    function check() {
        nearEndCheck(contentY - originY + topMargin,
                     Math.max(0, contentHeight + topMargin + bottomMargin - height))
    }
    onContentYChanged: check()
    onContentHeightChanged: Qt.callLater(check)
    onHeightChanged: Qt.callLater(check)

    // The wheel scrolls by steps; a turn at the end moves nothing, yet it is a
    // scroll: after a failed page it asks for that page again.
    function wheelScroll(delta) {
        const minY = originY - topMargin
        const maxY = Math.max(minY, originY + contentHeight + bottomMargin - height)
        contentY = Math.max(minY, Math.min(maxY, contentY - delta))
        check()
    }
    MouseArea {
        parent: grid
        anchors.fill: parent
        acceptedButtons: Qt.NoButton
        onWheel: (wheel) => grid.wheelScroll(wheel.angleDelta.y)
    }

    // The current cell takes the focus and hands it to its card.
    delegate: FocusScope {
        id: cell
        required property var video
        required property int index
        width: grid.cellWidth
        height: grid.cellHeight
        VideoCard {
            objectName: "gridCard" + cell.index
            focus: true
            width: grid.cardWidth
            availableHeight: grid.cardHeight
            video: cell.video
            heroTag: grid.heroPrefix + (cell.video ? cell.video.slug : "")
            onTapped: grid.cardTapped(cell.index)
        }
    }

    footer: Item {
        width: grid.width - grid.leftMargin - grid.rightMargin
        height: grid.hasMore ? 64 : 0
        BusyIndicator {
            objectName: "moreSpinner"
            anchors.centerIn: parent
            visible: grid.hasMore
            running: grid.loadingMore && OnScreen.visible
            width: 32; height: 32
        }
    }
}
