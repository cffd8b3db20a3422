import QtQuick
import QtQuick.Controls
import Tavelo

// A settings row: icon, title, optional subtitle and a chevron. While `loading`
// a small spinner stands in for the chevron and clicks are ignored. Enter and
// Space activate it when it has the keyboard focus.
Rectangle {
    id: tile
    property string icon
    property string title
    property string subtitle
    property color accent: AppTheme.accent
    property color titleColor: "white"
    property bool loading: false
    property bool actionable: true
    // Off for a row that carries its own control (a switch) where the chevron goes.
    property bool chevron: true
    signal activated()

    implicitHeight: Math.max(64, texts.implicitHeight + 24)
    radius: AppTheme.radiusCard
    color: mouse.containsMouse && actionable ? Qt.rgba(1, 1, 1, 0.06) : "transparent"
    border.color: activeFocus ? Qt.rgba(1, 1, 1, 0.25) : "transparent"
    activeFocusOnTab: actionable
    Accessible.role: Accessible.Button
    Accessible.name: title

    function trigger() {
        if (actionable && !loading)
            tile.activated()
    }
    Keys.onReturnPressed: trigger()
    Keys.onEnterPressed: trigger()
    Keys.onSpacePressed: trigger()

    Rectangle {
        id: iconBox
        anchors { left: parent.left; leftMargin: AppTheme.spaceXl; verticalCenter: parent.verticalCenter }
        width: 40; height: 40; radius: AppTheme.radiusPoster
        color: Qt.rgba(tile.accent.r, tile.accent.g, tile.accent.b, 0.14)
        AppText {
            anchors.centerIn: parent
            text: tile.icon
            font.family: AppTheme.iconFont
            font.pixelSize: AppTheme.fontHeadline
            color: tile.accent
        }
    }
    Column {
        id: texts
        anchors {
            left: iconBox.right; leftMargin: AppTheme.space2xl
            right: trailing.left; rightMargin: AppTheme.spaceMd
            verticalCenter: parent.verticalCenter
        }
        spacing: 3
        AppText {
            width: parent.width
            text: tile.title
            color: tile.titleColor
            font.pixelSize: AppTheme.fontBodyLarge
            font.weight: Font.Medium
            elide: Text.ElideRight
        }
        AppText {
            width: parent.width
            visible: tile.subtitle !== ""
            text: tile.subtitle
            color: AppTheme.hint
            font.pixelSize: AppTheme.fontSmall
            wrapMode: Text.Wrap
        }
    }
    Item {
        id: trailing
        anchors { right: parent.right; rightMargin: AppTheme.spaceXl; verticalCenter: parent.verticalCenter }
        width: 24; height: 24
        visible: tile.actionable
        AppText {
            objectName: "tileChevron"
            anchors.centerIn: parent
            visible: !tile.loading && tile.chevron
            text: Icons.chevronRight
            font.family: AppTheme.iconFont
            font.pixelSize: AppTheme.fontHeadline
            color: AppTheme.hint
        }
        BusyIndicator {
            objectName: "tileSpinner"
            anchors.centerIn: parent
            width: 22; height: 22
            padding: 0
            visible: tile.loading
            running: tile.loading
        }
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        enabled: tile.actionable
        cursorShape: tile.actionable ? (tile.loading ? Qt.BusyCursor : Qt.PointingHandCursor) : Qt.ArrowCursor
        onClicked: tile.trigger()
    }
}
