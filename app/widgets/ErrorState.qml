import QtQuick
import Tavelo

// A load that failed: an icon, the message and the "Thử lại" button.
Column {
    id: state
    property string text
    property string glyph: Icons.errorOutline
    property color glyphColor: AppTheme.error
    property int glyphSize: AppTheme.glyphHuge
    property color textColor: "white"
    property int textSize: AppTheme.fontSubtitle
    // Names of the message and the retry button, for the tests that read and press them.
    property alias textName: message.objectName
    property alias retryName: retryButton.objectName
    property alias retryIcon: retryButton.icon
    signal retry()

    spacing: AppTheme.space2xl

    AppText {
        anchors.horizontalCenter: parent.horizontalCenter
        visible: state.glyph !== ""
        text: state.glyph
        font.family: AppTheme.iconFont
        font.pixelSize: state.glyphSize
        color: state.glyphColor
    }
    AppText {
        id: message
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: state.text
        color: state.textColor
        font.pixelSize: state.textSize
        wrapMode: Text.Wrap
    }
    PillButton {
        id: retryButton
        objectName: "retryButton"
        anchors.horizontalCenter: parent.horizontalCenter
        text: "Thử lại"
        onClicked: state.retry()
    }
}
