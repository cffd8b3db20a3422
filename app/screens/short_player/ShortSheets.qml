import QtQuick
import QtQuick.Controls
import Tavelo

// The sheets the short player's actions open: speed, volume and the episode
// list with its search dialog. An open sheet holds the overlay up; closing it
// (in any way) starts the overlay's five seconds again.
Item {
    id: root
    property ShortPlayerModel vm
    signal closedAll()
    anchors.fill: parent

    PlayerIcons { id: icons }

    function openSpeed() { speedSheet.open() }
    function openVolume() { volumeSheet.open() }
    function openEpisodes() { if (root.vm.episodeCount > 0) episodeSheet.open() }
    function openAudio() { audioSheet.open() }
    function openSubtitles() { subtitleSheet.open() }
    readonly property bool anyOpen: speedSheet.visible || volumeSheet.visible || episodeSheet.visible || searchDialog.visible
                                    || audioSheet.visible || subtitleSheet.visible

    component Sheet: Popup {
        id: sheet
        property string title
        default property alias content: body.data
        parent: Overlay.overlay
        width: Math.min(parent ? parent.width : 400, 560)
        x: parent ? (parent.width - width) / 2 : 0
        // From the implicit height: the popup shortens itself to what fits below its y.
        y: parent ? parent.height - implicitHeight : 0
        modal: true
        dim: true
        focus: true // Escape closes the sheet, not the screen
        padding: 0
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        onAboutToShow: root.vm.sheetOpened()
        onClosed: {
            root.vm.sheetClosed()
            if (!root.anyOpen)
                root.closedAll()
        }
        enter: Transition { NumberAnimation { property: "y"; from: sheet.parent.height; to: sheet.parent.height - sheet.implicitHeight; duration: 200; easing.type: Easing.OutCubic } }
        // The slide-in wrote y: bound again, so that the sheet stays on the window's
        // bottom edge when its content grows after opening (track chips laid out late).
        onOpened: y = Qt.binding(() => parent ? parent.height - implicitHeight : 0)
        background: Rectangle { color: AppTheme.surface; radius: 16; Rectangle { anchors { left: parent.left; right: parent.right; bottom: parent.bottom } height: 16; color: parent.color } }
        contentItem: Column {
            spacing: 12
            topPadding: 10
            bottomPadding: 20
            Rectangle { anchors.horizontalCenter: parent.horizontalCenter; width: 40; height: 4; radius: 2; color: "#55FFFFFF" }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: sheet.title
                color: "white"
                font.pixelSize: 16
                font.weight: Font.DemiBold
            }
            Item {
                id: body
                width: sheet.width
                height: childrenRect.height
            }
        }
    }

    Sheet {
        id: speedSheet
        objectName: "shortSpeedSheet"
        title: "Tốc độ phát"
        Flow {
            x: 16
            width: parent.width - 32
            spacing: 10
            Repeater {
                model: root.vm.speedLabels()
                delegate: Rectangle {
                    required property int index
                    required property string modelData
                    objectName: "shortSpeed_" + modelData
                    readonly property bool chosen: index === root.vm.speedIndex()
                    width: 76; height: 36
                    radius: 18
                    color: chosen ? AppTheme.accent : "#2A2A40"
                    Text { anchors.centerIn: parent; text: modelData; color: parent.chosen ? "black" : "white"; font.pixelSize: 14 }
                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: {
                            speedSheet.close()
                            root.vm.setSpeed([0.5, 0.75, 1.0, 1.25, 1.5, 2.0][index])
                        }
                    }
                }
            }
        }
    }

    // One chip per track ({id, label, current}); choosing one closes the sheet.
    component TrackSheet: Sheet {
        id: trackSheet
        property var items: []
        signal chosen(int id)
        Flow {
            x: 16
            width: parent.width - 32
            spacing: 10
            Repeater {
                model: trackSheet.items
                delegate: Rectangle {
                    required property var modelData
                    objectName: trackSheet.objectName + "_" + modelData.id
                    width: Math.max(76, chipText.implicitWidth + 32); height: 36
                    radius: 18
                    color: modelData.current ? AppTheme.accent : "#2A2A40"
                    Text {
                        id: chipText
                        anchors.centerIn: parent
                        text: modelData.label
                        textFormat: Text.PlainText
                        color: modelData.current ? "black" : "white"
                        font.pixelSize: 14
                    }
                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: {
                            trackSheet.close()
                            trackSheet.chosen(modelData.id)
                        }
                    }
                }
            }
        }
    }

    TrackSheet {
        id: audioSheet
        objectName: "shortAudioSheet"
        title: "Âm thanh"
        items: root.vm.tracks.audioItems
        onChosen: (id) => root.vm.tracks.chooseAudio(id)
    }

    TrackSheet {
        id: subtitleSheet
        objectName: "shortSubtitleSheet"
        title: "Phụ đề"
        items: root.vm.tracks.subtitleItems
        onChosen: (id) => root.vm.tracks.chooseSubtitle(id)
    }

    Sheet {
        id: volumeSheet
        objectName: "shortVolumeSheet"
        title: "Âm lượng"
        Row {
            x: 16
            width: parent.width - 32
            spacing: 12
            Text {
                objectName: "shortMuteButton"
                anchors.verticalCenter: parent.verticalCenter
                text: root.vm.silent ? icons.volumeOff : icons.volumeUp
                font.family: AppTheme.iconFont
                font.pixelSize: 28
                color: "white"
                MouseArea { anchors.fill: parent; anchors.margins: -6; cursorShape: Qt.PointingHandCursor; onClicked: root.vm.toggleMute() }
            }
            Slider {
                id: volumeSlider
                objectName: "shortVolumeSlider"
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 28 - 60 - 24
                from: 0; to: 1
                value: root.vm.muted ? 0 : root.vm.volume
                onMoved: root.vm.setVolume(value)
            }
            Text {
                objectName: "shortVolumePercent"
                anchors.verticalCenter: parent.verticalCenter
                width: 60
                text: Math.floor(volumeSlider.value * 100 + 1e-9) + "%"
                color: "white"
                font.pixelSize: 14
            }
        }
    }

    Sheet {
        id: episodeSheet
        objectName: "shortEpisodeSheet"
        title: "Chọn tập"
        property string filter: ""
        onAboutToShow: { filter = ""; Qt.callLater(scrollToCurrent) }
        readonly property var cells: root.vm && (root.vm.ascending || !root.vm.ascending) && root.vm.episodeIndex >= 0
                                     ? root.vm.sheetEpisodes(filter) : []
        onCellsChanged: Qt.callLater(scrollToCurrent)
        function scrollToCurrent() {
            const max = Math.max(0, grid.contentHeight - grid.height)
            const target = root.vm.sheetScrollOffset(filter, max)
            if (target >= 0) {
                scrollAnimation.to = target
                scrollAnimation.restart()
            }
        }
        GridView {
            id: grid
            objectName: "shortEpisodeGrid"
            x: 16
            width: parent.width - 32
            height: 200
            clip: true
            cellWidth: width / 5
            cellHeight: (cellWidth - 8) / 2 + 8
            boundsBehavior: Flickable.StopAtBounds
            model: 2 + episodeSheet.cells.length
            NumberAnimation { id: scrollAnimation; target: grid; property: "contentY"; duration: 300; easing.type: Easing.OutQuad }
            delegate: Item {
                required property int index
                readonly property var cell: index >= 2 ? episodeSheet.cells[index - 2] : null
                readonly property bool highlighted: (index === 1 && episodeSheet.filter !== "") || (cell !== null && cell.current)
                width: grid.cellWidth
                height: grid.cellHeight
                Rectangle {
                    objectName: index === 0 ? "shortOrderCell" : index === 1 ? "shortSearchCell" : "shortEpisodeCell_" + parent.cell.index
                    anchors.fill: parent
                    anchors.margins: 4
                    radius: 6
                    color: parent.highlighted ? Qt.rgba(AppTheme.accent.r, AppTheme.accent.g, AppTheme.accent.b, 0.3) : "#2A2A40"
                    border.color: parent.highlighted ? AppTheme.accent : "transparent"
                    Text {
                        anchors.centerIn: parent
                        width: parent.width - 6
                        horizontalAlignment: Text.AlignHCenter
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        text: index === 0 ? (root.vm.ascending ? icons.arrowDownward : icons.arrowUpward)
                            : index === 1 ? icons.search : parent.parent.cell.label
                        textFormat: Text.PlainText
                        font.family: index < 2 ? AppTheme.iconFont : font.family
                        font.pixelSize: index < 2 ? 20 : 13
                        color: index === 1 && episodeSheet.filter !== "" ? AppTheme.accent : "white"
                    }
                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: {
                            if (index === 0) {
                                root.vm.toggleOrder()
                            } else if (index === 1) {
                                searchDialog.openWith(episodeSheet.filter)
                            } else {
                                const target = parent.parent.cell.index
                                episodeSheet.close()
                                root.vm.switchEpisode(target)
                            }
                        }
                    }
                }
            }
        }
    }

    Dialog {
        id: searchDialog
        objectName: "shortEpisodeSearch"
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(parent ? parent.width - 48 : 360, 360)
        modal: true
        focus: true
        title: "Tìm tập"
        function openWith(text) { field.text = text; open() }
        function search() { episodeSheet.filter = field.text.trim(); close() }
        onOpened: field.forceActiveFocus()
        onClosed: if (!root.anyOpen) root.closedAll()
        background: Rectangle { color: AppTheme.surface; radius: 12 }
        header: Text {
            text: "Tìm tập"
            color: "white"
            font.pixelSize: 16
            font.weight: Font.DemiBold
            padding: 16
        }
        contentItem: TextField {
            id: field
            objectName: "shortEpisodeSearchField"
            placeholderText: "Nhập số tập..."
            color: "white"
            placeholderTextColor: AppTheme.mutedText
            background: Rectangle { color: "#2A2A40"; radius: 8 }
            rightPadding: 36
            onAccepted: searchDialog.search()
            Text {
                anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
                visible: field.text !== ""
                text: icons.clear
                font.family: AppTheme.iconFont
                font.pixelSize: 18
                color: AppTheme.mutedText
                MouseArea { anchors.fill: parent; anchors.margins: -4; onClicked: field.text = "" }
            }
        }
        footer: Row {
            layoutDirection: Qt.RightToLeft
            padding: 12
            spacing: 8
            Button {
                objectName: "shortSearchApply"
                text: "Tìm"
                onClicked: searchDialog.search()
            }
            Button {
                objectName: "shortSearchClear"
                text: "Xóa lọc"
                flat: true
                onClicked: { episodeSheet.filter = ""; searchDialog.close() }
            }
        }
    }
}
