import QtQuick
import QtQuick.Controls
import Tavelo

// The desktop control layer of a player view: it finds the player view controller
// above it and leaves every rule to DesktopControlsModel.
//
// From the keyboard the video is one stop of the Tab chain and takes the
// player's keys; the bar's controls follow it in the chain. Tab from the video
// brings the bar up, and the bar stays up while the keyboard works in it.
FocusScope {
    id: root
    objectName: "desktopControls"
    anchors.fill: parent
    focus: true

    readonly property alias model: controls
    readonly property bool barShown: controls.barVisible || (bar.activeFocus && KeyboardFocus.visible)

    function findViewController() {
        for (let item = root.parent; item; item = item.parent) {
            if (item.playerViewController !== undefined)
                return item.playerViewController
        }
        return null
    }

    DesktopControlsModel {
        id: controls
        viewController: root.findViewController()
        mounted: root.visible
    }

    // The subtitle line keeps clear of the bar while the bar shows.
    readonly property real subtitleLift: controls.ready && barShown && height > 0
                                         ? (barColumn.height + barColumn.anchors.margins) / height : 0
    readonly property AbstractVideoController liftedVideo: controls.viewController ? controls.viewController.videoController : null
    function liftSubtitles() {
        if (liftedVideo)
            liftedVideo.setSubtitleLift(subtitleLift)
    }
    onSubtitleLiftChanged: liftSubtitles()
    onLiftedVideoChanged: liftSubtitles()

    Component.onCompleted: forceActiveFocus()
    // The player's keys, from the video and from every control of the bar that
    // does not use the key itself. Keys with Alt or Ctrl are not the player's
    // (Alt+Left goes back).
    Keys.onPressed: (event) => {
        event.accepted = (event.modifiers & (Qt.AltModifier | Qt.ControlModifier))
            ? false : controls.handleKey(event.key, event.isAutoRepeat)
    }

    // The video: the keyboard's stop for the player's keys. A click on it plays
    // or pauses, and so does a screen reader's press.
    Item {
        id: videoArea
        objectName: "playerVideoArea"
        anchors.fill: parent
        z: 1
        focus: true
        activeFocusOnTab: true
        Accessible.role: Accessible.Button
        Accessible.name: "Khung video"
        Accessible.description: "Phím cách: phát hoặc tạm dừng; trái, phải: tua 10 giây; lên, xuống: âm lượng; M: tắt tiếng; F: toàn màn hình"
        Accessible.onPressAction: controls.togglePlay()
        // Tab goes on to the bar's controls: the bar comes up first, a hidden bar being out of the chain.
        Keys.onPressed: (event) => {
            if (event.key === Qt.Key_Tab || event.key === Qt.Key_Backtab)
                controls.show()
        }
        FocusRing { gap: -AppTheme.focusRingWidth; radius: 0 }
    }

    // The whole area reacts to clicks, transparent parts included.
    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: root.barShown ? Qt.ArrowCursor : Qt.BlankCursor
        onClicked: { videoArea.forceActiveFocus(); controls.tap() }
        onPositionChanged: controls.pointerMoved()
        onExited: controls.pointerLeft()
        // Qt's delta is positive away from the user; the rule counts towards the user.
        onWheel: (wheel) => controls.wheel(-wheel.angleDelta.y)
    }

    Item {
        anchors.fill: parent
        visible: controls.ready

        BusyIndicator {
            anchors.centerIn: parent
            running: controls.buffering
            visible: controls.buffering
            palette.dark: AppTheme.accent
        }

        Rectangle {
            anchors.centerIn: parent
            visible: !controls.buffering && !controls.playing
            width: 72
            height: 72
            radius: width / 2
            color: AppTheme.scrim
            AppText {
                anchors.centerIn: parent
                text: Icons.playArrow
                font.family: AppTheme.iconFont
                font.pixelSize: AppTheme.glyphLarge
                color: "white"
            }
        }

        FocusScope {
            id: bar
            objectName: "controlsBar"
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: 96
            opacity: root.barShown ? 1 : 0
            enabled: root.barShown
            Behavior on opacity { NumberAnimation { duration: AppTheme.themeAnimationMs } }

            Rectangle {
                anchors.fill: parent
                gradient: Gradient {
                    GradientStop { position: 0.0; color: "transparent" }
                    GradientStop { position: 1.0; color: AppTheme.scrimDense }
                }
            }

            Column {
                id: barColumn
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: AppTheme.spaceXl }
                spacing: AppTheme.spaceXs

                Slider {
                    id: progress
                    objectName: "progressSlider"
                    width: parent.width
                    height: 20
                    from: 0
                    to: controls.sliderMaximum
                    value: controls.sliderValue
                    // Clicks leave the keys with the video; Tab reaches it.
                    focusPolicy: Qt.TabFocus
                    Accessible.name: "Vị trí phát"
                    Accessible.description: controls.timeText
                    onPressedChanged: pressed ? controls.dragStarted(value) : controls.dragEnded(value)
                    onMoved: controls.dragUpdated(value)
                    // Left and Right seek as they do on the video.
                    Keys.onPressed: (event) => {
                        if (event.key === Qt.Key_Left || event.key === Qt.Key_Right)
                            event.accepted = controls.handleKey(event.key, event.isAutoRepeat)
                    }
                    FocusRing {}
                    background: Rectangle {
                        x: progress.leftPadding
                        y: progress.topPadding + progress.availableHeight / 2 - height / 2
                        width: progress.availableWidth
                        height: 3
                        color: AppTheme.whiteTrack
                        Rectangle {
                            width: progress.visualPosition * parent.width
                            height: parent.height
                            color: AppTheme.accent
                        }
                    }
                    handle: Rectangle {
                        x: progress.leftPadding + progress.visualPosition * (progress.availableWidth - width)
                        y: progress.topPadding + progress.availableHeight / 2 - height / 2
                        width: 12
                        height: 12
                        radius: width / 2
                        color: AppTheme.accent
                    }
                }

                Row {
                    width: parent.width
                    spacing: AppTheme.spaceMd

                    BarButton {
                        objectName: "playPauseButton"
                        glyph: controls.playing ? Icons.pause : Icons.playArrow
                        onClicked: controls.togglePlay()
                    }
                    BarButton {
                        objectName: "muteButton"
                        glyph: controls.volumeIcon === "muted" ? Icons.volumeOff
                             : controls.volumeIcon === "low" ? Icons.volumeDown : Icons.volumeUp
                        onClicked: controls.toggleMute()
                    }
                    Slider {
                        id: volumeSlider
                        objectName: "volumeSlider"
                        width: 90
                        height: 40
                        from: 0
                        to: 1
                        value: controls.volume
                        focusPolicy: Qt.TabFocus
                        Accessible.name: "Âm lượng"
                        Accessible.description: Math.round(controls.volume * 100) + "%"
                        onMoved: controls.setVolume(value)
                        // Left and Right step the volume as Down and Up do.
                        Keys.onPressed: (event) => {
                            if (event.key === Qt.Key_Left || event.key === Qt.Key_Right)
                                event.accepted = controls.handleKey(event.key === Qt.Key_Left ? Qt.Key_Down : Qt.Key_Up,
                                                                    event.isAutoRepeat)
                        }
                        FocusRing {}
                        background: Rectangle {
                            x: volumeSlider.leftPadding
                            y: volumeSlider.topPadding + volumeSlider.availableHeight / 2 - 1.5
                            width: volumeSlider.availableWidth
                            height: 3
                            color: AppTheme.whiteTrack
                            Rectangle { width: volumeSlider.visualPosition * parent.width; height: 3; color: "white" }
                        }
                    }
                    AppText {
                        objectName: "timeText"
                        anchors.verticalCenter: parent.verticalCenter
                        text: controls.timeText
                        color: "white"
                        font.pixelSize: AppTheme.fontLabel
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                    Item {
                        width: parent.width - x - tracksRow.width - speedButton.width - fullScreenButton.width
                               - 3 * parent.spacing
                        height: 1
                    }
                    // Audio and subtitle choices, when the video has them.
                    Row {
                        id: tracksRow
                        readonly property TrackChoice tracks: controls.viewController ? controls.viewController.tracks : null
                        TrackMenu {
                            objectName: "audioTrackMenu"
                            visible: tracksRow.tracks !== null && tracksRow.tracks.hasAudioChoice
                            glyph: Icons.audioTrack
                            tip: "Âm thanh"
                            focusAfter: root
                            items: tracksRow.tracks ? tracksRow.tracks.audioItems : []
                            onChosen: (id) => { tracksRow.tracks.chooseAudio(id); controls.show() }
                        }
                        TrackMenu {
                            objectName: "subtitleTrackMenu"
                            visible: tracksRow.tracks !== null && tracksRow.tracks.hasSubtitleChoice
                            glyph: Icons.subtitles
                            tip: "Phụ đề"
                            focusAfter: root
                            items: tracksRow.tracks ? tracksRow.tracks.subtitleItems : []
                            onChosen: (id) => { tracksRow.tracks.chooseSubtitle(id); controls.show() }
                        }
                    }
                    IconButton {
                        id: speedButton
                        objectName: "speedButton"
                        width: speedButton.implicitWidth - 4
                        height: 40
                        label: controls.speedLabel
                        labelWeight: Font.Bold
                        tip: "Tốc độ phát"
                        hoverColor: "transparent"
                        onClicked: speedMenu.openFrom(speedButton, root)
                        ToolTip.visible: hovered && !speedMenu.visible
                        ChoiceMenu {
                            id: speedMenu
                            objectName: "speedMenu"
                            y: -height
                            items: controls.speedItems
                            onChosen: (item) => controls.chooseSpeed(item.value)
                        }
                    }
                    BarButton {
                        id: fullScreenButton
                        objectName: "fullScreenButton"
                        glyph: controls.fullScreen ? Icons.fullscreenExit : Icons.fullscreen
                        tip: "Toàn màn hình (F)"
                        onClicked: controls.toggleFullScreen()
                    }
                }
            }
        }
    }

    // The bar's buttons: plain white glyphs, no hover highlight.
    component BarButton: IconButton {
        width: 40
        height: 40
        glyphSize: AppTheme.fontDisplaySmall
        hoverColor: "transparent"
    }
}
