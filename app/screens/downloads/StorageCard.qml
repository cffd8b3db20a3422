import QtQuick
import QtQuick.Controls
import Tavelo

// How much the downloads take and how much the drive has left.
Rectangle {
    id: card
    objectName: "storageCard"
    required property DownloadScreenModel model

    radius: 14
    color: AppTheme.surface
    implicitHeight: card.model.loadingStats ? 64 : content.implicitHeight + 32

    BusyIndicator {
        objectName: "statsLoading"
        anchors.centerIn: parent
        width: 28; height: 28
        running: card.model.loadingStats
        visible: running
        palette.dark: AppTheme.accent
    }

    // One figure of the storage: a glyph, its label and its value.
    component StatTile: Rectangle {
        id: chip
        property string glyph
        property string label
        property string value
        property color tint
        radius: AppTheme.radiusPoster
        color: Qt.rgba(tint.r, tint.g, tint.b, 0.12)
        implicitWidth: chipRow.implicitWidth + 24
        implicitHeight: 48
        Row {
            id: chipRow
            anchors.centerIn: parent
            spacing: AppTheme.spaceMd
            AppText {
                anchors.verticalCenter: parent.verticalCenter
                text: chip.glyph
                font.family: AppTheme.iconFont
                font.pixelSize: AppTheme.fontTitleLarge
                color: chip.tint
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                AppText { text: chip.label; color: AppTheme.mutedText; font.pixelSize: AppTheme.fontCaption }
                AppText { text: chip.value; color: "white"; font.pixelSize: AppTheme.fontLabel; font.bold: true }
            }
        }
    }

    Column {
        id: content
        visible: !card.model.loadingStats
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: AppTheme.pageMargin }
        spacing: AppTheme.spaceXl

        Item {
            width: parent.width
            height: 32
            AppText {
                id: storageIcon
                anchors.verticalCenter: parent.verticalCenter
                text: Icons.storage
                font.family: AppTheme.iconFont
                font.pixelSize: AppTheme.fontTitleLarge
                color: AppTheme.accent
            }
            AppText {
                anchors { left: storageIcon.right; leftMargin: AppTheme.spaceMd; verticalCenter: parent.verticalCenter }
                text: "Bộ nhớ"
                color: "white"
                font.pixelSize: AppTheme.fontSubtitle
                font.weight: Font.DemiBold
            }
            IconButton {
                objectName: "statsRefresh"
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                glyph: Icons.refresh
                onClicked: card.model.loadStats()
            }
        }

        Flow {
            width: parent.width
            spacing: AppTheme.spaceLg
            StatTile {
                objectName: "downloadedChip"
                glyph: Icons.fileDownload
                label: "Đã tải"
                value: card.model.downloadLabel
                tint: AppTheme.accent
            }
            StatTile {
                objectName: "freeChip"
                visible: card.model.showDrive
                glyph: Icons.checkCircle
                label: "Còn trống"
                value: card.model.freeLabel
                tint: AppTheme.success
            }
        }

        Column {
            visible: card.model.showDrive
            width: parent.width
            spacing: AppTheme.spaceSm
            Rectangle {
                width: parent.width
                height: 6
                radius: 3
                color: Qt.rgba(1, 1, 1, 0.1)
                Rectangle {
                    objectName: "usageBar"
                    width: parent.width * card.model.usedFraction
                    height: parent.height
                    radius: 3
                    color: card.model.usageCritical ? AppTheme.error : AppTheme.accent
                }
            }
            AppText {
                text: card.model.totalLabel
                color: AppTheme.mutedText
                font.pixelSize: AppTheme.fontSmall
            }
        }
    }
}
