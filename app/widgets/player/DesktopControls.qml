import QtQuick
import QtQuick.Controls
import Tavelo

// The desktop control layer of a player view: it finds the player view controller
// above it and leaves every rule to DesktopControlsModel.
Item {
    id: root
    anchors.fill: parent
    focus: true

    readonly property alias model: controls

    PlayerIcons { id: icons }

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

    component IconButton: Item {
        id: button
        property string glyph
        property string tip
        signal clicked()
        implicitWidth: 40
        implicitHeight: 40
        Text {
            anchors.centerIn: parent
            text: button.glyph
            font.family: AppTheme.iconFont
            font.pixelSize: 26
            color: "white"
        }
        MouseArea {
            id: buttonArea
            anchors.fill: parent
            hoverEnabled: true
            onClicked: button.clicked()
        }
        ToolTip.visible: tip.length > 0 && buttonArea.containsMouse
        ToolTip.text: tip
        ToolTip.delay: 500
    }

    Component.onCompleted: forceActiveFocus()
    // Keys with Alt or Ctrl are not the player's (Alt+Left goes back).
    Keys.onPressed: (event) => {
        event.accepted = (event.modifiers & (Qt.AltModifier | Qt.ControlModifier))
            ? false : controls.handleKey(event.key, event.isAutoRepeat)
    }

    // The whole area reacts to clicks, transparent parts included.
    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: controls.barVisible ? Qt.ArrowCursor : Qt.BlankCursor
        onClicked: { root.forceActiveFocus(); controls.tap() }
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
            radius: 36
            color: "#99000000"
            Text {
                anchors.centerIn: parent
                text: icons.play
                font.family: AppTheme.iconFont
                font.pixelSize: 48
                color: "white"
            }
        }

        Item {
            id: bar
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: 96
            opacity: controls.barVisible ? 1 : 0
            enabled: controls.barVisible
            Behavior on opacity { NumberAnimation { duration: 200 } }

            Rectangle {
                anchors.fill: parent
                gradient: Gradient {
                    GradientStop { position: 0.0; color: "transparent" }
                    GradientStop { position: 1.0; color: "#E6000000" }
                }
            }

            Column {
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 12 }
                spacing: 4

                Slider {
                    id: progress
                    width: parent.width
                    height: 20
                    from: 0
                    to: controls.sliderMaximum
                    value: controls.sliderValue
                    onPressedChanged: pressed ? controls.dragStarted(value) : controls.dragEnded(value)
                    onMoved: controls.dragUpdated(value)
                    background: Rectangle {
                        x: progress.leftPadding
                        y: progress.topPadding + progress.availableHeight / 2 - height / 2
                        width: progress.availableWidth
                        height: 3
                        color: "#55FFFFFF"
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
                        radius: 6
                        color: AppTheme.accent
                    }
                }

                Row {
                    width: parent.width
                    spacing: 8

                    IconButton {
                        glyph: controls.playing ? icons.pause : icons.play
                        onClicked: controls.togglePlay()
                    }
                    IconButton {
                        glyph: controls.volumeIcon === "muted" ? icons.volumeOff
                             : controls.volumeIcon === "low" ? icons.volumeDown : icons.volumeUp
                        onClicked: controls.toggleMute()
                    }
                    Slider {
                        id: volumeSlider
                        width: 90
                        height: 40
                        from: 0
                        to: 1
                        value: controls.volume
                        onMoved: controls.setVolume(value)
                        background: Rectangle {
                            x: volumeSlider.leftPadding
                            y: volumeSlider.topPadding + volumeSlider.availableHeight / 2 - 1.5
                            width: volumeSlider.availableWidth
                            height: 3
                            color: "#55FFFFFF"
                            Rectangle { width: volumeSlider.visualPosition * parent.width; height: 3; color: "white" }
                        }
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: controls.timeText
                        color: "white"
                        font.pixelSize: 14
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
                            glyph: icons.audioTrack
                            tip: "Âm thanh"
                            items: tracksRow.tracks ? tracksRow.tracks.audioItems : []
                            onChosen: (id) => { tracksRow.tracks.chooseAudio(id); controls.show() }
                        }
                        TrackMenu {
                            objectName: "subtitleTrackMenu"
                            visible: tracksRow.tracks !== null && tracksRow.tracks.hasSubtitleChoice
                            glyph: icons.subtitles
                            tip: "Phụ đề"
                            items: tracksRow.tracks ? tracksRow.tracks.subtitleItems : []
                            onChosen: (id) => { tracksRow.tracks.chooseSubtitle(id); controls.show() }
                        }
                    }
                    Item {
                        id: speedButton
                        width: speedText.implicitWidth + 20
                        height: 40
                        Text {
                            id: speedText
                            anchors.centerIn: parent
                            text: controls.speedLabel
                            color: "white"
                            font.pixelSize: 14
                            font.bold: true
                        }
                        MouseArea {
                            id: speedArea
                            anchors.fill: parent
                            hoverEnabled: true
                            onClicked: speedMenu.open()
                        }
                        ToolTip.visible: speedArea.containsMouse && !speedMenu.visible
                        ToolTip.text: "Tốc độ phát"
                        ToolTip.delay: 500
                        Menu {
                            id: speedMenu
                            y: -height
                            Repeater {
                                model: controls.speedItems
                                MenuItem {
                                    required property var modelData
                                    text: modelData.label
                                    checkable: true
                                    checked: modelData.current
                                    onTriggered: controls.chooseSpeed(modelData.value)
                                }
                            }
                        }
                    }
                    IconButton {
                        id: fullScreenButton
                        glyph: controls.fullScreen ? icons.fullscreenExit : icons.fullscreen
                        tip: "Toàn màn hình (F)"
                        onClicked: controls.toggleFullScreen()
                    }
                }
            }
        }
    }
}
