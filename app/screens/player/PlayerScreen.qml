import QtQuick
import QtQuick.Controls
import Tavelo

// The player screenModel: title bar, the 16:9 player area (pre-roll, loading,
// error, embed page, or the player with the desktop controls), the previous /
// next bar and the episode panel. Everything it decides is in PlayerScreenModel.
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

    PlayerIcons { id: icons }

    // Title bar: back, the title and episode, the download button.
    Rectangle {
        id: appBar
        objectName: "playerAppBar"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 56
        color: "black"
        z: 2

        Text {
            id: back
            objectName: "playerBack"
            anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
            width: 36
            horizontalAlignment: Text.AlignHCenter
            text: icons.arrowBack
            font.family: AppTheme.iconFont
            font.pixelSize: 24
            color: backArea.containsMouse ? AppTheme.accent : "white"
            MouseArea {
                id: backArea
                anchors.fill: parent
                anchors.margins: -8
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: Navigator.maybePop()
            }
        }
        Text {
            objectName: "playerTitle"
            anchors {
                left: back.right; leftMargin: 12; right: downloadButton.left; rightMargin: 8
                verticalCenter: parent.verticalCenter
            }
            text: screenModel.titleText
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: "white"
            font.pixelSize: 17
            font.weight: Font.DemiBold
        }
        DownloadButton {
            id: downloadButton
            objectName: "downloadButton"
            anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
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
                Rectangle { anchors.fill: parent; color: "#B3000000" }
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
                color: "#0B0B16"
                visible: screenModel.area === PlayerScreenModel.Embed
                Column {
                    anchors.centerIn: parent
                    width: parent.width - 48
                    spacing: 10
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: icons.openInNew
                        font.family: AppTheme.iconFont
                        font.pixelSize: 44
                        color: AppTheme.accent
                    }
                    Text {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: screenModel.embedNote
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: "white"
                        font.pixelSize: 15
                    }
                    Text {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: screenModel.embedUrl
                        textFormat: Text.PlainText
                        elide: Text.ElideMiddle
                        color: AppTheme.mutedText
                        font.pixelSize: 12
                    }
                    Row {
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: 12
                        PanelButton {
                            objectName: "openEmbedButton"
                            glyph: icons.openInNew
                            label: "Mở trong trình duyệt"
                            highlighted: true
                            onClicked: screenModel.openEmbedInBrowser()
                        }
                        PanelButton {
                            glyph: icons.refresh
                            label: "Thử lại"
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
            anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
            glyph: icons.skipPrevious
            label: "Tập trước"
            active: screenModel.hasPrevious
            onClicked: screenModel.previous()
        }
        Text {
            objectName: "navigationText"
            anchors.centerIn: parent
            width: Math.max(0, parent.width - 280)
            horizontalAlignment: Text.AlignHCenter
            text: screenModel.navigationText
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: "white"
            font.pixelSize: 14
        }
        NavButton {
            objectName: "nextButton"
            anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
            glyph: icons.skipNext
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
        onFilterRequested: filterDialog.openWith(screenModel.filter)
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

    // The desktop controls take the keys once the episode is ready and the sheet is gone.
    Connections {
        target: screenModel
        function onAreaChanged() {
            if (screenModel.area === PlayerScreenModel.Ready && !screenModel.resumeOffered)
                playerView.forceActiveFocus()
        }
        function onResumeOfferChanged() {
            if (!screenModel.resumeOffered && screenModel.area === PlayerScreenModel.Ready)
                playerView.forceActiveFocus()
        }
    }

    component PanelButton: Rectangle {
        id: panelButton
        property string glyph
        property string label
        property bool highlighted: false
        signal clicked()
        implicitWidth: buttonRow.implicitWidth + 28
        implicitHeight: 40
        radius: 20
        color: highlighted ? (buttonArea.containsMouse ? Qt.lighter(AppTheme.accent, 1.15) : AppTheme.accent)
                           : (buttonArea.containsMouse ? "#3A3A55" : "#2A2A40")
        Row {
            id: buttonRow
            anchors.centerIn: parent
            spacing: 6
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: panelButton.glyph
                font.family: AppTheme.iconFont
                font.pixelSize: 20
                color: panelButton.highlighted ? "black" : "white"
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: panelButton.label
                font.pixelSize: 14
                font.weight: Font.DemiBold
                color: panelButton.highlighted ? "black" : "white"
            }
        }
        MouseArea {
            id: buttonArea
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: panelButton.clicked()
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
        readonly property color tint: !active ? "#555566" : navArea.containsMouse ? Qt.lighter(AppTheme.accent, 1.2) : AppTheme.accent
        Row {
            id: navRow
            anchors.centerIn: parent
            spacing: 4
            layoutDirection: navButton.glyphFirst ? Qt.LeftToRight : Qt.RightToLeft
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: navButton.glyph
                font.family: AppTheme.iconFont
                font.pixelSize: 22
                color: navButton.tint
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: navButton.label
                font.pixelSize: 14
                color: navButton.tint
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
