import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavelo

// Draws the manifest dialogs that ManifestDialogs (C++) has open, over every page.
Item {
    id: host

    component BodyText: AppText {
        Layout.fillWidth: true
        color: AppTheme.bodyText
        font.pixelSize: AppTheme.fontLabel
        wrapMode: Text.Wrap
        lineHeight: 1.25
        textFormat: Text.RichText
    }

    ManifestDialogFrame {
        objectName: "updateOfferDialog"
        shown: ManifestDialogs.updateOfferOpen
        closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
        onClosed: ManifestDialogs.dismissUpdate()
        icon: ManifestDialogs.hasDownload ? Icons.systemUpdate : Icons.info
        title: "Phiên bản mới"

        AppText {
            text: ManifestDialogs.versionText
            color: "white"
            font.pixelSize: AppTheme.fontSubtitle
            font.weight: Font.Bold
        }
        BodyText {
            visible: text.length > 0
            text: ManifestDialogs.releaseNotes
        }

        actions: [
            DialogButton { text: "Để sau"; onClicked: ManifestDialogs.answerLater() },
            DialogButton {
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
        icon: Icons.announcement
        title: ManifestDialogs.announcementTitle

        BodyText { text: ManifestDialogs.announcementBody }

        actions: [
            DialogButton { text: "Đóng"; onClicked: ManifestDialogs.closeAnnouncement() }
        ]
    }

    ManifestDialogFrame {
        id: progressDialog
        objectName: "updateProgressDialog"
        readonly property var installer: ManifestDialogs.installer
        shown: ManifestDialogs.progressOpen
        closePolicy: Popup.NoAutoClose
        icon: Icons.fileDownload
        title: "Đang tải cập nhật"
        titleSize: AppTheme.fontSubtitle

        ProgressBar {
            id: bar
            Layout.fillWidth: true
            implicitHeight: 8
            indeterminate: !progressDialog.installer || progressDialog.installer.fraction <= 0
            value: progressDialog.installer ? progressDialog.installer.fraction : 0

            background: Rectangle { radius: AppTheme.radiusXs; color: Qt.rgba(1, 1, 1, 0.1) }
            contentItem: Item {
                clip: true
                Rectangle {
                    visible: !bar.indeterminate
                    width: bar.visualPosition * parent.width
                    height: parent.height
                    radius: AppTheme.radiusXs
                    color: AppTheme.accent
                }
                // Indeterminate: a segment sweeping across the track.
                Rectangle {
                    id: sweep
                    visible: bar.indeterminate
                    width: parent.width * 0.3
                    height: parent.height
                    radius: AppTheme.radiusXs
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
        AppText {
            text: progressDialog.installer ? progressDialog.installer.percentText : ""
            visible: text.length > 0
            color: "white"
            font.pixelSize: AppTheme.fontLabel
        }
        AppText {
            Layout.fillWidth: true
            text: progressDialog.installer ? progressDialog.installer.status : ""
            color: AppTheme.hint
            font.pixelSize: AppTheme.fontSmall
            wrapMode: Text.Wrap
        }

        actions: [
            DialogButton {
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
        icon: Icons.error
        iconColor: AppTheme.error
        title: "Lỗi"

        BodyText { textFormat: Text.PlainText; text: ManifestDialogs.errorMessage }

        actions: [
            DialogButton { text: "Đóng"; onClicked: ManifestDialogs.closeError() }
        ]
    }
}
