import QtQuick
import QtQuick.Controls
import Tavelo

// "Tìm tập": filters the episode grid by a part of the episode's name. It holds
// the keyboard while open (the field first, Tab to the clear button and the
// actions) and gives it back to what opened it.
Dialog {
    id: dialog
    objectName: "filterDialog"
    signal search(string text)
    signal cleared()

    title: "Tìm tập"
    modal: true
    focus: true
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(360, (parent ? parent.width : 360) - 32)
    padding: AppTheme.space3xl
    Overlay.modal: Rectangle { color: AppTheme.scrim }

    // Where the keyboard goes once the dialog closes.
    property Item returnFocus: null
    function openWith(text, opener) {
        returnFocus = opener || null
        field.text = text
        open()
        field.forceActiveFocus()
        field.selectAll()
    }
    onClosed: if (returnFocus) returnFocus.forceActiveFocus()

    background: Rectangle { color: AppTheme.surface; radius: AppTheme.radiusCard; border.color: AppTheme.raisedSurface }
    header: AppText {
        text: dialog.title
        color: "white"
        font.pixelSize: AppTheme.fontTitle
        font.weight: Font.DemiBold
        leftPadding: AppTheme.space3xl
        topPadding: AppTheme.space3xl
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }

    TextField {
        id: field
        objectName: "filterField"
        width: parent.width
        focus: true
        placeholderText: "Nhập số tập..."
        placeholderTextColor: AppTheme.hint
        color: "white"
        height: 42
        font.pixelSize: AppTheme.fontBodyLarge
        rightPadding: 36
        inputMethodHints: Qt.ImhNoPredictiveText
        cursorDelegate: Caret {}
        Accessible.name: dialog.title
        Accessible.description: placeholderText
        background: Rectangle { radius: AppTheme.radiusSm; color: AppTheme.fieldSurface; border.color: field.activeFocus ? AppTheme.accent : AppTheme.fieldBorder }
        onAccepted: { dialog.search(text.trim()); dialog.close() }

        // Empties the field only.
        IconButton {
            objectName: "filterClear"
            anchors { right: parent.right; rightMargin: AppTheme.spaceXs; verticalCenter: parent.verticalCenter }
            width: 28
            height: 28
            visible: field.text.length > 0
            glyph: Icons.clear
            glyphSize: AppTheme.fontTitleLarge
            tint: AppTheme.mutedText
            hoverColor: "transparent"
            onClicked: { field.clear(); field.forceActiveFocus() }
        }
    }

    footer: Row {
        layoutDirection: Qt.RightToLeft
        spacing: AppTheme.spaceMd
        rightPadding: AppTheme.space3xl
        bottomPadding: AppTheme.space3xl
        DialogButton {
            objectName: "filterSearch"
            text: "Tìm"
            primary: true
            height: 38
            onClicked: { dialog.search(field.text.trim()); dialog.close() }
        }
        DialogButton {
            objectName: "filterClearAll"
            text: "Xóa lọc"
            tint: AppTheme.accent
            height: 38
            onClicked: { dialog.cleared(); dialog.close() }
        }
    }
}
