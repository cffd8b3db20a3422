import QtQuick
import QtQuick.Controls
import Tavelo

// The short player: the vertical feed of titles (wheel, drag and keys), the
// short ad over it, the loading hint and the controls. Everything it decides is
// in ShortPlayerModel; this only lays out and forwards input. The page holds
// the keyboard; Tab goes on to the controls of the overlay, and every key they
// do not use comes back here.
Item {
    id: page
    objectName: "shortPlayerScreen"
    // ShortFeedRequest{videos, initialIndex, more}, from shortPlayerRoute().
    property var request
    readonly property ShortPlayerModel vm: screenModel
    readonly property alias feed: feed
    focus: true
    activeFocusOnTab: false

    Keys.onPressed: (event) => {
        // The overlay comes up before Tab moves on to its controls (the page is
        // out of the chain itself, so it moves the focus on).
        if (event.key === Qt.Key_Tab || event.key === Qt.Key_Backtab) {
            if (!vm.showingAd) {
                vm.showOverlay()
                const next = nextItemInFocusChain(event.key === Qt.Key_Tab)
                if (next)
                    next.forceActiveFocus(event.key === Qt.Key_Tab ? Qt.TabFocusReason : Qt.BacktabFocusReason)
            }
            event.accepted = true
            return
        }
        event.accepted = vm.handleKey(event.key, event.modifiers, event.isAutoRepeat)
    }

    ShortPlayerModel {
        id: screenModel
        request: page.request
    }

    Rectangle { anchors.fill: parent; color: "black" }

    // One page per title. Pages settle by snapping; a key or wheel step animates
    // the feed by whole pages.
    ListView {
        id: feed
        objectName: "shortFeed"
        anchors.fill: parent
        model: page.vm.feed
        orientation: ListView.Vertical
        snapMode: ListView.SnapOneItem
        boundsBehavior: Flickable.StopAtBounds
        cacheBuffer: Math.max(1, height) // the pages next to the current one exist
        interactive: !page.vm.showingAd && !zoomedNow
        flickDeceleration: 4000
        maximumFlickVelocity: 6000
        property bool zoomedNow: false
        readonly property int settledIndex: height > 0 ? Math.round((contentY - originY) / height) : 0

        delegate: ShortVideoPage {
            width: feed.width
            height: feed.height
            vm: page.vm
            onZoomedChanged: if (current) feed.zoomedNow = zoomed
        }

        function step(delta) {
            const base = pageAnimation.running ? pageAnimation.targetIndex : settledIndex
            const target = base + delta
            if (target < 0 || target >= count)
                return
            pageAnimation.stop()
            pageAnimation.targetIndex = target
            pageAnimation.from = contentY
            pageAnimation.to = originY + target * height
            pageAnimation.start()
            // The feed is bound for that page: its title starts opening while it slides in.
            page.vm.pageSettled(target)
        }

        NumberAnimation {
            id: pageAnimation
            property int targetIndex: 0
            target: feed
            property: "contentY"
            duration: ShortPlayerRules.pageAnimationMs
            easing.type: Easing.OutCubic
            onFinished: page.vm.pageSettled(targetIndex)
        }

        // A page grabbed while it slides is the user's from there on.
        onDragStarted: pageAnimation.stop()
        onMovementEnded: page.vm.pageSettled(settledIndex)
        onHeightChanged: if (!moving && !pageAnimation.running) positionViewAtIndex(page.vm.currentIndex, ListView.Beginning)
        Component.onCompleted: positionViewAtIndex(page.vm.currentIndex, ListView.Beginning)
    }

    // The wheel steps one title per notch (Ctrl+wheel zooms the page instead).
    MouseArea {
        objectName: "shortWheel"
        anchors.fill: parent
        acceptedButtons: Qt.NoButton
        enabled: !page.vm.showingAd
        property real accumulated: 0
        onWheel: (wheel) => {
            if (wheel.modifiers & Qt.ControlModifier) {
                const current = feed.itemAtIndex(page.vm.currentIndex)
                if (current)
                    current.wheelZoom(wheel.angleDelta.y)
                return
            }
            if (pageAnimation.running || feed.zoomedNow)
                return
            accumulated += wheel.angleDelta.y !== 0 ? wheel.angleDelta.y : wheel.pixelDelta.y
            if (Math.abs(accumulated) >= 120) {
                feed.step(accumulated < 0 ? 1 : -1)
                accumulated = 0
            }
        }
    }

    Connections {
        target: page.vm
        function onGoPageRequested(delta) { feed.step(delta) }
    }

    // A short ad covers everything until it ends or is skipped.
    Loader {
        objectName: "shortAdLoader"
        anchors.fill: parent
        z: 5
        active: page.vm.showingAd
        sourceComponent: PrerollAdPlayer {
            videoUrl: page.vm.adUrl
            skipAfterSeconds: page.vm.adSkipAfter
            durationSeconds: page.vm.adDuration
            onComplete: page.vm.adFinished()
            onSkip: page.vm.adFinished()
        }
    }

    // The loading hint: a spinner and the episode being opened.
    Column {
        objectName: "shortLoading"
        anchors.centerIn: parent
        z: 3
        spacing: AppTheme.spaceXl
        visible: page.vm.loadingEpisode && !page.vm.showingAd
        BusyIndicator {
            anchors.horizontalCenter: parent.horizontalCenter
            running: parent.visible
            palette.dark: AppTheme.accent
        }
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: loadingRow.implicitWidth + 24
            height: 32
            radius: height / 2
            color: AppTheme.scrimStrong
            Row {
                id: loadingRow
                anchors.centerIn: parent
                spacing: AppTheme.spaceSm
                AppText {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: page.vm.switchDirection !== 0
                    text: page.vm.switchDirection < 1 ? Icons.skipPrevious : Icons.skipNext
                    font.family: AppTheme.iconFont
                    font.pixelSize: AppTheme.fontTitle
                    color: "white"
                }
                AppText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: page.vm.loadingText
                    color: "white"
                    font.pixelSize: AppTheme.fontBody
                }
            }
        }
    }

    ShortControls {
        id: controls
        anchors.fill: parent
        z: 4
        vm: page.vm
        visible: !page.vm.showingAd
        onSpeedRequested: sheets.openSpeed()
        onVolumeRequested: sheets.openVolume()
        onEpisodesRequested: sheets.openEpisodes()
        onAudioRequested: sheets.openAudio()
        onSubtitlesRequested: sheets.openSubtitles()
        onFocusReleased: page.forceActiveFocus()
    }

    ShortSheets {
        id: sheets
        vm: page.vm
        onClosedAll: page.forceActiveFocus()
    }

    Component.onCompleted: forceActiveFocus()
}
