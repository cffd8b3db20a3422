import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavelo

// The compact settings screen (the "/settings" route): app information,
// clearing the watch history, the watch-later list and the temporary data.
Rectangle {
    id: page
    objectName: "compactSettingsScreen"
    color: AppTheme.pageBackground

    CompactSettingsModel { id: vm }
    // The confirmation's kind stays while it closes.
    property int shownDialog: CompactSettingsModel.History
    Connections {
        target: vm
        function onChanged() {
            if (vm.dialog !== CompactSettingsModel.None)
                page.shownDialog = vm.dialog
        }
    }

    SettingsAppBar {
        id: appBar
        anchors { left: parent.left; right: parent.right; top: parent.top }
    }

    Flickable {
        id: flick
        anchors { left: parent.left; right: parent.right; top: appBar.bottom; bottom: parent.bottom }
        contentHeight: content.height + 32
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: content
            width: Math.min(flick.width - 32, 720)
            x: (flick.width - width) / 2

            SettingsSectionHeader { text: "Thông tin ứng dụng"; topPadding: 8 }
            SettingsTile {
                width: parent.width
                icon: "\ue88e" // info
                title: "Tavelo Tv"
                subtitle: "Phiên bản 1.2.0"
                actionable: false
            }

            SettingsSectionHeader { text: "Dữ liệu" }
            SettingsTile {
                objectName: "clearHistoryTile"
                width: parent.width
                icon: "\ue889" // history
                title: "Xóa lịch sử xem"
                subtitle: "Xóa tất cả lịch sử phim đã xem"
                onActivated: vm.askClearHistory()
            }
            SettingsTile {
                objectName: "clearWatchLaterTile"
                width: parent.width
                icon: "\ue924" // watch_later
                title: "Xóa danh sách xem sau"
                subtitle: "Xóa tất cả phim đã lưu"
                onActivated: vm.askClearWatchLater()
            }
            SettingsTile {
                objectName: "clearTemporaryTile"
                width: parent.width
                icon: "\ue16c" // delete_sweep
                title: "Xóa bộ nhớ đệm"
                subtitle: "Xóa hình ảnh và dữ liệu tạm"
                onActivated: vm.clearTemporaryData()
            }

            SettingsSectionHeader { text: "Kết nối" }
            SettingsTile {
                width: parent.width
                icon: "\ue875" // dns
                title: "Máy chủ"
                subtitle: "Đã kết nối"
                actionable: false
            }
        }
    }

    ManifestDialogFrame {
        objectName: "clearListDialog"
        shown: vm.dialog !== CompactSettingsModel.None
        closePolicy: vm.busy ? Popup.NoAutoClose : (Popup.CloseOnPressOutside | Popup.CloseOnEscape)
        onClosed: vm.closeDialog()
        icon: "\ue872" // delete
        iconColor: AppTheme.error
        title: page.shownDialog === CompactSettingsModel.WatchLater ? "Xóa xem sau?" : "Xóa lịch sử?"

        Text {
            Layout.fillWidth: true
            text: page.shownDialog === CompactSettingsModel.WatchLater
                  ? "Bạn có chắc muốn xóa toàn bộ danh sách xem sau?"
                  : "Bạn có chắc muốn xóa toàn bộ lịch sử xem?"
            color: "#D0D0DA"
            font.pixelSize: 14
            wrapMode: Text.Wrap
        }

        actions: [
            DialogTextButton {
                objectName: "dialogCancel"
                text: "Hủy"
                enabled: !vm.busy
                onClicked: vm.closeDialog()
            },
            DialogTextButton {
                objectName: "dialogConfirm"
                text: "Xóa"
                primary: true
                enabled: !vm.busy
                onClicked: vm.confirm()
                background: Rectangle {
                    radius: 10
                    color: parent.down ? Qt.darker(AppTheme.error, 1.15) : AppTheme.error
                    opacity: parent.enabled ? 1 : 0.6
                }
                contentItem: Text {
                    text: "Xóa"; color: "white"; font.pixelSize: 14; font.weight: Font.DemiBold
                    horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                }
            }
        ]
    }
}
