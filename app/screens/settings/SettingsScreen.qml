import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Window
import Tavelo

// The main settings screen (from the shell's "Cài đặt" action): version and
// update offer, the manifest's description, clearing the caches, quitting.
Rectangle {
    id: page
    objectName: "settingsScreen"
    color: AppTheme.pageBackground

    SettingsModel { id: vm }

    // The manifest's check runs once the first frame of the screen is up.
    readonly property var shownIn: page.Window.window
    onShownInChanged: vm.watchFirstFrame(shownIn)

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
            topPadding: AppTheme.spaceMd

            // About card.
            Rectangle {
                objectName: "aboutCard"
                width: parent.width
                height: about.implicitHeight + 32
                radius: AppTheme.radiusSheet
                color: AppTheme.surface

                ColumnLayout {
                    id: about
                    anchors { left: parent.left; right: parent.right; top: parent.top; margins: AppTheme.pageMargin }
                    spacing: AppTheme.space2xl

                    RowLayout {
                        spacing: AppTheme.space2xl
                        Image {
                            Layout.preferredWidth: 56
                            Layout.preferredHeight: 56
                            source: "qrc:/assets/images/app_logo.png"
                            sourceSize: Qt.size(112, 112)
                            fillMode: Image.PreserveAspectFit
                            smooth: true
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: AppTheme.spaceXs
                            AppText {
                                text: "Tavelo Tv"
                                color: "white"
                                font.pixelSize: AppTheme.fontTitle
                                font.weight: Font.Bold
                            }
                            Flow {
                                Layout.fillWidth: true
                                spacing: AppTheme.spaceMd
                                AppText {
                                    objectName: "versionText"
                                    text: vm.versionText
                                    color: AppTheme.mutedText
                                    font.pixelSize: AppTheme.fontBody
                                    height: 20
                                    verticalAlignment: Text.AlignVCenter
                                }
                                Rectangle {
                                    objectName: "updateBadge"
                                    visible: vm.hasUpdate
                                    height: 20
                                    width: badgeText.implicitWidth + 14
                                    radius: AppTheme.radiusPoster
                                    color: AppTheme.success
                                    AppText {
                                        id: badgeText
                                        anchors.centerIn: parent
                                        text: "Mới: v" + vm.remoteVersion
                                        textFormat: Text.PlainText
                                        color: "white"
                                        font.pixelSize: AppTheme.fontCaption
                                        font.weight: Font.Bold
                                    }
                                }
                            }
                        }
                    }

                    Rectangle {
                        visible: description.visible
                        Layout.fillWidth: true
                        height: 1
                        color: Qt.rgba(1, 1, 1, 0.08)
                    }
                    AppText {
                        id: description
                        objectName: "appDescription"
                        Layout.fillWidth: true
                        visible: vm.appDescription !== ""
                        // Built by the model from the manifest's markup, every server character escaped.
                        text: vm.descriptionHtml
                        textFormat: Text.RichText
                        wrapMode: Text.Wrap
                    }

                    Rectangle {
                        visible: vm.hasUpdate
                        Layout.fillWidth: true
                        height: 1
                        color: Qt.rgba(1, 1, 1, 0.08)
                    }
                    SettingsTile {
                        objectName: "updateRow"
                        visible: vm.hasUpdate
                        Layout.fillWidth: true
                        Layout.leftMargin: -12
                        Layout.rightMargin: -12
                        icon: Icons.systemUpdate
                        accent: AppTheme.success
                        title: "Cập nhật phiên bản v" + vm.remoteVersion
                        onActivated: vm.openUpdate()
                    }
                }
            }

            SettingsSectionHeader { text: "Bộ nhớ đệm" }
            Rectangle {
                width: parent.width
                height: cacheTiles.implicitHeight + 8
                radius: AppTheme.radiusSheet
                color: AppTheme.surface
                Column {
                    id: cacheTiles
                    anchors { left: parent.left; right: parent.right; top: parent.top; margins: AppTheme.spaceXs }
                    SettingsTile {
                        objectName: "clearNetworkTile"
                        width: parent.width
                        icon: Icons.cloudDownload
                        title: "Xóa cache Network"
                        subtitle: "Xóa bộ nhớ đệm API"
                        loading: vm.clearingNetwork
                        onActivated: vm.clearNetworkCache()
                    }
                    SettingsTile {
                        objectName: "clearImagesTile"
                        width: parent.width
                        icon: Icons.image
                        title: "Xóa cache ảnh"
                        subtitle: "Xóa bộ nhớ đệm hình ảnh đã tải"
                        loading: vm.clearingImages
                        onActivated: vm.clearImageCache()
                    }
                    SettingsTile {
                        objectName: "clearAllTile"
                        width: parent.width
                        icon: Icons.deleteSweep
                        accent: AppTheme.secondary
                        titleColor: AppTheme.secondary
                        title: "Xóa toàn bộ cache hệ thống"
                        subtitle: "Xóa tất cả bộ nhớ đệm"
                        loading: vm.clearingAll
                        onActivated: vm.clearAllCaches()
                    }
                }
            }

            SettingsSectionHeader { text: "Khác" }
            Rectangle {
                width: parent.width
                height: otherTiles.implicitHeight + 8
                radius: AppTheme.radiusSheet
                color: AppTheme.surface
                Column {
                    id: otherTiles
                    anchors { left: parent.left; right: parent.right; top: parent.top; margins: AppTheme.spaceXs }
                    SettingsTile {
                        objectName: "hardwareDecodingTile"
                        width: parent.width
                        icon: Icons.tune
                        title: "Giải mã phần cứng"
                        chevron: false
                        onActivated: decodingSwitch.toggle()
                        Switch {
                            id: decodingSwitch
                            objectName: "hardwareDecodingSwitch"
                            anchors { right: parent.right; rightMargin: AppTheme.spaceMd; verticalCenter: parent.verticalCenter }
                            checked: vm.hardwareDecoding
                            onCheckedChanged: vm.hardwareDecoding = checked
                            // In the theme's colours: gold when on, as the player's toggles.
                            indicator: Rectangle {
                                implicitWidth: 42; implicitHeight: 24
                                x: decodingSwitch.leftPadding
                                y: (decodingSwitch.height - height) / 2
                                radius: height / 2
                                color: decodingSwitch.checked ? AppTheme.accent : AppTheme.hint
                                Rectangle {
                                    width: parent.height - 6; height: width; radius: width / 2
                                    x: decodingSwitch.checked ? parent.width - width - 3 : 3
                                    anchors.verticalCenter: parent.verticalCenter
                                    color: "white"
                                }
                            }
                            Accessible.name: "Giải mã phần cứng"
                        }
                    }
                    SettingsTile {
                        id: exitTile
                        objectName: "exitTile"
                        width: parent.width
                        icon: Icons.exitToApp
                        accent: AppTheme.error
                        titleColor: AppTheme.error
                        title: "Thoát ứng dụng"
                        onActivated: vm.askExit()
                    }
                }
            }
        }
    }

    ManifestDialogFrame {
        objectName: "exitDialog"
        shown: vm.exitDialogOpen
        closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
        onClosed: vm.cancelExit()
        icon: Icons.exitToApp
        iconColor: AppTheme.error
        title: "Thoát ứng dụng?"
        actions: [
            DialogButton { objectName: "exitCancel"; text: "Hủy"; onClicked: vm.cancelExit() },
            DialogButton {
                objectName: "exitConfirm"
                text: "Thoát"
                primary: true
                onClicked: vm.confirmExit()
                background: Rectangle { radius: AppTheme.radiusPoster; color: parent.down ? Qt.darker(AppTheme.error, 1.15) : AppTheme.error }
                contentItem: AppText {
                    text: "Thoát"; color: "white"; font.pixelSize: AppTheme.fontLabel; font.weight: Font.DemiBold
                    horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                }
            }
        ]
    }
}
