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

            SettingsSectionHeader { text: "Thông tin ứng dụng"; topPadding: AppTheme.spaceMd }
            SettingsTile {
                width: parent.width
                icon: Icons.info
                title: "Tavelo Tv"
                subtitle: "Phiên bản 1.2.0"
                actionable: false
            }

            SettingsSectionHeader { text: "Dữ liệu" }
            SettingsTile {
                objectName: "clearHistoryTile"
                width: parent.width
                icon: Icons.history
                title: "Xóa lịch sử xem"
                subtitle: "Xóa tất cả lịch sử phim đã xem"
                onActivated: vm.askClearHistory()
            }
            SettingsTile {
                objectName: "clearWatchLaterTile"
                width: parent.width
                icon: Icons.watchLater
                title: "Xóa danh sách xem sau"
                subtitle: "Xóa tất cả phim đã lưu"
                onActivated: vm.askClearWatchLater()
            }
            SettingsTile {
                objectName: "clearTemporaryTile"
                width: parent.width
                icon: Icons.deleteSweep
                title: "Xóa bộ nhớ đệm"
                subtitle: "Xóa hình ảnh và dữ liệu tạm"
                onActivated: vm.clearTemporaryData()
            }

            SettingsSectionHeader { text: "Kết nối" }
            SettingsTile {
                width: parent.width
                icon: Icons.dns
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
        icon: Icons.trash
        iconColor: AppTheme.error
        title: page.shownDialog === CompactSettingsModel.WatchLater ? "Xóa xem sau?" : "Xóa lịch sử?"

        AppText {
            Layout.fillWidth: true
            text: page.shownDialog === CompactSettingsModel.WatchLater
                  ? "Bạn có chắc muốn xóa toàn bộ danh sách xem sau?"
                  : "Bạn có chắc muốn xóa toàn bộ lịch sử xem?"
            color: AppTheme.bodyText
            font.pixelSize: AppTheme.fontLabel
            wrapMode: Text.Wrap
        }

        actions: [
            DialogButton {
                objectName: "dialogCancel"
                text: "Hủy"
                enabled: !vm.busy
                onClicked: vm.closeDialog()
            },
            DialogButton {
                objectName: "dialogConfirm"
                text: "Xóa"
                danger: true
                enabled: !vm.busy
                onClicked: vm.confirm()
            }
        ]
    }
}
