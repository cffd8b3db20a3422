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

    Item {
        id: appBar
        height: 56
        anchors { left: parent.left; right: parent.right; top: parent.top }
        Text {
            id: back
            anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
            text: Icons.arrowBack
            font.family: AppTheme.iconFont
            font.pixelSize: 24
            color: "white"
            MouseArea { anchors.fill: parent; anchors.margins: -8; cursorShape: Qt.PointingHandCursor; onClicked: Navigator.maybePop() }
        }
        Text {
            anchors { left: back.right; leftMargin: 16; verticalCenter: parent.verticalCenter }
            text: page.title
            color: "white"
            font.pixelSize: 18
            font.weight: Font.DemiBold
        }
        DownloadIconButton {
            objectName: "deleteAllButton"
            visible: !screenModel.empty
            anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
            glyph: "\ue16c" // delete_sweep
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
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        header: Item {
            width: list.width
            height: card.height + 16
            StorageCard {
                id: card
                model: screenModel
                anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16; topMargin: 4 }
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
                spacing: 10
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "\uf090" // download
                    font.family: AppTheme.iconFont
                    font.pixelSize: 72
                    color: AppTheme.hint
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Chưa có video tải xuống"
                    color: "white"
                    font.pixelSize: 16
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Nhấn nút tải trong trình phát video"
                    color: AppTheme.hint
                    font.pixelSize: 13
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

    component DialogButton: Rectangle {
        id: dialogButton
        property string label
        property color tint
        signal clicked()
        implicitWidth: buttonText.implicitWidth + 32
        implicitHeight: 40
        radius: 8
        color: buttonArea.containsMouse ? Qt.rgba(tint.r, tint.g, tint.b, 0.14) : "transparent"
        Text {
            id: buttonText
            anchors.centerIn: parent
            text: dialogButton.label
            color: dialogButton.tint
            font.pixelSize: 15
            font.bold: true
        }
        MouseArea {
            id: buttonArea
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: dialogButton.clicked()
        }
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
        padding: 24
        background: Rectangle { radius: 16; color: AppTheme.surface }
        Overlay.modal: Rectangle { color: "#99000000" }

        contentItem: Column {
            objectName: "confirmDialog"
            spacing: 16
            Text {
                text: screenModel.confirmTitle
                color: "white"
                font.pixelSize: 18
                font.weight: Font.Bold
            }
            Text {
                objectName: "confirmText"
                width: confirm.availableWidth
                text: screenModel.confirmText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: AppTheme.mutedText
                font.pixelSize: 14
            }
            Row {
                anchors.right: parent.right
                spacing: 8
                DialogButton {
                    objectName: "confirmNo"
                    label: "Hủy"
                    tint: "white"
                    onClicked: screenModel.answerConfirm(false)
                }
                DialogButton {
                    objectName: "confirmYes"
                    label: screenModel.confirmButton
                    tint: AppTheme.error
                    onClicked: screenModel.answerConfirm(true)
                }
            }
        }
    }

    // The short message bar.
    Rectangle {
        objectName: "messageBar"
        visible: screenModel.message !== ""
        anchors { bottom: parent.bottom; bottomMargin: 24; horizontalCenter: parent.horizontalCenter }
        width: Math.min(page.width - 32, messageText.implicitWidth + 40)
        height: 44
        radius: 8
        color: "#323232"
        Text {
            id: messageText
            anchors.centerIn: parent
            text: screenModel.message
            color: "white"
            font.pixelSize: 14
        }
    }
}
