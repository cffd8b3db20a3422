import QtQuick
import QtQuick.Window
import Tavelo

// The portrait card: a 2:3 poster with badges, the title and the year. The
// poster gives up height first so the texts always fit in `availableHeight`.
// Screen readers read it as one button named by its title, year and badges;
// with the focus (the current card of its row or grid) Enter or Space opens it.
FocusCard {
    id: card
    property var video
    property string heroTag
    // Fixed card width; when set, the card also keeps 8 px free on its right.
    property real fixedWidth: -1
    // Height the card is given by its container; negative: unbounded.
    property real availableHeight: -1
    property real windowWidth: Window.window ? Window.window.width : 1280
    signal tapped()
    onActivated: tapped()
    signal tapDown(point position)

    readonly property int year: video && video.year > 0 ? video.year : 0
    readonly property real contentWidth: fixedWidth >= 0 ? fixedWidth : width
    readonly property real posterLimit: CardRules.posterMaxHeight(availableHeight, year, windowWidth)
    readonly property real posterHeight: Math.min(contentWidth * 1.5, posterLimit)
    property alias poster: posterStack
    property alias titleItem: titleText

    implicitWidth: fixedWidth >= 0 ? fixedWidth + 8 : 150

    spokenName: CardRules.spokenName(video && video.title ? video.title : "", year,
                                     [posterStack.episodeBadge, posterStack.releasing ? "Đang chiếu" : ""])
    ring.parent: posterStack
    ring.radius: AppTheme.radiusPoster
    implicitHeight: column.implicitHeight

    Column {
        id: column
        width: card.contentWidth

        PosterStack {
            id: posterStack
            objectName: "posterStack"
            video: card.video
            height: card.posterHeight
            width: card.posterHeight / 1.5
        }
        Item { width: 1; height: 6 }
        AppText {
            id: titleText
            width: parent.width
            text: card.video && card.video.title ? card.video.title : ""
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: AppTheme.fontBody
            font.weight: Font.Medium
            lineHeight: 1.3
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        Item { width: 1; height: 2; visible: card.year > 0 }
        AppText {
            visible: card.year > 0
            text: card.year
            color: AppTheme.hint
            font.pixelSize: AppTheme.fontCaption
        }
    }

    MouseArea {
        anchors.fill: column
        cursorShape: Qt.PointingHandCursor
        onPressed: (mouse) => card.tapDown(mapToItem(null, mouse.x, mouse.y))
        onClicked: card.tapped()
    }
}
