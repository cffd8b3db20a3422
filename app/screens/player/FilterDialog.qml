import QtQuick
import QtQuick.Controls
import Tavelo

// "Tìm tập": filters the episode grid by a part of the episode's name.
Dialog {
    id: dialog
    objectName: "filterDialog"
    signal search(string text)
    signal cleared()

    title: "Tìm tập"
    modal: true
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(360, (parent ? parent.width : 360) - 32)
    padding: 16
    Overlay.modal: Rectangle { color: "#99000000" }

    function openWith(text) {
        field.text = text
        open()
        field.forceActiveFocus()
        field.selectAll()
    }

    background: Rectangle { color: AppTheme.surface; radius: 12; border.color: "#2A2A40" }
    header: Text {
        text: dialog.title
        color: "white"
        font.pixelSize: 18
        font.weight: Font.DemiBold
        leftPadding: 16
        topPadding: 16
    }

    PlayerIcons { id: icons }

    TextField {
        id: field
        objectName: "filterField"
        width: parent.width
        focus: true
        placeholderText: "Nhập số tập..."
        placeholderTextColor: AppTheme.hint
        color: "white"
        height: 42
        font.pixelSize: 15
        rightPadding: 36
        inputMethodHints: Qt.ImhNoPredictiveText
        background: Rectangle { radius: 8; color: "#11111F"; border.color: field.activeFocus ? AppTheme.accent : "#33334A" }
        onAccepted: { dialog.search(text.trim()); dialog.close() }

        // Empties the field only.
        Text {
            objectName: "filterClear"
            anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
            visible: field.text.length > 0
            text: icons.clear
            font.family: AppTheme.iconFont
            font.pixelSize: 20
            color: AppTheme.mutedText
            MouseArea {
                anchors.fill: parent
                anchors.margins: -6
                cursorShape: Qt.PointingHandCursor
                onClicked: { field.clear(); field.forceActiveFocus() }
            }
        }
    }

    footer: Row {
        layoutDirection: Qt.RightToLeft
        spacing: 8
        rightPadding: 16
        bottomPadding: 16
        DialogButton {
            objectName: "filterSearch"
            text: "Tìm"
            primary: true
            onClicked: { dialog.search(field.text.trim()); dialog.close() }
        }
        DialogButton {
            objectName: "filterClearAll"
            text: "Xóa lọc"
            onClicked: { dialog.cleared(); dialog.close() }
        }
    }

    component DialogButton: Button {
        property bool primary: false
        height: 38
        leftPadding: 18
        rightPadding: 18
        contentItem: Text {
            text: parent.text
            color: parent.primary ? "black" : AppTheme.accent
            font.pixelSize: 14
            font.weight: Font.DemiBold
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        background: Rectangle {
            radius: 8
            color: parent.primary ? (parent.hovered ? Qt.lighter(AppTheme.accent, 1.1) : AppTheme.accent)
                                  : (parent.hovered ? "#22CAA62D" : "transparent")
        }
    }
}
