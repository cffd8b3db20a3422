import QtQuick
import QtQuick.Controls
import Tavelo

// The veil over a card under the mouse: a glyph in the middle and, at the top
// right, a round button that removes the entry.
Rectangle {
    id: veil
    property string glyph
    property int glyphSize: AppTheme.glyphHuge
    property string removeGlyph: Icons.close
    property int removeGlyphSize: AppTheme.fontTitle
    signal remove()

    objectName: "hoverVeil"
    anchors.fill: parent
    radius: AppTheme.radiusPoster
    color: Qt.rgba(0, 0, 0, 0.5)
    AppText {
        anchors.centerIn: parent
        text: veil.glyph
        font.family: AppTheme.iconFont
        font.pixelSize: veil.glyphSize
        color: "white"
    }
    Rectangle {
        objectName: "hoverRemove"
        anchors { right: parent.right; top: parent.top; margins: AppTheme.spaceMd }
        width: 30; height: 30; radius: 15
        color: removeArea.containsMouse ? AppTheme.error : AppTheme.scrimHeavy
        Accessible.role: Accessible.Button
        Accessible.name: "Xóa (Delete)"
        AppText { anchors.centerIn: parent; text: veil.removeGlyph; font.family: AppTheme.iconFont; font.pixelSize: veil.removeGlyphSize; color: "white" }
        MouseArea {
            id: removeArea
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: veil.remove()
        }
        ToolTip.visible: removeArea.containsMouse
        ToolTip.text: "Xóa (Delete)"
        ToolTip.delay: 400
    }
}
