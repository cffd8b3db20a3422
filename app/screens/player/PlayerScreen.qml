import QtQuick
import QtQuick.Controls
import Tavelo

// The player screen: title bar, the 16:9 player area (pre-roll, loading,
// error, embed page, or the player with the desktop controls), the previous /
// next bar and the episode panel. Everything it decides is in PlayerScreenModel.
//
// The Tab chain: back, download, the video and its bar, previous / next, the
// auto-advance switch, the episode grid (one stop: the arrows move in it).
Rectangle {
    id: page
    objectName: "playerScreen"
    color: AppTheme.pageBackground

    // PlayerRequest{video, server, initialIndex}, from playerRoute().
    property var request
    readonly property alias model: screenModel

    PlayerScreenModel {
        id: screenModel
        request: page.request
        onScrollToActiveRequested: Qt.callLater(episodes.scrollToActive)
    }

    // Title bar: back, the title and episode, the download button.
    Rectangle {
        id: appBar
        objectName: "playerAppBar"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 56
        color: "black"
        z: 2

        IconButton {
            id: back
            objectName: "playerBack"
            anchors { left: parent.left; leftMargin: AppTheme.spaceXl; verticalCenter: parent.verticalCenter }
            width: 36
            height: 40
            glyph: Icons.arrowBack
            glyphSize: AppTheme.fontHeadlineLarge
            tint: hovered ? AppTheme.accent : "white"
            hoverColor: "transparent"
            onClicked: Navigator.maybePop()
        }
        AppText {
            objectName: "playerTitle"
            anchors {
                left: back.right; leftMargin: AppTheme.spaceXl; right: downloadButton.left; rightMargin: AppTheme.spaceMd
                verticalCenter: parent.verticalCenter
            }
            text: screenModel.titleText
            elide: Text.ElideRight
            color: "white"
            font.pixelSize: AppTheme.fontHeading
            font.weight: Font.DemiBold
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        DownloadButton {
            id: downloadButton
            objectName: "downloadButton"
            anchors { right: parent.right; rightMargin: AppTheme.spaceMd; verticalCenter: parent.verticalCenter }
            kind: screenModel.downloadKind
            progress: screenModel.downloadProgress
            percent: screenModel.downloadPercent
            indeterminate: screenModel.downloadIndeterminate
            tooltip: screenModel.downloadTooltip
            onTapped: screenModel.tapDownload()
        }
    }

    // The player area: 16:9, as wide as the page while that leaves the episode
    // panel some room, centred on a black band.
    Rectangle {
        id: playerBand
        anchors { left: parent.left; right: parent.right; top: appBar.bottom }
        height: playerArea.height
        color: "black"

        Item {
            id: playerArea
            objectName: "playerArea"
            readonly property real maxHeight: Math.max(180, (page.height - appBar.height - navBar.height) * 0.68)
            height: Math.min(page.width * 9 / 16, maxHeight)
            width: height * 16 / 9
            anchors.horizontalCenter: parent.horizontalCenter
            clip: true

            // Present while the stream opens too: mpv starts once the picture is attached.
            PlayerView {
                id: playerView
                objectName: "playerView"
                anchors.fill: parent
                visible: screenModel.videoController !== null
                videoController: screenModel.videoController
                viewController: screenModel.viewController
            }

            // Loading: the title's picture under a dark veil with a gold spinner.
            Item {
                id: loading
                objectName: "playerLoading"
                anchors.fill: parent
                visible: screenModel.area === PlayerScreenModel.Loading
                // The spinner comes only for an opening that takes a while: a quick
                // one would merely flash it, and its animation, drawn at the full
                // frame rate, would compete with the opening for the processor.
                property bool slow: false
                onVisibleChanged: slow = false
                Timer { interval: 400; running: loading.visible && !loading.slow; onTriggered: loading.slow = true }
                Rectangle { anchors.fill: parent; color: "black" }
                NetworkImage {
                    anchors.fill: parent
                    url: screenModel.thumbImageUrl
                    fillMode: Image.PreserveAspectCrop
                    visible: status === Image.Ready
                }
                Rectangle { anchors.fill: parent; color: AppTheme.scrimStrong }
                BusyIndicator {
                    anchors.centerIn: parent
                    running: loading.visible && loading.slow
                    visible: running
                    palette.dark: AppTheme.accent
                }
            }

            // No source, the stream would not open, or it failed while playing
            // ("Lỗi phát video": "Thử lại" goes on from where it stopped).
            Rectangle {
                objectName: "playerError"
                anchors.fill: parent
                color: "black"
                visible: screenModel.area === PlayerScreenModel.Error
                ErrorState {
                    anchors.centerIn: parent
                    width: parent.width - 48
                    spacing: AppTheme.spaceLg
                    glyph: Icons.error
                    textName: "playerErrorText"
                    textSize: AppTheme.fontBody
                    text: screenModel.errorText
                    retryName: "playerRetry"
                    retryIcon: Icons.refresh
                    onRetry: screenModel.retry()
                }
            }

            // An episode that plays only on its source's page: it opens in the
            // system browser (no web engine runs inside the program).
            Rectangle {
                objectName: "playerEmbed"
                anchors.fill: parent
                color: AppTheme.embedPanel
                visible: screenModel.area === PlayerScreenModel.Embed
                Column {
                    anchors.centerIn: parent
                    width: parent.width - 48
                    spacing: AppTheme.spaceLg
                    AppText {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: Icons.openInNew
                        font.family: AppTheme.iconFont
                        font.pixelSize: AppTheme.glyphMedium
                        color: AppTheme.accent
                    }
                    AppText {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: screenModel.embedNote
                        wrapMode: Text.Wrap
                        color: "white"
                        font.pixelSize: AppTheme.fontBodyLarge
                    }
                    AppText {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: screenModel.embedUrl
                        elide: Text.ElideMiddle
                        color: AppTheme.mutedText
                        font.pixelSize: AppTheme.fontSmall
                    }
                    Row {
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: AppTheme.spaceXl
                        PillButton {
                            objectName: "openEmbedButton"
                            icon: Icons.openInNew
                            text: "Mở trong trình duyệt"
                            horizontalPadding: AppTheme.space2xl
                            onClicked: screenModel.openEmbedInBrowser()
                        }
                        PillButton {
                            icon: Icons.refresh
                            text: "Thử lại"
                            look: "raised"
                            horizontalPadding: AppTheme.space2xl
                            onClicked: screenModel.retry()
                        }
                    }
                }
            }

            Loader {
                objectName: "prerollLoader"
                anchors.fill: parent
                active: screenModel.area === PlayerScreenModel.Preroll
                sourceComponent: PrerollAdPlayer {
                    videoUrl: screenModel.prerollUrl
                    skipAfterSeconds: screenModel.prerollSkipAfter
                    durationSeconds: screenModel.prerollDuration
                    onComplete: screenModel.prerollFinished()
                    onSkip: screenModel.prerollFinished()
                }
            }
        }
    }

    // Previous / next, with the current episode in the middle.
    Rectangle {
        id: navBar
        objectName: "episodeNavBar"
        anchors { left: parent.left; right: parent.right; top: playerBand.bottom }
        height: screenModel.episodeCount > 1 ? 48 : 0
        visible: screenModel.episodeCount > 1
        color: AppTheme.surface

        NavButton {
            objectName: "previousButton"
            anchors { left: parent.left; leftMargin: AppTheme.spaceMd; verticalCenter: parent.verticalCenter }
            glyph: Icons.skipPrevious
            label: "Tập trước"
            active: screenModel.hasPrevious
            onClicked: screenModel.previous()
        }
        AppText {
            objectName: "navigationText"
            anchors.centerIn: parent
            width: Math.max(0, parent.width - 280)
            horizontalAlignment: Text.AlignHCenter
            text: screenModel.navigationText
            elide: Text.ElideRight
            color: "white"
            font.pixelSize: AppTheme.fontLabel
        }
        NavButton {
            objectName: "nextButton"
            anchors { right: parent.right; rightMargin: AppTheme.spaceMd; verticalCenter: parent.verticalCenter }
            glyph: Icons.skipNext
            label: "Tập sau"
            glyphFirst: false
            active: screenModel.hasNext
            onClicked: screenModel.next()
        }
    }

    EpisodePanel {
        id: episodes
        anchors { left: parent.left; right: parent.right; top: navBar.bottom; bottom: parent.bottom }
        playerModel: screenModel
        onFilterRequested: filterDialog.openWith(screenModel.filter, episodes.gridHasFocus ? episodes.grid : playerView)
        onTabPressed: (event) => page.barBeforeTab(event)
    }

    FilterDialog {
        id: filterDialog
        onSearch: (text) => screenModel.applyFilter(text)
        onCleared: screenModel.clearFilter()
    }

    ResumeSheet {
        objectName: "resumeSheet"
        playerModel: screenModel
    }

    Component.onCompleted: Qt.callLater(episodes.scrollToActive)

    // Tab or Shift+Tab on a control below the player: the bar comes up first,
    // so that Shift+Tab reaches its controls (a hidden bar is out of the chain).
    function barBeforeTab(event) {
        if (event.key === Qt.Key_Tab || event.key === Qt.Key_Backtab)
            playerView.showControls()
    }

    // Whether the keyboard is working on a control of the page other than the
    // video (the episode grid, previous / next): a new episode leaves it there.
    function keyboardElsewhere() {
        if (!KeyboardFocus.visible)
            return false
        for (let item = Window.activeFocusItem; item && item !== page; item = item.parent) {
            if (item === playerView)
                return false
            if (item.activeFocusOnTab)
                return true
        }
        return false
    }

    // The desktop controls take the keys once the episode is ready and the sheet is gone.
    Connections {
        target: screenModel
        function onAreaChanged() {
            if (screenModel.area === PlayerScreenModel.Ready && !screenModel.resumeOffered && !page.keyboardElsewhere())
                playerView.forceActiveFocus()
        }
        function onResumeOfferChanged() {
            if (!screenModel.resumeOffered && screenModel.area === PlayerScreenModel.Ready)
                playerView.forceActiveFocus()
        }
    }

    component NavButton: Item {
        id: navButton
        property string glyph
        property string label
        property bool active
        property bool glyphFirst: true
        signal clicked()
        width: navRow.implicitWidth + 16
        height: 40
        readonly property color tint: !active ? AppTheme.disabledControl
                                      : navArea.containsMouse ? Qt.lighter(AppTheme.accent, 1.2) : AppTheme.accent

        enabled: active
        activeFocusOnTab: active
        Accessible.role: Accessible.Button
        Accessible.name: label
        Accessible.onPressAction: if (active) navButton.clicked()
        Keys.onPressed: (event) => {
            if (navButton.active && KeyboardFocus.activates(event))
                navButton.clicked()
            page.barBeforeTab(event)
        }
        FocusRing { radius: AppTheme.radiusSm }

        Row {
            id: navRow
            anchors.centerIn: parent
            spacing: AppTheme.spaceXs
            layoutDirection: navButton.glyphFirst ? Qt.LeftToRight : Qt.RightToLeft
            AppText {
                anchors.verticalCenter: parent.verticalCenter
                text: navButton.glyph
                font.family: AppTheme.iconFont
                font.pixelSize: AppTheme.fontHeadline
                color: navButton.tint
            }
            AppText {
                anchors.verticalCenter: parent.verticalCenter
                text: navButton.label
                font.pixelSize: AppTheme.fontLabel
                color: navButton.tint
                Accessible.ignored: true
            }
        }
        MouseArea {
            id: navArea
            anchors.fill: parent
            hoverEnabled: true
            enabled: navButton.active
            cursorShape: navButton.active ? Qt.PointingHandCursor : Qt.ArrowCursor
            onClicked: navButton.clicked()
        }
    }
}
