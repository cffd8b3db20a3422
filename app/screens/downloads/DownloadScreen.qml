import QtQuick
import QtQuick.Controls
import Tavelo

// Every download with its state and progress, the storage figures, and the way to a
// finished episode's offline player.
Rectangle {
    id: page
    objectName: "downloadScreen"
    property string title: "Tải xuống"
    color: AppTheme.pageBackground

    readonly property DownloadScreenModel model: DownloadScreenModel { id: screenModel }
    readonly property bool wide: width >= AppTheme.desktopBreakpoint
    readonly property real contentWidth: Math.min(width, 960)
    // F5 / Ctrl+R: what the pull does.
    function refresh() { screenModel.loadStats() }

    AppBar {
        id: appBar
        title: page.title
        IconButton {
            objectName: "deleteAllButton"
            visible: !screenModel.empty
            glyph: Icons.deleteSweep
            tip: "Xóa tất cả"
            onClicked: screenModel.requestDeleteAll()
        }
    }

    ListView {
        id: list
        objectName: "taskList"
        anchors { top: appBar.bottom; bottom: parent.bottom; horizontalCenter: parent.horizontalCenter }
        width: page.contentWidth
        clip: true
        boundsBehavior: Flickable.DragOverBounds
        boundsMovement: Flickable.StopAtBounds
        model: screenModel.tasks
        activeFocusOnTab: count > 0
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        header: Item {
            width: list.width
            height: card.height + 16
            StorageCard {
                id: card
                model: screenModel
                anchors { left: parent.left; right: parent.right; top: parent.top; margins: AppTheme.pageMargin; topMargin: AppTheme.spaceXs }
                height: implicitHeight
            }
        }

        delegate: DownloadTaskRow {
            width: list.width
            screenModel: page.model
        }

        footer: Item {
            width: list.width
            height: screenModel.empty ? Math.max(240, list.height - (list.headerItem ? list.headerItem.height : 0)) : 32
            Column {
                objectName: "emptyView"
                visible: screenModel.empty
                anchors.centerIn: parent
                anchors.verticalCenterOffset: -40
                spacing: AppTheme.spaceLg
                AppText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: Icons.download
                    font.family: AppTheme.iconFont
                    font.pixelSize: AppTheme.glyphJumbo
                    color: AppTheme.hint
                }
                AppText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Chưa có video tải xuống"
                    color: "white"
                    font.pixelSize: AppTheme.fontSubtitle
                }
                AppText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Nhấn nút tải trong trình phát video"
                    color: AppTheme.hint
                    font.pixelSize: AppTheme.fontBody
                }
            }
        }
    }

    PullRefresh {
        objectName: "pullRefresh"
        flickable: list
        anchors { left: list.left; right: list.right; top: list.top }
        onRefresh: screenModel.loadStats()
    }

    // The delete and delete-all confirmations.
    Popup {
        id: confirm
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(400, page.width - 48)
        modal: true
        focus: true // Escape closes the dialog and goes no further
        visible: screenModel.confirmKind !== ""
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        onClosed: screenModel.answerConfirm(false)
        padding: AppTheme.space5xl
        background: Rectangle { radius: AppTheme.radiusSheet; color: AppTheme.surface }
        Overlay.modal: Rectangle { color: AppTheme.scrim }

        contentItem: Column {
            objectName: "confirmDialog"
            spacing: AppTheme.space3xl
            AppText {
                text: screenModel.confirmTitle
                color: "white"
                font.pixelSize: AppTheme.fontTitle
                font.weight: Font.Bold
            }
            AppText {
                objectName: "confirmText"
                width: confirm.availableWidth
                text: screenModel.confirmText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: AppTheme.mutedText
                font.pixelSize: AppTheme.fontLabel
            }
            Row {
                anchors.right: parent.right
                spacing: AppTheme.spaceMd
                DialogButton {
                    objectName: "confirmNo"
                    focus: true
                    text: "Hủy"
                    tint: "white"
                    onClicked: screenModel.answerConfirm(false)
                }
                DialogButton {
                    objectName: "confirmYes"
                    text: screenModel.confirmButton
                    danger: true
                    onClicked: screenModel.answerConfirm(true)
                }
            }
        }
    }

    // The short message bar.
    Rectangle {
        objectName: "messageBar"
        visible: screenModel.message !== ""
        anchors { bottom: parent.bottom; bottomMargin: AppTheme.space5xl; horizontalCenter: parent.horizontalCenter }
        width: Math.min(page.width - 32, messageText.implicitWidth + 40)
        height: 44
        radius: AppTheme.radiusSm
        color: AppTheme.snackbar
        AppText {
            id: messageText
            anchors.centerIn: parent
            text: screenModel.message
            color: "white"
            font.pixelSize: AppTheme.fontLabel
        }
    }
}
