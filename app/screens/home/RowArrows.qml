import QtQuick
import Tavelo

// Arrows over a horizontal row on wide windows: they show while the mouse is
// over the row, and a click moves the row by most of its width.
Item {
    id: arrows
    property Flickable row

    readonly property bool hovered: hover.hovered
    visible: row !== null

    HoverHandler { id: hover }

    NumberAnimation {
        id: glide
        target: arrows.row
        property: "contentX"
        duration: 320
        easing.type: Easing.OutCubic
    }

    function scrollBy(direction) {
        const first = row.originX - row.leftMargin
        const last = Math.max(first, row.originX + row.contentWidth + row.rightMargin - row.width)
        glide.stop()
        glide.to = Math.max(first, Math.min(last, row.contentX + direction * row.width * 0.8))
        glide.start()
    }

    component Arrow: IconButton {
        width: 40; height: 40
        anchors.verticalCenter: parent.verticalCenter
        glyphSize: AppTheme.fontDisplaySmall
        idleColor: Qt.rgba(AppTheme.surface.r, AppTheme.surface.g, AppTheme.surface.b, 0.85)
        hoverColor: Qt.rgba(AppTheme.surface.r, AppTheme.surface.g, AppTheme.surface.b, 0.98)
        borderColor: Qt.rgba(1, 1, 1, 0.15)
    }

    Arrow {
        objectName: "rowArrowBack"
        anchors.left: parent.left
        anchors.leftMargin: AppTheme.spaceMd
        glyph: Icons.chevronLeft
        visible: arrows.hovered && arrows.row && !arrows.row.atXBeginning
        onClicked: arrows.scrollBy(-1)
    }
    Arrow {
        objectName: "rowArrowForward"
        anchors.right: parent.right
        anchors.rightMargin: AppTheme.spaceMd
        glyph: Icons.chevronRight
        visible: arrows.hovered && arrows.row && !arrows.row.atXEnd
        onClicked: arrows.scrollBy(1)
    }
}
