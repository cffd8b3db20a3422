import QtQuick
import Tavelo

// One item of the floating bar: an icon above its label. A tab (`tab`) tells
// screen readers whether it is the one shown.
Item {
    id: item
    property string icon
    property string label
    property color color: AppTheme.hint
    property bool bold: false
    property bool tab: false
    property bool selected: false
    signal clicked()

    activeFocusOnTab: true
    Accessible.role: tab ? Accessible.PageTab : Accessible.Button
    Accessible.name: label
    Accessible.checkable: tab
    Accessible.checked: selected
    Accessible.onPressAction: item.clicked()
    Keys.onPressed: (event) => { if (KeyboardFocus.activates(event)) item.clicked() }

    Column {
        anchors.centerIn: parent
        width: parent.width
        spacing: AppTheme.space2xs
        AppText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: item.icon
            Accessible.ignored: true
            font.family: AppTheme.iconFont
            font.pixelSize: AppTheme.fontHeadline
            color: item.color
        }
        AppText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: item.label
            Accessible.ignored: true
            color: item.color
            font.pixelSize: AppTheme.fontCaption
            font.weight: item.bold ? Font.DemiBold : Font.Normal
            // Narrow windows shrink the labels before cutting them.
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 8
            elide: Text.ElideRight
        }
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: item.clicked()
    }
    Rectangle {
        anchors.fill: parent
        anchors.margins: AppTheme.spaceXs
        radius: AppTheme.radiusCard
        color: "white"
        opacity: mouse.containsMouse ? 0.05 : 0
    }
    FocusRing { gap: -AppTheme.spaceXs; radius: AppTheme.radiusCard }
}
