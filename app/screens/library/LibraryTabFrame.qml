import QtQuick
import QtQuick.Controls
import Tavelo

// What both tabs share: the spinner, the empty view, pull-to-refresh over the list
// or grid, and the Delete key. The tab holds the keyboard focus while shown without
// taking part in focus traversal.
FocusScope {
    id: frame
    required property LibraryTabModel tabModel
    property bool wide: false
    property string emptyGlyph
    property string emptyText
    // The list (narrow) or grid (wide) placed by the tab.
    property Flickable flickable
    default property alias content: holder.data

    activeFocusOnTab: false
    // F5 / Ctrl+R: what the pull does.
    function refresh() { frame.tabModel.load() }
    Component.onCompleted: forceActiveFocus()
    onVisibleChanged: if (visible) forceActiveFocus()

    Keys.onPressed: (event) => {
        if (event.key === Qt.Key_Delete || event.key === Qt.Key_Backspace)
            event.accepted = frame.tabModel.handleDeleteKey()
        else
            event.accepted = false
    }

    Item {
        id: holder
        anchors.fill: parent
        visible: !frame.tabModel.loading && frame.tabModel.count > 0
    }

    PullRefresh {
        flickable: frame.flickable
        visible: holder.visible && distance > 4
        anchors { left: parent.left; right: parent.right; top: parent.top }
        onRefresh: frame.tabModel.load()
    }

    BusyIndicator {
        objectName: "tabLoading"
        anchors.centerIn: parent
        running: frame.tabModel.loading
        visible: running
        palette.dark: AppTheme.accent
    }

    Column {
        objectName: "emptyView"
        anchors.centerIn: parent
        anchors.verticalCenterOffset: -30
        visible: !frame.tabModel.loading && frame.tabModel.count === 0
        spacing: AppTheme.spaceXl
        AppText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: frame.emptyGlyph
            font.family: AppTheme.iconFont
            font.pixelSize: AppTheme.glyphJumbo
            color: Qt.rgba(1, 1, 1, 0.18)
        }
        AppText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: frame.emptyText
            color: AppTheme.hint
            font.pixelSize: AppTheme.fontBodyLarge
        }
    }
}
