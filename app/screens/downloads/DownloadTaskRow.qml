import QtQuick
import QtQuick.Controls
import Tavelo

// One download: thumbnail with its thin progress bar, title, episode and size,
// status, and the actions of its status. Swiping it to the left reveals a red strip
// and asks to delete it; with the mouse, hover shows a delete button and a right
// click opens a menu with "Xóa". From the keyboard: Enter or Space plays a
// finished one, Delete asks to delete it.
FocusCard {
    id: row
    required property int index
    required property string taskId
    required property string videoTitle
    required property string thumbUrl
    required property string subtitle
    required property string statusKind
    required property string statusLabel
    required property double progress
    required property bool showProgress
    required property var actions
    required property bool hasDeleteAction
    required property bool playable
    property DownloadScreenModel screenModel

    objectName: "taskRow_" + taskId
    implicitHeight: 84
    clip: true
    spokenName: CardRules.spokenName(videoTitle, 0, [subtitle, statusLabel])
    ring.parent: content
    ring.gap: -2
    onActivated: if (row.playable) row.screenModel.playOffline(row.taskId)
    Keys.onDeletePressed: row.screenModel.requestDelete(row.taskId)

    // Passive: it still sees the pointer over the row's buttons.
    readonly property bool hovered: rowHover.hovered
    readonly property real revealWidth: 88

    function slideBack() { content.x = 0 }

    Connections {
        target: row.screenModel
        function onDeleteDeclined(id) { if (id === row.taskId) row.slideBack() }
    }

    // Revealed by the swipe.
    Rectangle {
        objectName: "swipeStrip"
        anchors.fill: parent
        color: AppTheme.error
        visible: content.x < 0
        AppText {
            anchors { right: parent.right; rightMargin: 28; verticalCenter: parent.verticalCenter }
            text: Icons.trash
            font.family: AppTheme.iconFont
            font.pixelSize: AppTheme.fontDisplaySmall
            color: "white"
        }
    }

    Rectangle {
        id: content
        objectName: "rowContent"
        width: row.width
        height: row.height
        color: row.hovered ? Qt.rgba(1, 1, 1, 0.04) : AppTheme.pageBackground
        Behavior on x { enabled: !rowArea.drag.active; NumberAnimation { duration: 180; easing.type: Easing.OutCubic } }
        HoverHandler { id: rowHover }

        MouseArea {
            id: rowArea
            anchors.fill: parent
            hoverEnabled: true
            acceptedButtons: Qt.LeftButton | Qt.RightButton
            cursorShape: row.playable ? Qt.PointingHandCursor : Qt.ArrowCursor
            drag.target: content
            drag.axis: Drag.XAxis
            drag.minimumX: -row.width
            drag.maximumX: 0
            drag.filterChildren: true
            onReleased: {
                if (content.x < -row.revealWidth) {
                    content.x = -row.revealWidth
                    row.screenModel.requestDelete(row.taskId)
                } else {
                    row.slideBack()
                }
            }
            onClicked: (mouse) => {
                if (mouse.button === Qt.RightButton)
                    contextMenu.popup()
                else if (row.playable && content.x === 0)
                    row.screenModel.playOffline(row.taskId)
            }
        }

        Item {
            id: thumb
            objectName: "thumb"
            width: 100; height: 60
            anchors { left: parent.left; leftMargin: AppTheme.pageMargin; verticalCenter: parent.verticalCenter }

            Rectangle {
                anchors.fill: parent
                radius: AppTheme.radiusSm
                color: AppTheme.surface
                AppText {
                    anchors.centerIn: parent
                    visible: picture.status !== Image.Ready
                    text: Icons.movie
                    font.family: AppTheme.iconFont
                    font.pixelSize: AppTheme.fontDisplaySmall
                    color: AppTheme.hint
                }
            }
            RoundedImage {
                id: picture
                anchors.fill: parent
                radius: AppTheme.radiusSm
                source: row.thumbUrl
                sourceSize: Qt.size(200, 120)
            }
            Rectangle {
                objectName: "playVeil"
                anchors.fill: parent
                radius: AppTheme.radiusSm
                visible: row.statusKind === "completed"
                color: Qt.rgba(0, 0, 0, 0.45)
                AppText {
                    anchors.centerIn: parent
                    text: Icons.playArrow
                    font.family: AppTheme.iconFont
                    font.pixelSize: AppTheme.fontDisplayLarge
                    color: "white"
                }
            }
            Item {
                objectName: "thinProgress"
                visible: row.showProgress
                // Read by screen readers as a progress bar with its value.
                readonly property real value: Math.max(0, Math.min(1, row.progress))
                readonly property real from: 0
                readonly property real to: 1
                Accessible.role: Accessible.ProgressBar
                Accessible.name: "Tiến độ tải"
                Accessible.description: Math.round(value * 100) + "%"
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom; leftMargin: AppTheme.spaceXs; rightMargin: AppTheme.spaceXs; bottomMargin: AppTheme.space2xs }
                height: 4
                Rectangle { anchors.fill: parent; radius: 2; color: Qt.rgba(1, 1, 1, 0.2) }
                Rectangle {
                    objectName: "thinProgressFill"
                    width: parent.width * Math.max(0, Math.min(1, row.progress))
                    height: parent.height
                    radius: 2
                    color: AppTheme.accent
                }
            }
        }

        Column {
            anchors { left: thumb.right; leftMargin: AppTheme.space2xl; right: buttons.left; rightMargin: AppTheme.spaceMd; verticalCenter: parent.verticalCenter }
            spacing: 3
            AppText {
                width: parent.width
                text: row.videoTitle
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: "white"
                font.pixelSize: AppTheme.fontBodyLarge
                font.weight: Font.DemiBold
            }
            AppText {
                width: parent.width
                text: row.subtitle
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: AppTheme.mutedText
                font.pixelSize: AppTheme.fontBody
            }
            Row {
                spacing: 5
                readonly property color iconColour: row.statusKind === "completed" ? AppTheme.success
                                                  : row.statusKind === "failed" ? AppTheme.error : AppTheme.accent
                readonly property color labelColour: row.statusKind === "completed" ? AppTheme.success
                                                   : row.statusKind === "failed" ? AppTheme.error : AppTheme.hint
                AppText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: row.statusKind === "completed" ? Icons.checkCircle
                        : row.statusKind === "failed" ? Icons.error
                        : row.statusKind === "paused" ? Icons.pauseCircleOutline
                        : Icons.downloading
                    font.family: AppTheme.iconFont
                    font.pixelSize: AppTheme.fontBodyLarge
                    color: parent.iconColour
                }
                AppText {
                    objectName: "statusLabel"
                    anchors.verticalCenter: parent.verticalCenter
                    text: row.statusLabel
                    color: parent.labelColour
                    font.pixelSize: AppTheme.fontSmall
                }
            }
        }

        Row {
            id: buttons
            anchors { right: parent.right; rightMargin: AppTheme.spaceXl; verticalCenter: parent.verticalCenter }
            spacing: AppTheme.space2xs

            // The mouse's delete for rows whose status has no delete button.
            IconButton {
                id: hoverDelete
                objectName: "hoverDelete"
                visible: !row.hasDeleteAction && row.hovered
                glyph: Icons.trash
                tip: "Xóa"
                tint: AppTheme.mutedText
                onClicked: row.screenModel.requestDelete(row.taskId)
            }

            Repeater {
                model: row.actions
                IconButton {
                    required property var modelData
                    objectName: "action_" + modelData.name
                    tip: modelData.tooltip
                    glyph: modelData.name === "retry" ? Icons.refresh
                         : modelData.name === "resume" ? Icons.playArrow
                         : modelData.name === "pause" ? Icons.pause : Icons.trash
                    tint: modelData.name === "delete" ? AppTheme.mutedText : AppTheme.accent
                    onClicked: {
                        if (modelData.name === "retry") row.screenModel.retry(row.taskId)
                        else if (modelData.name === "resume") row.screenModel.resume(row.taskId)
                        else if (modelData.name === "pause") row.screenModel.pause(row.taskId)
                        else row.screenModel.requestDelete(row.taskId)
                    }
                }
            }
        }
    }

    Menu {
        id: contextMenu
        MenuItem {
            objectName: "menuDelete"
            text: "Xóa"
            onTriggered: row.screenModel.requestDelete(row.taskId)
        }
    }
}
