import QtQuick
import QtQuick.Controls
import Tavelo

// The controls over the feed: the overlay (top bar, action column, title
// information, seek bar) that fades after five seconds without interaction,
// the thin progress line while it is hidden, and the play symbol while paused.
// Empty areas let taps through to the page below.
//
// From the keyboard the overlay's controls follow the page in the Tab chain
// (Tab brings the overlay up); it stays up while the keyboard works in it, and
// the page's keys still reach the player from every control.
Item {
    id: root
    property ShortPlayerModel vm
    signal speedRequested()
    signal volumeRequested()
    signal episodesRequested()
    signal audioRequested()
    signal subtitlesRequested()
    // The overlay went while the keyboard was in it: the page takes the keys back.
    signal focusReleased()

    readonly property bool overlayShown: vm.overlayVisible || (overlay.activeFocus && KeyboardFocus.visible)
    onOverlayShownChanged: if (!overlayShown) Qt.callLater(releaseFocus)
    function releaseFocus() {
        const focused = Window.activeFocusItem
        if (!overlayShown && (!focused || overlay.activeFocus || focused === overlay))
            root.focusReleased()
    }

    // The area the information and actions keep to: beside the video's column
    // in a wide window, the whole width in a narrow one.
    readonly property real stageWidth: Math.min(width, Math.max(480, Math.round(height * 9 / 16) + 160))

    FocusScope {
        id: overlay
        objectName: "shortOverlay"
        anchors.fill: parent
        opacity: root.overlayShown ? 1 : 0
        visible: opacity > 0
        enabled: root.overlayShown
        Behavior on opacity { NumberAnimation { duration: 300 } }

        // Top bar.
        Rectangle {
            id: topBar
            anchors { left: parent.left; right: parent.right; top: parent.top }
            height: 64
            gradient: Gradient {
                GradientStop { position: 0; color: AppTheme.scrimStrong }
                GradientStop { position: 1; color: "transparent" }
            }
            IconButton {
                objectName: "shortBack"
                anchors { left: parent.left; leftMargin: AppTheme.spaceXl; verticalCenter: parent.verticalCenter }
                width: 40; height: 40
                glyph: Icons.arrowBack
                glyphSize: AppTheme.fontDisplaySmall
                hoverColor: "transparent"
                onClicked: root.vm.back()
            }
            Heading {
                anchors.centerIn: parent
                level: "page"
                text: "Short Drama"
                font.pixelSize: AppTheme.fontHeading
            }
        }

        // The dark gradient under the title information and the seek bar.
        Rectangle {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: 190
            gradient: Gradient {
                GradientStop { position: 0; color: "transparent" }
                GradientStop { position: 1; color: AppTheme.scrimHeavy }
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
                anchors { right: parent.right; rightMargin: AppTheme.spaceLg; bottom: info.top; bottomMargin: AppTheme.spaceXl }
                spacing: AppTheme.space3xl

                // The poster opens the detail, as "Chi tiết" does (the keyboard's way there).
                Rectangle {
                    objectName: "shortPosterThumb"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 44; height: 58
                    radius: AppTheme.radiusXs
                    color: AppTheme.thumbBackdrop
                    border.color: AppTheme.whiteBorder
                    border.width: 1
                    clip: true
                    Accessible.role: Accessible.Button
                    Accessible.name: root.vm.title
                    Accessible.description: "Chi tiết"
                    Accessible.onPressAction: root.vm.openDetail()
                    NetworkImage {
                        id: thumb
                        anchors.fill: parent
                        anchors.margins: 1
                        url: root.vm.posterUrl
                        fillMode: Image.PreserveAspectCrop
                    }
                    AppText {
                        anchors.centerIn: parent
                        visible: thumb.status === Image.Error
                        text: Icons.movie
                        font.family: AppTheme.iconFont
                        font.pixelSize: AppTheme.fontHeadline
                        color: "white"
                    }
                    MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: root.vm.openDetail() }
                }
                ActionButton {
                    objectName: "shortEpisodesAction"
                    visible: root.vm.episodeCount > 1
                    glyph: Icons.list
                    spokenName: "Chọn tập"
                    label: (root.vm.episodeIndex + 1) + "/" + root.vm.episodeCount
                    onTapped: root.episodesRequested()
                }
                ActionButton {
                    objectName: "shortVolumeAction"
                    glyph: root.vm.silent ? Icons.volumeOff : Icons.volumeUp
                    spokenName: "Âm lượng"
                    label: root.vm.volumeText
                    onTapped: root.volumeRequested()
                }
                ActionButton {
                    objectName: "shortAudioAction"
                    visible: root.vm.tracks.hasAudioChoice
                    glyph: Icons.audioTrack
                    spokenName: "Âm thanh"
                    label: root.vm.tracks.audioLabel
                    onTapped: root.audioRequested()
                }
                ActionButton {
                    objectName: "shortSubtitleAction"
                    visible: root.vm.tracks.hasSubtitleChoice
                    glyph: Icons.subtitles
                    spokenName: "Phụ đề"
                    label: root.vm.tracks.subtitleLabel
                    onTapped: root.subtitlesRequested()
                }
                ActionButton {
                    objectName: "shortDownloadAction"
                    glyph: root.vm.downloadIcon === "done" ? Icons.done
                         : root.vm.downloadIcon === "downloading" ? Icons.downloading : Icons.download
                    spokenName: "Tải xuống"
                    label: root.vm.downloadLabel
                    tappable: root.vm.downloadTappable
                    onTapped: root.vm.tapDownload()
                }
                ActionButton {
                    objectName: "shortViewsAction"
                    glyph: Icons.visibility
                    spokenName: "Lượt xem"
                    label: root.vm.viewsText
                    tappable: false
                }
                ActionButton {
                    objectName: "shortDetailAction"
                    glyph: Icons.info
                    spokenName: "Chi tiết"
                    label: "Chi tiết"
                    onTapped: root.vm.openDetail()
                }
            }

            // The title's information, clear of the action column.
            Column {
                id: info
                anchors { left: parent.left; leftMargin: AppTheme.space3xl; right: parent.right; rightMargin: 76; bottom: seekArea.top; bottomMargin: AppTheme.spaceXs }
                spacing: AppTheme.spaceSm
                AppText {
                    objectName: "shortTitle"
                    width: parent.width
                    text: root.vm.title
                    elide: Text.ElideRight
                    color: "white"
                    font.pixelSize: AppTheme.fontHeading
                    font.weight: Font.DemiBold
                    style: Text.Raised; styleColor: AppTheme.scrimSoft
                }
                Row {
                    width: parent.width
                    spacing: AppTheme.spaceMd
                    Rectangle {
                        visible: root.vm.episodeLabel !== ""
                        width: chipText.implicitWidth + 12
                        height: 20
                        radius: AppTheme.radiusXs
                        color: AppTheme.accent
                        AppText {
                            id: chipText
                            objectName: "shortEpisodeChip"
                            anchors.centerIn: parent
                            text: root.vm.episodeLabel
                            color: "black"
                            font.pixelSize: AppTheme.fontCaption
                            font.weight: Font.DemiBold
                        }
                    }
                    AppText {
                        width: parent.width - x
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.vm.metaText
                        elide: Text.ElideRight
                        color: AppTheme.whiteBright
                        font.pixelSize: AppTheme.fontSmall
                    }
                }
                AppText {
                    objectName: "shortSwipeHint"
                    visible: root.vm.episodeCount > 1
                    text: "← Vuốt ngang để đổi tập →"
                    color: AppTheme.whiteDim
                    font.pixelSize: AppTheme.fontCaption
                }
            }

            // The seek bar, the time and the speed chip.
            Item {
                id: seekArea
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                height: 64
                Slider {
                    id: seek
                    objectName: "shortSeek"
                    anchors { left: parent.left; right: parent.right; top: parent.top; leftMargin: AppTheme.spaceMd; rightMargin: AppTheme.spaceMd }
                    height: 24
                    from: 0
                    to: root.vm.seekMax
                    value: root.vm.seekValue
                    enabled: root.vm.seekable
                    live: true
                    palette.dark: AppTheme.accent
                    // Clicks leave the keys with the page; Tab reaches it.
                    focusPolicy: Qt.TabFocus
                    Accessible.name: "Vị trí phát"
                    Accessible.description: root.vm.timeText
                    onPressedChanged: pressed ? root.vm.seekStarted() : root.vm.seekReleased()
                    onMoved: root.vm.seekMoved(value)
                    // Left and Right seek by five seconds, as a short drag would.
                    Keys.onPressed: (event) => {
                        if (event.key !== Qt.Key_Left && event.key !== Qt.Key_Right)
                            return
                        const step = event.key === Qt.Key_Left ? -5000 : 5000
                        root.vm.seekStarted()
                        root.vm.seekMoved(Math.max(from, Math.min(to, value + step)))
                        root.vm.seekReleased()
                        event.accepted = true
                    }
                    FocusRing {}
                }
                AppText {
                    objectName: "shortTime"
                    anchors { left: parent.left; leftMargin: AppTheme.space3xl; top: seek.bottom; topMargin: AppTheme.space2xs }
                    text: root.vm.timeText
                    color: "white"
                    font.pixelSize: AppTheme.fontSmall
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                Rectangle {
                    id: speedChip
                    objectName: "shortSpeedChip"
                    anchors { right: parent.right; rightMargin: AppTheme.space2xl; top: seek.bottom }
                    width: speedText.implicitWidth + 16
                    height: 22
                    radius: height / 2
                    color: AppTheme.whiteSubtle
                    activeFocusOnTab: true
                    Accessible.role: Accessible.Button
                    Accessible.name: "Tốc độ phát"
                    Accessible.description: root.vm.speedText
                    Accessible.onPressAction: root.speedRequested()
                    Keys.onPressed: (event) => { if (KeyboardFocus.activates(event)) root.speedRequested() }
                    FocusRing {}
                    AppText { id: speedText; anchors.centerIn: parent; text: root.vm.speedText; color: "white"; font.pixelSize: AppTheme.fontSmall; Accessible.ignored: true }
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
        visible: !root.overlayShown
        color: AppTheme.whiteFaint
        Rectangle { width: parent.width * root.vm.progress; height: parent.height; color: AppTheme.accent }
    }

    // Paused by the user.
    Rectangle {
        objectName: "shortPausedSymbol"
        anchors.centerIn: parent
        visible: root.vm.pausedByUser && !root.vm.loadingEpisode
        width: 84; height: 84
        radius: width / 2
        color: AppTheme.scrimSoft
        AppText {
            anchors.centerIn: parent
            text: Icons.playArrow
            font.family: AppTheme.iconFont
            font.pixelSize: AppTheme.glyphHuge
            color: "white"
        }
    }

    // One entry of the action column: a button named `spokenName` (its label
    // read after it), or, without an action, a figure read as text.
    component ActionButton: Item {
        id: action
        property string glyph
        property string label
        property string spokenName
        property bool tappable: true
        signal tapped()
        width: 56
        height: glyphText.height + labelText.height + 2

        activeFocusOnTab: tappable && visible
        Accessible.role: tappable ? Accessible.Button : Accessible.StaticText
        Accessible.name: tappable ? spokenName : spokenName + ": " + label
        Accessible.description: tappable ? label : ""
        Accessible.onPressAction: if (action.tappable) action.tapped()
        Keys.onPressed: (event) => { if (action.tappable && KeyboardFocus.activates(event)) action.tapped() }
        FocusRing { radius: AppTheme.radiusSm }

        AppText {
            id: glyphText
            anchors.horizontalCenter: parent.horizontalCenter
            text: action.glyph
            font.family: AppTheme.iconFont
            font.pixelSize: AppTheme.fontDisplay
            color: "white"
            style: Text.Raised; styleColor: AppTheme.scrim
        }
        AppText {
            id: labelText
            objectName: action.objectName + "Label"
            anchors { horizontalCenter: parent.horizontalCenter; top: glyphText.bottom; topMargin: AppTheme.space2xs }
            text: action.label
            color: "white"
            font.pixelSize: AppTheme.fontTiny
            style: Text.Raised; styleColor: AppTheme.scrim
            Accessible.ignored: true
        }
        MouseArea {
            anchors.fill: parent
            enabled: action.tappable
            cursorShape: action.tappable ? Qt.PointingHandCursor : Qt.ArrowCursor
            onClicked: action.tapped()
        }
    }
}
