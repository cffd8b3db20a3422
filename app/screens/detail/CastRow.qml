import QtQuick
import Tavelo

// A titled horizontal row of people: round avatar, name and role.
Column {
    id: row
    property string title
    property var people: []
    signal personClicked(string slug, string name)

    visible: people.length > 0
    spacing: AppTheme.spaceMd

    Heading {
        x: AppTheme.pageMargin
        text: row.title
    }
    ListView {
        id: list
        objectName: "castList"
        width: row.width
        height: 92
        orientation: ListView.Horizontal
        leftMargin: AppTheme.pageMargin; rightMargin: AppTheme.pageMargin
        spacing: AppTheme.spaceXs
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: row.people
        activeFocusOnTab: count > 0
        delegate: FocusCard {
            id: person
            required property var modelData
            width: 82; height: 92
            spokenName: CardRules.spokenName(modelData.name, 0, [modelData.role])
            ring.parent: avatarBox
            onActivated: row.personClicked(modelData.slug, modelData.name)
            Rectangle {
                id: avatarBox
                anchors.horizontalCenter: parent.horizontalCenter
                width: 56; height: 56; radius: 28
                color: AppTheme.surface
                border.width: avatarHover.hovered ? 2 : 0
                border.color: AppTheme.accent
                AppText {
                    anchors.centerIn: parent
                    visible: avatar.status !== Image.Ready
                    text: Icons.person
                    font.family: AppTheme.iconFont
                    font.pixelSize: AppTheme.fontDisplayLarge
                    color: AppTheme.hint
                }
                RoundedImage {
                    id: avatar
                    anchors.fill: parent
                    radius: 28
                    source: modelData.avatarUrl
                    sourceSize.height: 112
                }
            }
            AppText {
                id: name
                anchors { top: avatarBox.bottom; topMargin: AppTheme.spaceXs; left: parent.left; right: parent.right }
                horizontalAlignment: Text.AlignHCenter
                text: modelData.name
                textFormat: Text.PlainText
                color: "white"
                font.pixelSize: AppTheme.fontSmall
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            AppText {
                anchors { top: name.bottom; left: parent.left; right: parent.right }
                visible: modelData.role !== ""
                horizontalAlignment: Text.AlignHCenter
                text: modelData.role
                textFormat: Text.PlainText
                color: AppTheme.hint
                font.pixelSize: AppTheme.fontCaption
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            HoverHandler { id: avatarHover; cursorShape: Qt.PointingHandCursor }
            TapHandler { onTapped: person.activated() }
        }
    }
}
