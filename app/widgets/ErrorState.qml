import QtQuick
import Tavelo

// A load that failed: an icon, the message and the "Thử lại" button. Screens
// that say "nothing here" with the same look turn the button off.
Column {
    id: errorState
    property string text
    property string glyph: Icons.errorOutline
    property color glyphColor: AppTheme.error
    property int glyphSize: AppTheme.glyphHuge
    property real glyphOpacity: 1
    property color textColor: "white"
    property int textSize: AppTheme.fontSubtitle
    // The message's name, for the tests that read it.
    property alias textName: message.objectName
    property alias retryIcon: retryButton.icon
    // The button's name, for the tests that press it.
    property alias retryName: retryButton.objectName
    property bool canRetry: true
    signal retry()

    spacing: AppTheme.space2xl

    AppText {
        anchors.horizontalCenter: parent.horizontalCenter
        visible: errorState.glyph !== ""
        text: errorState.glyph
        font.family: AppTheme.iconFont
        font.pixelSize: errorState.glyphSize
        color: errorState.glyphColor
        opacity: errorState.glyphOpacity
    }
    AppText {
        id: message
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: errorState.text
        color: errorState.textColor
        font.pixelSize: errorState.textSize
        wrapMode: Text.Wrap
    }
    PillButton {
        id: retryButton
        objectName: "retryButton"
        visible: errorState.canRetry
        anchors.horizontalCenter: parent.horizontalCenter
        text: "Thử lại"
        iconSize: AppTheme.fontTitle
        onClicked: errorState.retry()
    }
}
