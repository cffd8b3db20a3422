import QtQuick
import Tavelo

// A section's title with an optional "Xem thêm" link.
Item {
    id: header
    property string title
    property bool hasMore: false
    signal more()

    implicitHeight: 20 + Math.max(titleText.implicitHeight, moreRow.implicitHeight) + 10

    Heading {
        id: titleText
        anchors { left: parent.left; leftMargin: AppTheme.pageMargin; right: moreRow.visible ? moreRow.left : parent.right
                  rightMargin: AppTheme.pageMargin; top: parent.top; topMargin: AppTheme.space4xl }
        text: header.title
    }

    Item {
        id: moreRow
        objectName: "moreLink"
        visible: header.hasMore
        anchors { right: parent.right; rightMargin: AppTheme.pageMargin; verticalCenter: titleText.verticalCenter }
        implicitWidth: moreContent.implicitWidth
        implicitHeight: moreContent.implicitHeight
        width: implicitWidth; height: implicitHeight
        activeFocusOnTab: visible
        Accessible.role: Accessible.Link
        Accessible.name: "Xem thêm: " + header.title
        Accessible.onPressAction: header.more()
        Keys.onPressed: (event) => { if (KeyboardFocus.activates(event)) header.more() }
        FocusRing {}
        Row {
            id: moreContent
            spacing: AppTheme.space2xs
            AppText { text: "Xem thêm"; color: AppTheme.accent; font.pixelSize: AppTheme.fontBody }
            AppText { text: Icons.arrowForward; font.family: AppTheme.iconFont; font.pixelSize: AppTheme.fontSmall; color: AppTheme.accent
                   anchors.verticalCenter: parent.verticalCenter }
        }
        MouseArea { anchors.fill: parent; anchors.margins: -6; cursorShape: Qt.PointingHandCursor; onClicked: header.more() }
    }
}
