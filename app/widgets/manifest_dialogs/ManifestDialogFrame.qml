import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavelo

// The shared look of the manifest dialogs: dark card, radius 16, an icon and a
// white title, a body, and a row of actions.
Popup {
    id: frame

    property string icon
    property color iconColor: AppTheme.accent
    property string title
    property int titleSize: AppTheme.fontTitle
    default property alias body: bodyColumn.data
    property alias actions: actionRow.data
    // Follows the presenter's state; tapping outside closes the popup itself,
    // so visibility is driven here rather than bound.
    property bool shown: false
    onShownChanged: {
        if (shown && !visible)
            open()
        else if (!shown && visible)
            close()
    }
    Component.onCompleted: if (shown) open()

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(440, (parent ? parent.width : 480) - 48)
    modal: true
    focus: true
    padding: AppTheme.space5xl

    Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.6) }

    background: Rectangle {
        radius: AppTheme.radiusSheet
        color: AppTheme.dialogSurface
        border.color: Qt.rgba(1, 1, 1, 0.06)
    }

    contentItem: ColumnLayout {
        spacing: AppTheme.space3xl

        RowLayout {
            spacing: AppTheme.spaceLg
            AppText {
                text: frame.icon
                font.family: AppTheme.iconFont
                font.pixelSize: AppTheme.fontHeadlineLarge
                color: frame.iconColor
            }
            AppText {
                Layout.fillWidth: true
                text: frame.title
                color: "white"
                font.pixelSize: frame.titleSize
                font.weight: Font.DemiBold
                wrapMode: Text.Wrap
            }
        }

        ColumnLayout {
            id: bodyColumn
            Layout.fillWidth: true
            spacing: AppTheme.spaceLg
        }

        RowLayout {
            id: actionRow
            Layout.alignment: Qt.AlignRight
            spacing: AppTheme.spaceMd
        }
    }
}
