import QtQuick
import QtQuick.Controls
import Tavelo

// One title of the feed: its poster, darkened, or — on the current page — its
// video covering a 9:16 column (the whole page in a narrow window) inside a
// zoom view; the zoom label; the error card; taps and sideways swipes.
Item {
    id: root
    required property int index
    // The feed's roles for this title.
    required property string poster
    required property QtObject controller
    required property bool current
    required property bool showVideo
    required property bool error
    property ShortPlayerModel vm
    // The stored zoom: it follows an interaction once it moves by more than 0.01.
    property real zoom: 1.0
    readonly property bool zoomed: zoom > ShortPlayerRules.zoomSnap
    clip: true

    onCurrentChanged: if (!current) resetZoom()

    // The darkened poster behind everything (black while it loads or fails).
    NetworkImage {
        anchors.fill: parent
        url: root.poster
        fillMode: Image.PreserveAspectCrop
        visible: status === Image.Ready
    }
    Rectangle { anchors.fill: parent; color: root.showVideo ? AppTheme.scrimDense : AppTheme.scrim }

    // The video's column: 9:16 in a wide window, the whole page in a narrow one.
    Item {
        id: stage
        objectName: "shortStage"
        width: Math.min(parent.width, Math.round(parent.height * 9 / 16))
        height: parent.height
        anchors.centerIn: parent
        clip: true

        Item {
            id: zoomView
            objectName: "shortZoomView"
            width: stage.width
            height: stage.height
            transformOrigin: Item.Center
            onScaleChanged: root.follow(scale)

            VideoSurface {
                id: surface
                objectName: "shortVideoSurface"
                readonly property size cover: root.vm ? root.vm.coverSize(
                    root.controller ? root.controller.videoSize.width : 0,
                    root.controller ? root.controller.videoSize.height : 0, stage.width, stage.height) : Qt.size(0, 0)
                // Present for a kept player too: its picture stays attached.
                controller: root.controller
                width: cover.width
                height: cover.height
                anchors.centerIn: parent
            }
            NetworkImage {
                anchors.fill: parent
                visible: !root.showVideo && status === Image.Ready
                url: root.poster
                fillMode: Image.PreserveAspectCrop
                Rectangle { anchors.fill: parent; color: AppTheme.scrimLight }
            }
        }

        PinchHandler {
            id: pinch
            target: zoomView
            enabled: root.current && root.showVideo
            minimumScale: ShortPlayerRules.minZoom
            maximumScale: ShortPlayerRules.maxZoom
            minimumRotation: 0
            maximumRotation: 0
            onActiveChanged: if (!active) root.settle()
        }
        DragHandler {
            target: zoomView
            enabled: root.zoomed
        }
    }

    function follow(scale) {
        if (Math.abs(scale - zoom) > 0.01)
            zoom = scale
    }
    function settle() {
        zoom = vm.settledZoom(zoomView.scale)
        if (zoom === 1.0)
            resetZoom()
    }
    function resetZoom() {
        zoom = 1.0
        snapBack.start()
    }
    // Ctrl+wheel: the desktop's pinch.
    function wheelZoom(angle) {
        if (!current || !showVideo)
            return
        zoomView.scale = Math.max(ShortPlayerRules.minZoom, Math.min(ShortPlayerRules.maxZoom, zoomView.scale * Math.pow(1.0015, angle)))
        follow(zoomView.scale)
        wheelSettle.restart()
    }
    Timer { id: wheelSettle; interval: 250; onTriggered: root.settle() }
    ParallelAnimation {
        id: snapBack
        NumberAnimation { target: zoomView; property: "scale"; to: 1.0; duration: 200; easing.type: Easing.OutCubic }
        NumberAnimation { target: zoomView; property: "x"; to: 0; duration: 200; easing.type: Easing.OutCubic }
        NumberAnimation { target: zoomView; property: "y"; to: 0; duration: 200; easing.type: Easing.OutCubic }
    }

    // Taps, and sideways swipes for the episodes (not while zoomed).
    MouseArea {
        id: touch
        objectName: "shortPageTouch"
        anchors.fill: parent
        enabled: !root.zoomed
        property point start
        property var samples: []
        onPressed: (mouse) => {
            start = Qt.point(mouse.x, mouse.y)
            samples = [{x: mouse.x, t: Date.now()}]
        }
        onPositionChanged: (mouse) => {
            const now = Date.now()
            samples.push({x: mouse.x, t: now})
            while (samples.length > 2 && now - samples[0].t > 100)
                samples.shift()
        }
        onReleased: (mouse) => {
            const dx = mouse.x - start.x
            const dy = mouse.y - start.y
            if (Math.abs(dx) < 8 && Math.abs(dy) < 8) {
                root.vm.tap()
                return
            }
            if (!root.current || Math.abs(dx) <= Math.abs(dy) || samples.length < 1)
                return
            const first = samples[0]
            const seconds = Math.max(0.016, (Date.now() - first.t) / 1000)
            const stepBy = root.vm.swipeStep((mouse.x - first.x) / seconds)
            if (stepBy !== 0)
                root.vm.episodeDelta(stepBy)
        }
    }

    // The zoom while it is beyond the snap.
    Rectangle {
        objectName: "shortZoomLabel"
        visible: root.zoomed
        anchors { top: parent.top; topMargin: 72; horizontalCenter: parent.horizontalCenter }
        width: zoomText.implicitWidth + 20
        height: 28
        radius: height / 2
        color: AppTheme.scrim
        AppText {
            id: zoomText
            anchors.centerIn: parent
            text: root.vm ? root.vm.zoomLabel(root.zoom) : ""
            color: "white"
            font.pixelSize: AppTheme.fontLabel
            font.weight: Font.DemiBold
        }
    }

    // A title that would not load or play.
    Rectangle {
        objectName: "shortErrorCard"
        visible: root.current && root.error
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 340)
        height: errorColumn.implicitHeight + 40
        radius: AppTheme.radiusSheet
        color: AppTheme.errorCard
        ErrorState {
            id: errorColumn
            // Failed while playing: "Lỗi phát video"; "Thử lại" goes on from where it stopped.
            readonly property bool whilePlaying: root.error && root.vm !== null && root.vm.failedWhilePlaying(root.index)
            anchors.centerIn: parent
            width: parent.width - 40
            spacing: AppTheme.spaceMd
            glyph: Icons.error
            glyphSize: AppTheme.glyphLarge
            textName: "shortErrorText"
            text: whilePlaying ? "Lỗi phát video" : "Không thể phát video"
            textSize: AppTheme.fontBodyLarge
            canRetry: false
            AppText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                visible: !errorColumn.whilePlaying
                text: "Định dạng không tương thích"
                color: AppTheme.mutedText
                font.pixelSize: AppTheme.fontSmall
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: AppTheme.spaceLg
                CardButton {
                    objectName: "shortRetry"
                    icon: Icons.refresh
                    text: "Thử lại"
                    look: "raised"
                    onClicked: root.vm.retry()
                }
                CardButton {
                    objectName: "shortOpenFull"
                    icon: Icons.openInNew
                    text: "Mở trình phát"
                    onClicked: root.vm.openInFullPlayer()
                }
            }
        }
    }

    // The card's buttons: the kit's pill, a little smaller.
    component CardButton: PillButton {
        implicitHeight: 38
        horizontalPadding: AppTheme.spaceXl
        fontSize: AppTheme.fontBody
        iconSize: AppTheme.fontTitle
    }
}
