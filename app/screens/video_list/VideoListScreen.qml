import QtQuick
import QtQuick.Controls
import Tavelo

// Every title of one base filter: a poster grid or a list of wide cards that
// page as the user scrolls, under a collapsible panel of filter chips. The
// model holds the state; this view lays out and forwards input.
Rectangle {
    id: page
    objectName: "videoListScreen"
    property string title
    property string filterType
    property string filterValue

    color: AppTheme.pageBackground
    focus: true

    // View flags, not kept when the screen closes.
    property bool panelOpen: false
    property bool swipeLayout: false
    readonly property string bodyState: vm.loading ? "loading"
                                       : vm.videos.count === 0 ? "empty"
                                       : swipeLayout ? "cards" : "grid"
    readonly property Flickable activeList: swipeLayout ? cardList : grid

    // F5 / Ctrl+R: what the pull does.
    function refresh() { vm.reload() }

    VideoListModel {
        id: vm
        objectName: "videoListModel"
        filterType: page.filterType
        filterValue: page.filterValue
    }
    StackView.onActivated: page.forceActiveFocus()

    // Keys of the page: scrolling the list. Everything else goes on to the back shell.
    Keys.onPressed: (event) => {
        const list = page.activeList
        if (event.modifiers !== Qt.NoModifier || page.bodyState === "loading" || page.bodyState === "empty")
            return
        const maxY = Math.max(list.originY - list.topMargin,
                              list.originY + list.contentHeight + list.bottomMargin - list.height)
        const minY = list.originY - list.topMargin
        const steps = { [Qt.Key_Down]: 80, [Qt.Key_Up]: -80, [Qt.Key_PageDown]: list.height * 0.9,
                        [Qt.Key_PageUp]: -list.height * 0.9 }
        if (event.key === Qt.Key_Home)
            list.contentY = minY
        else if (event.key === Qt.Key_End)
            list.contentY = maxY
        else if (steps[event.key] !== undefined)
            list.contentY = Math.max(minY, Math.min(maxY, list.contentY + steps[event.key]))
        else
            return
        event.accepted = true
    }

    component BarButton: IconButton {
        width: label === "" ? 40 : implicitWidth
        height: 40
        hoverColor: Qt.rgba(1, 1, 1, 0.12)
        fadeGlyph: true
    }

    Item {
        id: topBar
        width: parent.width
        height: 56
        BarButton {
            id: back
            objectName: "backButton"
            x: 8
            anchors.verticalCenter: parent.verticalCenter
            glyph: Icons.arrowBack
            onClicked: Navigator.maybePop()
        }
        AppText {
            objectName: "listTitle"
            anchors { left: back.right; leftMargin: AppTheme.spaceMd; right: actions.left; rightMargin: AppTheme.spaceMd
                      verticalCenter: parent.verticalCenter }
            text: page.title
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: AppTheme.fontTitle
            font.weight: Font.DemiBold
            elide: Text.ElideRight
        }
        Row {
            id: actions
            anchors { right: parent.right; rightMargin: AppTheme.spaceMd; verticalCenter: parent.verticalCenter }
            spacing: AppTheme.spaceXs
            BarButton {
                objectName: "layoutButton"
                // Names the layout it switches to.
                glyph: page.swipeLayout ? Icons.grid : Icons.cards
                tip: page.swipeLayout ? "Dạng lưới" : "Dạng vuốt"
                onClicked: page.swipeLayout = !page.swipeLayout
            }
            BarButton {
                objectName: "filterButton"
                glyph: page.panelOpen ? Icons.collapse : Icons.tune
                label: page.panelOpen ? "Thu gọn" : "Bộ lọc"
                onClicked: page.panelOpen = !page.panelOpen
            }
        }
    }

    FilterPanel {
        id: panel
        objectName: "filterPanel"
        anchors { left: parent.left; right: parent.right; top: topBar.bottom }
        model: vm
        maxHeight: page.height * 0.35
        height: page.panelOpen ? Math.min(implicitHeight, maxHeight) : 0
        opacity: page.panelOpen ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 180 } }
    }

    Item {
        id: body
        anchors { left: parent.left; right: parent.right; top: panel.bottom; bottom: parent.bottom }
        clip: true

        // Each state fades in over 300 ms as the previous fades out.
        component FadingState: Item {
            property bool shown: false
            anchors.fill: parent
            opacity: shown ? 1 : 0
            visible: opacity > 0
            Behavior on opacity { NumberAnimation { duration: 300 } }
        }

        FadingState {
            objectName: "listLoading"
            shown: page.bodyState === "loading"
            Flickable {
                anchors.fill: parent
                contentHeight: shimmer.implicitHeight + 32
                interactive: false
                ShimmerVideoGrid {
                    id: shimmer
                    y: 16
                    width: parent.width
                    count: 12
                }
            }
        }

        FadingState {
            objectName: "listEmpty"
            shown: page.bodyState === "empty"
            Column {
                anchors.centerIn: parent
                anchors.verticalCenterOffset: -30
                spacing: AppTheme.spaceXl
                AppText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: Icons.movie
                    font.family: AppTheme.iconFont
                    font.pixelSize: AppTheme.glyphGiant
                    color: AppTheme.hint
                }
                AppText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Không có phim nào"
                    color: AppTheme.mutedText
                    font.pixelSize: AppTheme.fontBodyLarge
                }
            }
            // Pull-to-refresh works on the empty message too: it is how a failed first page is tried again.
            // The pull shows as overshoot: drags go past the bounds, the content stays put.
            Flickable {
                id: emptyFlick
                objectName: "emptyFlick"
                anchors.fill: parent
                contentHeight: height
                flickableDirection: Flickable.VerticalFlick
                boundsBehavior: Flickable.DragOverBounds
                boundsMovement: Flickable.StopAtBounds
            }
            PullRefresh {
                anchors { top: parent.top; horizontalCenter: parent.horizontalCenter }
                flickable: emptyFlick
                onRefresh: vm.reload()
            }
        }

        FadingState {
            shown: page.bodyState === "grid"
            PagedVideoGrid {
                id: grid
                objectName: "videoGrid"
                anchors.fill: parent
                model: vm.videos
                boundsBehavior: Flickable.DragOverBounds
                boundsMovement: Flickable.StopAtBounds
                hasMore: vm.hasMore
                loadingMore: vm.loadingMore
                onNearEndCheck: (offset, maxExtent) => { if (page.bodyState === "grid") vm.scrolled(offset, maxExtent) }
                onCardTapped: (index) => vm.openVideo(index)
            }
            PullRefresh {
                anchors { top: parent.top; horizontalCenter: parent.horizontalCenter }
                flickable: grid
                onRefresh: vm.reload()
            }
        }

        FadingState {
            shown: page.bodyState === "cards"
            ListView {
                id: cardList
                objectName: "cardList"
                anchors.fill: parent
                // Full width on a narrow window; a readable column on a wide one.
                readonly property real cardWidth: Math.min(width - 32, 720)
                topMargin: AppTheme.spaceXl
                bottomMargin: 80
                clip: true
                boundsBehavior: Flickable.DragOverBounds
                boundsMovement: Flickable.StopAtBounds
                cacheBuffer: 600
                reuseItems: true
                model: vm.videos
                activeFocusOnTab: count > 0
                ScrollBar.vertical: ScrollBar {}
                function check() {
                    if (page.bodyState === "cards")
                        vm.scrolled(contentY - originY + topMargin,
                                    Math.max(0, contentHeight + topMargin + bottomMargin - height))
                }
                onContentYChanged: check()
                onContentHeightChanged: Qt.callLater(check)
                onMovementEnded: check()
                function wheelScroll(delta) {
                    const minY = originY - topMargin
                    const maxY = Math.max(minY, originY + contentHeight + bottomMargin - height)
                    contentY = Math.max(minY, Math.min(maxY, contentY - delta))
                    check()
                }
                // The wheel scrolls by steps; a turn at the end is a scroll too (it retries a failed page).
                MouseArea {
                    parent: cardList
                    anchors.fill: parent
                    acceptedButtons: Qt.NoButton
                    onWheel: (wheel) => cardList.wheelScroll(wheel.angleDelta.y)
                }
                delegate: FocusScope {
                    id: row
                    required property var video
                    required property string wideImageUrl
                    required property int index
                    width: cardList.width
                    height: wide.implicitHeight
                    WideVideoCard {
                        id: wide
                        objectName: "wideCard" + row.index
                        focus: true
                        x: (cardList.width - width) / 2
                        width: cardList.cardWidth
                        video: row.video
                        imageUrl: row.wideImageUrl
                        heroTag: "vlist_" + (row.video ? row.video.slug : "")
                        onTapped: vm.openVideo(row.index)
                    }
                }
                footer: Item {
                    width: cardList.width
                    height: vm.hasMore ? 64 : 0
                    BusyIndicator {
                        objectName: "moreSpinner"
                        anchors.centerIn: parent
                        visible: vm.hasMore
                        running: vm.loadingMore && OnScreen.visible
                        width: 32; height: 32
                    }
                }
            }
            PullRefresh {
                anchors { top: parent.top; horizontalCenter: parent.horizontalCenter }
                flickable: cardList
                onRefresh: vm.reload()
            }
        }
    }
}
