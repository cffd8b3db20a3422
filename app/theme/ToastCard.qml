import QtQuick
import Tavelo

// The toast's card: a tinted icon square and up to three lines of text.
Item {
    id: card
    property string message
    property int type: AppNotify.Success

    readonly property color typeColor: type === AppNotify.Error ? AppTheme.error
                                     : type === AppNotify.Warning ? AppTheme.secondary
                                     : AppTheme.success
    readonly property string typeIcon: type === AppNotify.Error ? Icons.errorOutline
                                     : type === AppNotify.Warning ? Icons.warningAmber
                                     : Icons.checkCircleOutline
    property alias textItem: label

    implicitHeight: Math.max(58, row.implicitHeight + 24)

    // Screen readers read a toast as an alert, by its message.
    Accessible.role: Accessible.AlertMessage
    Accessible.name: message

    // Soft shadow: black at 32 %, 10 px down, blurred over about 22 px.
    SoftShadow {
        anchors { fill: background; margins: -blur; topMargin: 10 - blur; bottomMargin: -10 - blur }
        radius: AppTheme.radiusToast
        blur: 11
        strength: 0.32
    }

    Rectangle {
        id: background
        anchors.fill: parent
        radius: AppTheme.radiusToast
        color: Qt.rgba(AppTheme.surface.r, AppTheme.surface.g, AppTheme.surface.b, 0.96)
    }

    Row {
        id: row
        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter
                  leftMargin: AppTheme.space2xl; rightMargin: AppTheme.space2xl }
        spacing: AppTheme.spaceXl

        Rectangle {
            width: 34; height: 34; radius: AppTheme.radiusCard
            anchors.verticalCenter: parent.verticalCenter
            color: Qt.rgba(card.typeColor.r, card.typeColor.g, card.typeColor.b, 0.14)
            AppText {
                anchors.centerIn: parent
                text: card.typeIcon
                font.family: AppTheme.iconFont
                font.pixelSize: AppTheme.fontTitleMedium
                color: card.typeColor
            }
        }

        AppText {
            id: label
            Accessible.ignored: true
            width: row.width - 34 - row.spacing
            anchors.verticalCenter: parent.verticalCenter
            text: card.message
            textFormat: Text.PlainText
            color: "white"
            font.pointSize: AppTheme.fontToast * 0.75 // px at the desktop's 96 dpi
            font.weight: Font.Medium
            lineHeight: 1.35
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
        }
    }
}
