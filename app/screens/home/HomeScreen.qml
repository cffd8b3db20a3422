import QtQuick
import QtQuick.Controls
import Tavelo

// The first tab: the featured slider, continue watching, the week's ranking,
// the latest titles and the configured rows, in one page that can be pulled
// down (mouse drag, or the wheel at the top) to refresh. Sections further down
// are built when they come near the view.
Rectangle {
    id: screen
    objectName: "homeScreen"
    color: AppTheme.pageBackground
    // Tab pages take the shell's arguments.
    property bool showBack: false
    property string title
    // The first titles have been drawn (or the error view is up): the shell may
    // build its other tabs, which then neither delay that frame nor share it.
    readonly property bool settled: vm.titlesDrawn || vm.showError

    readonly property bool desktop: width >= AppTheme.desktopBreakpoint
    readonly property real pullThreshold: 80

    readonly property HomeScreenModel model: HomeScreenModel {
        id: vm
        desktop: screen.desktop
    }

    Component.onCompleted: vm.watchFirstFrame(screen)
    // F5 / Ctrl+R: what the pull does.
    function refresh() { vm.refresh() }

    Flickable {
        id: page
        objectName: "homePage"
        anchors.fill: parent
        contentWidth: width
        contentHeight: content.height
        boundsBehavior: Flickable.DragOverBounds
        flickableDirection: Flickable.VerticalFlick
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        onDragEnded: if (contentY < -screen.pullThreshold) vm.refresh()

        Column {
            id: content
            width: page.width

            // The header on its own: loading, error, or no featured titles.
            HomeHeader {
                objectName: "staticHeader"
                width: parent.width
                visible: vm.showLoading || vm.showError || vm.featured.length === 0
                desktop: screen.desktop
                activeDownloads: vm.activeDownloads
            }

            Item {
                width: parent.width
                height: 20
                visible: vm.showLoading
            }
            ShimmerVideoGrid {
                objectName: "homeLoading"
                width: parent.width
                count: 6
                visible: vm.showLoading
            }

            Item {
                objectName: "homeError"
                width: parent.width
                height: Math.max(360, screen.height - 58 - 40)
                visible: vm.showError
                ErrorState {
                    anchors.centerIn: parent
                    anchors.verticalCenterOffset: -40
                    width: Math.min(parent.width - 48, 420)
                    textName: "homeErrorText"
                    glyph: Icons.cloudOff
                    glyphSize: AppTheme.glyphGiant
                    glyphColor: "grey"
                    text: vm.errorText
                    textColor: AppTheme.mutedText
                    textSize: AppTheme.fontBodyLarge
                    onRetry: vm.refresh()
                }
            }

            // Everything else, once there is something to show.
            Column {
                id: sections
                width: parent.width
                visible: !vm.showLoading && !vm.showError
                // Shown with the first titles: the sections below take their
                // places now (the slider already stands above them), so that only
                // those near the view build their rows for the first frame.
                onVisibleChanged: if (visible) {
                    sections.forceLayout()
                    content.forceLayout()
                }

                Loader {
                    width: parent.width
                    // Featured titles come only with a load that leaves something
                    // to show, just before the sections are shown.
                    active: vm.featured.length > 0
                    visible: active
                    sourceComponent: Item {
                        width: sections.width
                        height: slider.height
                        HomeFeatured {
                            id: slider
                            width: parent.width
                            home: vm
                            desktop: screen.desktop
                        }
                        HomeHeader {
                            objectName: "sliderHeader"
                            width: parent.width
                            desktop: screen.desktop
                            activeDownloads: vm.activeDownloads
                        }
                    }
                }

                LazySection {
                    objectName: "continueSection"
                    shown: vm.continueWatching.length > 0
                    title: "Tiếp Tục Xem"
                    rowHeight: 150
                    row: Component { ContinueWatchingRow { home: vm } }
                }

                Item {
                    width: parent.width
                    height: visible ? placeholderHeader.height + hotPlaceholder.height : 0
                    visible: vm.sectionsLoading
                    SectionHeader { id: placeholderHeader; width: parent.width; title: "Phim Hot Tuần" }
                    ShimmerHorizontalList { id: hotPlaceholder; y: placeholderHeader.height; width: parent.width; count: 5 }
                }

                LazySection {
                    objectName: "hotSection"
                    shown: !vm.sectionsLoading && vm.hot.length > 0
                    title: "Phim Hot Tuần"
                    hasMore: true
                    onMore: vm.openList("Phim Hot", "week", "hot_period")
                    rowHeight: Math.max(screen.desktop ? 360 : 240,
                                        rankedWidth(screen.width, screen.desktop) * 1.35 + 56)
                    row: Component { RankedRow { home: vm; desktop: screen.desktop; windowWidth: screen.width } }
                }

                LazySection {
                    objectName: "latestSection"
                    shown: !vm.sectionsLoading && vm.latest.length > 0
                    title: "Phim Mới Cập Nhật"
                    hasMore: true
                    onMore: vm.openList("Phim Mới", "latest", "sort")
                    rowHeight: screen.desktop ? 2 * 310 + 8 : 220
                    row: Component { LatestRow { home: vm; desktop: screen.desktop } }
                }

                Repeater {
                    model: vm.rows
                    LazySection {
                        id: rowSection
                        required property var modelData
                        required property int index
                        objectName: "rowSection" + index
                        shown: true
                        title: modelData.title
                        hasMore: true
                        onMore: vm.openList(modelData.title, modelData.filterValue, modelData.filterType)
                        rowHeight: screen.desktop ? 310 : 220
                        row: Component {
                            CardRow {
                                home: vm
                                desktop: screen.desktop
                                rowKey: rowSection.modelData.key
                                videos: rowSection.modelData.videos
                            }
                        }
                    }
                }

                Item { width: parent.width; height: 80 }
            }
        }
    }

    // A section header over a row that is built once it comes near the view.
    component LazySection: Item {
        id: section
        property bool shown: true
        property string title
        property bool hasMore: false
        property real rowHeight: 200
        property Component row
        signal more()
        readonly property real viewTop: y + parent.y - page.contentY
        readonly property bool near: viewTop < page.height + 200
        // Rows out of the view are kept but not drawn.
        readonly property bool inView: viewTop < page.height && viewTop + height > 0
        // Built once near the view, judged only where the sections are shown and
        // placed: while hidden (loading) they all stand near the top.
        property bool built: false
        function buildIfNear() {
            if (near && sections.visible)
                built = true
        }
        onNearChanged: buildIfNear()
        Connections {
            target: sections
            function onPositioningComplete() { section.buildIfNear() }
        }

        width: parent ? parent.width : 0
        height: shown ? header.height + rowHeight : 0
        visible: shown

        SectionHeader {
            id: header
            width: parent.width
            title: section.title
            hasMore: section.hasMore
            onMore: section.more()
        }
        Loader {
            id: rowLoader
            y: header.height
            width: parent.width
            height: section.rowHeight
            active: section.shown && section.built
            visible: section.inView
            sourceComponent: section.row
        }
        RowArrows {
            objectName: "rowArrows"
            anchors.fill: rowLoader
            visible: screen.desktop && rowLoader.visible && rowLoader.item !== null
            row: rowLoader.item
        }
    }

    function rankedWidth(windowWidth, desktop) {
        const columns = desktop ? CardRules.gridColumns(windowWidth) + 1 : 3
        const w = (windowWidth - 32 - 12 * (columns - 1)) / columns
        return desktop ? Math.max(0, Math.min(200, w)) : w
    }

    // The pull-to-refresh sign: follows the pull, spins while refreshing.
    property real wheelPullAmount: 0
    readonly property real pull: Math.max(-page.contentY, wheelPullAmount)
    Rectangle {
        id: refreshSign
        objectName: "refreshIndicator"
        width: 40; height: 40; radius: AppTheme.radiusChip
        anchors.horizontalCenter: parent.horizontalCenter
        y: vm.refreshing ? 64 : Math.min(screen.pull, screen.pullThreshold * 1.3) - 44
        visible: vm.refreshing || screen.pull > 4
        color: AppTheme.surface
        border.color: Qt.rgba(1, 1, 1, 0.08)
        z: 5
        Behavior on y { enabled: !page.dragging; NumberAnimation { duration: 160 } }
        AppText {
            id: refreshGlyph
            anchors.centerIn: parent
            text: Icons.refresh
            font.family: AppTheme.iconFont
            font.pixelSize: AppTheme.fontHeadlineLarge
            color: AppTheme.accent
            opacity: vm.refreshing || screen.pull >= screen.pullThreshold ? 1 : 0.6
            rotation: vm.refreshing ? 0 : screen.pull * 3
            RotationAnimator on rotation {
                running: vm.refreshing
                from: 0; to: 360
                duration: 900
                loops: Animation.Infinite
            }
        }
    }

    // The wheel at the top of the page pulls as a drag would; the page keeps
    // every wheel turn it can scroll by itself.
    WheelHandler {
        target: null
        acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
        onWheel: (event) => {
            const dy = event.pixelDelta.y !== 0 ? event.pixelDelta.y : event.angleDelta.y / 120 * 40
            if (!page.atYBeginning || dy <= 0 || vm.refreshing) {
                screen.wheelPullAmount = 0
                return
            }
            screen.wheelPullAmount += dy
            wheelRelease.restart()
            if (screen.wheelPullAmount >= screen.pullThreshold) {
                screen.wheelPullAmount = 0
                vm.refresh()
            }
        }
    }
    Timer {
        id: wheelRelease
        interval: 350
        onTriggered: screen.wheelPullAmount = 0
    }
}
