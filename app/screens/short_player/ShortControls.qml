import QtQuick
import QtQuick.Controls
import Tavelo

// The controls over the feed: the overlay (top bar, action column, title
// information, seek bar) that fades after five seconds without interaction,
// the thin progress line while it is hidden, and the play symbol while paused.
// Empty areas let taps through to the page below.
Item {
    id: root
    property ShortPlayerModel vm
    signal speedRequested()
    signal volumeRequested()
    signal episodesRequested()
    signal audioRequested()
    signal subtitlesRequested()

    PlayerIcons { id: icons }

    // The area the information and actions keep to: beside the video's column
    // in a wide window, the whole width in a narrow one.
    readonly property real stageWidth: Math.min(width, Math.max(480, Math.round(height * 9 / 16) + 160))

    Item {
        id: overlay
        objectName: "shortOverlay"
        anchors.fill: parent
        opacity: root.vm.overlayVisible ? 1 : 0
        visible: opacity > 0
        enabled: root.vm.overlayVisible
        Behavior on opacity { NumberAnimation { duration: 300 } }

        // Top bar.
        Rectangle {
            id: topBar
            anchors { left: parent.left; right: parent.right; top: parent.top }
            height: 64
            gradient: Gradient {
                GradientStop { position: 0; color: "#B3000000" }
                GradientStop { position: 1; color: "transparent" }
            }
            Text {
                objectName: "shortBack"
                anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
                width: 40; height: 40
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                text: icons.arrowBack
                font.family: AppTheme.iconFont
                font.pixelSize: 26
                color: "white"
                MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: root.vm.back() }
            }
            Text {
                anchors.centerIn: parent
                text: "Short Drama"
                color: "white"
                font.pixelSize: 17
                font.weight: Font.DemiBold
            }
        }

        // The dark gradient under the title information and the seek bar.
        Rectangle {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: 190
            gradient: Gradient {
                GradientStop { position: 0; color: "transparent" }
                GradientStop { position: 1; color: "#CC000000" }
            }
        }

        Item {
            id: stage
            width: root.stageWidth
            height: parent.height
            anchors.horizontalCenter: parent.horizontalCenter

            // The action column on the right.
            Column {
                id: actions
                objectName: "shortActions"
                anchors { right: parent.right; rightMargin: 10; bottom: info.top; bottomMargin: 12 }
                spacing: 16

                Rectangle {
                    objectName: "shortPosterThumb"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 44; height: 58
                    radius: 4
                    color: "#333"
                    border.color: "#CCFFFFFF"
                    border.width: 1
                    clip: true
                    NetworkImage {
                        id: thumb
                        anchors.fill: parent
                        anchors.margins: 1
                        url: root.vm.posterUrl
                        fillMode: Image.PreserveAspectCrop
                    }
                    Text {
                        anchors.centerIn: parent
                        visible: thumb.status === Image.Error
                        text: "\ue02c"
                        font.family: AppTheme.iconFont
                        font.pixelSize: 22
                        color: "white"
                    }
                    MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: root.vm.openDetail() }
                }
                ActionButton {
                    objectName: "shortEpisodesAction"
                    visible: root.vm.episodeCount > 1
                    glyph: "\ue896"
                    label: (root.vm.episodeIndex + 1) + "/" + root.vm.episodeCount
                    onTapped: root.episodesRequested()
                }
                ActionButton {
                    objectName: "shortVolumeAction"
                    glyph: root.vm.silent ? icons.volumeOff : icons.volumeUp
                    label: root.vm.volumeText
                    onTapped: root.volumeRequested()
                }
                ActionButton {
                    objectName: "shortAudioAction"
                    visible: root.vm.tracks.hasAudioChoice
                    glyph: icons.audioTrack
                    label: root.vm.tracks.audioLabel
                    onTapped: root.audioRequested()
                }
                ActionButton {
                    objectName: "shortSubtitleAction"
                    visible: root.vm.tracks.hasSubtitleChoice
                    glyph: icons.subtitles
                    label: root.vm.tracks.subtitleLabel
                    onTapped: root.subtitlesRequested()
                }
                ActionButton {
                    objectName: "shortDownloadAction"
                    glyph: root.vm.downloadIcon === "done" ? icons.done
                         : root.vm.downloadIcon === "downloading" ? "\uf001" : icons.download
                    label: root.vm.downloadLabel
                    tappable: root.vm.downloadTappable
                    onTapped: root.vm.tapDownload()
                }
                ActionButton {
                    objectName: "shortViewsAction"
                    glyph: "\ue8f4"
                    label: root.vm.viewsText
                    tappable: false
                }
                ActionButton {
                    objectName: "shortDetailAction"
                    glyph: "\ue88e"
                    label: "Chi tiết"
                    onTapped: root.vm.openDetail()
                }
            }

            // The title's information, clear of the action column.
            Column {
                id: info
                anchors { left: parent.left; leftMargin: 16; right: parent.right; rightMargin: 76; bottom: seekArea.top; bottomMargin: 4 }
                spacing: 6
                Text {
                    objectName: "shortTitle"
                    width: parent.width
                    text: root.vm.title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: "white"
                    font.pixelSize: 17
                    font.weight: Font.DemiBold
                    style: Text.Raised; styleColor: "#80000000"
                }
                Row {
                    width: parent.width
                    spacing: 8
                    Rectangle {
                        visible: root.vm.episodeLabel !== ""
                        width: chipText.implicitWidth + 12
                        height: 20
                        radius: 4
                        color: AppTheme.accent
                        Text {
                            id: chipText
                            objectName: "shortEpisodeChip"
                            anchors.centerIn: parent
                            text: root.vm.episodeLabel
                            textFormat: Text.PlainText
                            color: "black"
                            font.pixelSize: 11
                            font.weight: Font.DemiBold
                        }
                    }
                    Text {
                        width: parent.width - x
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.vm.metaText
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: "#DDFFFFFF"
                        font.pixelSize: 12
                    }
                }
                Text {
                    objectName: "shortSwipeHint"
                    visible: root.vm.episodeCount > 1
                    text: "← Vuốt ngang để đổi tập →"
                    color: "#80FFFFFF"
                    font.pixelSize: 11
                }
            }

            // The seek bar, the time and the speed chip.
            Rectangle {
                id: seekArea
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                height: 64
                color: "transparent"
                Slider {
                    id: seek
                    objectName: "shortSeek"
                    anchors { left: parent.left; right: parent.right; top: parent.top; leftMargin: 8; rightMargin: 8 }
                    height: 24
                    from: 0
                    to: root.vm.seekMax
                    value: root.vm.seekValue
                    enabled: root.vm.seekable
                    live: true
                    palette.dark: AppTheme.accent
                    onPressedChanged: pressed ? root.vm.seekStarted() : root.vm.seekReleased()
                    onMoved: root.vm.seekMoved(value)
                }
                Text {
                    objectName: "shortTime"
                    anchors { left: parent.left; leftMargin: 16; top: seek.bottom; topMargin: 2 }
                    text: root.vm.timeText
                    color: "white"
                    font.pixelSize: 12
                }
                Rectangle {
                    objectName: "shortSpeedChip"
                    anchors { right: parent.right; rightMargin: 14; top: seek.bottom; topMargin: 0 }
                    width: speedText.implicitWidth + 16
                    height: 22
                    radius: 11
                    color: "#4DFFFFFF"
                    Text { id: speedText; anchors.centerIn: parent; text: root.vm.speedText; color: "white"; font.pixelSize: 12 }
                    MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: root.speedRequested() }
                }
            }
        }
    }

    // The thin progress line while the overlay is hidden.
    Rectangle {
        objectName: "shortProgressLine"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 3
        visible: !root.vm.overlayVisible
        color: "#33FFFFFF"
        Rectangle { width: parent.width * root.vm.progress; height: parent.height; color: AppTheme.accent }
    }

    // Paused by the user.
    Rectangle {
        objectName: "shortPausedSymbol"
        anchors.centerIn: parent
        visible: root.vm.pausedByUser && !root.vm.loadingEpisode
        width: 84; height: 84
        radius: 42
        color: "#80000000"
        Text {
            anchors.centerIn: parent
            text: icons.play
            font.family: AppTheme.iconFont
            font.pixelSize: 56
            color: "white"
        }
    }

    component ActionButton: Item {
        id: action
        property string glyph
        property string label
        property bool tappable: true
        signal tapped()
        width: 56
        height: glyphText.height + labelText.height + 2
        Text {
            id: glyphText
            anchors.horizontalCenter: parent.horizontalCenter
            text: action.glyph
            font.family: AppTheme.iconFont
            font.pixelSize: 28
            color: "white"
            style: Text.Raised; styleColor: "#99000000"
        }
        Text {
            id: labelText
            objectName: action.objectName + "Label"
            anchors { horizontalCenter: parent.horizontalCenter; top: glyphText.bottom; topMargin: 2 }
            text: action.label
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: 10
            style: Text.Raised; styleColor: "#99000000"
        }
        MouseArea {
            anchors.fill: parent
            enabled: action.tappable
            cursorShape: action.tappable ? Qt.PointingHandCursor : Qt.ArrowCursor
            onClicked: action.tapped()
        }
    }
}
