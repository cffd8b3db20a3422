import QtQuick
import Tavelo

// A small rounded label: badges on posters and facts under titles.
Rectangle {
    id: chip
    property alias text: label.text
    property alias textColor: label.color
    property alias pixelSize: label.font.pixelSize
    property alias bold: label.font.bold
    property real horizontalPadding: 6
    property real verticalPadding: 2

    implicitWidth: label.implicitWidth + 2 * horizontalPadding
    implicitHeight: label.implicitHeight + 2 * verticalPadding
    radius: 4
    color: AppTheme.chipBackground

    Text {
        id: label
        anchors.centerIn: parent
        textFormat: Text.PlainText
        color: AppTheme.mutedText
        font.pixelSize: 11
    }
}
