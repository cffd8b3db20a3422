import QtQuick
import Tavelo

// A page's bar: the back arrow, which leaves the page, and its title; the
// page puts its actions into the bar at the right. A tab's page has no back
// arrow and a larger, bold title.
Item {
    id: bar
    property string title
    property bool showBack: true
    property alias titleSize: heading.font.pixelSize
    property alias titleWeight: heading.font.weight
    default property alias actions: actionRow.data

    height: 56
    anchors { left: parent.left; right: parent.right; top: parent.top }

    AppText {
        id: back
        objectName: bar.showBack ? "backButton" : ""
        anchors { left: parent.left; leftMargin: AppTheme.pageMargin; verticalCenter: parent.verticalCenter }
        text: Icons.arrowBack
        font.family: AppTheme.iconFont
        font.pixelSize: AppTheme.fontHeadlineLarge
        color: "white"
        visible: bar.showBack
        // A glyph, yet a button: not hidden like the others.
        Accessible.ignored: false
        Accessible.role: Accessible.Button
        Accessible.name: Icons.spokenName(Icons.arrowBack)
        Accessible.onPressAction: Navigator.maybePop()
        activeFocusOnTab: visible
        Keys.onPressed: (event) => { if (KeyboardFocus.activates(event)) Navigator.maybePop() }
        FocusRing { gap: 6 }
        MouseArea { anchors.fill: parent; anchors.margins: -8; cursorShape: Qt.PointingHandCursor; onClicked: Navigator.maybePop() }
    }
    Heading {
        id: heading
        level: "page"
        font.pixelSize: bar.showBack ? AppTheme.fontTitle : AppTheme.fontTitleLarge
        font.weight: bar.showBack ? Font.DemiBold : Font.Bold
        anchors { left: bar.showBack ? back.right : parent.left; leftMargin: AppTheme.pageMargin; right: actionRow.left; verticalCenter: parent.verticalCenter }
        text: bar.title
    }
    Row {
        id: actionRow
        anchors { right: parent.right; rightMargin: AppTheme.spaceXl; verticalCenter: parent.verticalCenter }
    }
}
