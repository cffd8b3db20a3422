import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavelo

// Draws the manifest dialogs that ManifestDialogs (C++) has open, over every page.
Item {
    id: host

    readonly property string iconUpdate: "\ue923"
    readonly property string iconInfo: "\ue88e"
    readonly property string iconAnnouncement: "\ue85a"
    readonly property string iconDownload: "\ue2c4"
    readonly property string iconError: "\ue000"

    component BodyText: Text {
        Layout.fillWidth: true
        color: "#D0D0DA"
        font.pixelSize: 14
        wrapMode: Text.Wrap
        lineHeight: 1.25
        textFormat: Text.RichText
    }

    ManifestDialogFrame {
        objectName: "updateOfferDialog"
        shown: ManifestDialogs.updateOfferOpen
        closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
        onClosed: ManifestDialogs.dismissUpdate()
        icon: ManifestDialogs.hasDownload ? host.iconUpdate : host.iconInfo
        title: "Phiên bản mới"

        Text {
            text: ManifestDialogs.versionText
            color: "white"
            font.pixelSize: 16
            font.weight: Font.Bold
        }
        BodyText {
            visible: text.length > 0
            text: ManifestDialogs.releaseNotes
        }

        actions: [
            DialogTextButton { text: "Để sau"; onClicked: ManifestDialogs.answerLater() },
            DialogTextButton {
                text: "Cập nhật"; primary: true
                visible: ManifestDialogs.hasDownload
                onClicked: ManifestDialogs.answerUpdate()
            }
        ]
    }

    ManifestDialogFrame {
        objectName: "announcementDialog"
        shown: ManifestDialogs.announcementOpen
        closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
        onClosed: ManifestDialogs.closeAnnouncement()
        icon: host.iconAnnouncement
        title: ManifestDialogs.announcementTitle

        BodyText { text: ManifestDialogs.announcementBody }

        actions: [
            DialogTextButton { text: "Đóng"; onClicked: ManifestDialogs.closeAnnouncement() }
        ]
    }

    ManifestDialogFrame {
        id: progressDialog
        objectName: "updateProgressDialog"
        readonly property var installer: ManifestDialogs.installer
        shown: ManifestDialogs.progressOpen
        closePolicy: Popup.NoAutoClose
        icon: host.iconDownload
        title: "Đang tải cập nhật"
        titleSize: 16

        ProgressBar {
            id: bar
            Layout.fillWidth: true
            implicitHeight: 8
            indeterminate: !progressDialog.installer || progressDialog.installer.fraction <= 0
            value: progressDialog.installer ? progressDialog.installer.fraction : 0

            background: Rectangle { radius: 4; color: Qt.rgba(1, 1, 1, 0.1) }
            contentItem: Item {
                clip: true
                Rectangle {
                    visible: !bar.indeterminate
                    width: bar.visualPosition * parent.width
                    height: parent.height
                    radius: 4
                    color: AppTheme.accent
                }
                // Indeterminate: a segment sweeping across the track.
                Rectangle {
                    id: sweep
                    visible: bar.indeterminate
                    width: parent.width * 0.3
                    height: parent.height
                    radius: 4
                    color: AppTheme.accent
                    NumberAnimation on x {
                        running: bar.indeterminate && bar.visible
                        loops: Animation.Infinite
                        from: -sweep.width
                        to: bar.width
                        duration: 1200
                    }
                }
            }
        }
        Text {
            text: progressDialog.installer ? progressDialog.installer.percentText : ""
            visible: text.length > 0
            color: "white"
            font.pixelSize: 14
        }
        Text {
            Layout.fillWidth: true
            text: progressDialog.installer ? progressDialog.installer.status : ""
            color: AppTheme.hint
            font.pixelSize: 12
            wrapMode: Text.Wrap
        }

        actions: [
            DialogTextButton {
                text: "Hủy"
                onClicked: if (progressDialog.installer) progressDialog.installer.cancel()
            }
        ]
    }

    ManifestDialogFrame {
        objectName: "errorDialog"
        shown: ManifestDialogs.errorOpen
        closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
        onClosed: ManifestDialogs.closeError()
        icon: host.iconError
        iconColor: AppTheme.error
        title: "Lỗi"

        BodyText { textFormat: Text.PlainText; text: ManifestDialogs.errorMessage }

        actions: [
            DialogTextButton { text: "Đóng"; onClicked: ManifestDialogs.closeError() }
        ]
    }
}
