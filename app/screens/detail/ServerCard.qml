import QtQuick
import Tavelo

// A playback server: its name and episode count, a play icon, and the title's
// poster as two tilted cards at the right. Greyed and inert without episodes.
// A stop of the Tab chain while it has episodes; Enter or Space opens it.
Rectangle {
    id: card
    property var server
    property url posterUrl
    property bool wide: true
    signal clicked()

    readonly property bool enabledCard: server && server.hasEpisodes

    activeFocusOnTab: enabledCard
    Accessible.role: Accessible.Button
    Accessible.name: server ? CardRules.spokenName(server.title, 0, [server.subtitle]) : ""
    Accessible.onPressAction: if (enabledCard) card.clicked()
    Keys.onPressed: (event) => { if (enabledCard && KeyboardFocus.activates(event)) card.clicked() }
    FocusRing {}

    radius: AppTheme.radiusCard
    clip: true
    color: hover.hovered && enabledCard ? Qt.lighter(AppTheme.surface, 1.35) : AppTheme.surface
    border.width: 1
    border.color: hover.hovered && enabledCard ? AppTheme.accent : Qt.rgba(1, 1, 1, 0.06)
    opacity: enabledCard ? 1 : 0.45

    AppText {
        id: play
        anchors { left: parent.left; leftMargin: AppTheme.spaceXl; verticalCenter: parent.verticalCenter }
        width: card.wide ? 48 : 64
        horizontalAlignment: Text.AlignHCenter
        text: Icons.playCircleFilled
        font.family: AppTheme.iconFont
        font.pixelSize: Math.min(width, card.height - 12)
        color: card.enabledCard ? AppTheme.accent : AppTheme.hint
    }

    Column {
        anchors { left: play.right; leftMargin: AppTheme.spaceLg; right: tilted.left; rightMargin: AppTheme.spaceMd; verticalCenter: parent.verticalCenter }
        spacing: AppTheme.space2xs
        AppText {
            objectName: "serverTitle"
            width: parent.width
            text: card.server ? card.server.title : ""
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: AppTheme.fontBodyLarge
            font.weight: Font.DemiBold
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        AppText {
            width: parent.width
            text: card.server ? card.server.subtitle : ""
            textFormat: Text.PlainText
            color: AppTheme.mutedText
            font.pixelSize: AppTheme.fontSmall
            elide: Text.ElideRight
        }
    }

    // Decorative: a dark card tilted back, the poster tilted forward over it.
    Item {
        id: tilted
        anchors { right: parent.right; rightMargin: AppTheme.space2xl; verticalCenter: parent.verticalCenter }
        height: card.height - 14
        width: height * 2 / 3 + 10
        Rectangle {
            anchors.centerIn: parent
            anchors.horizontalCenterOffset: -6
            width: tilted.height * 2 / 3; height: tilted.height
            radius: AppTheme.radiusXs
            color: AppTheme.posterShade
            border.color: Qt.rgba(1, 1, 1, 0.08)
            rotation: -4
            antialiasing: true
        }
        PosterImage {
            anchors.centerIn: parent
            anchors.horizontalCenterOffset: 4
            width: tilted.height * 2 / 3; height: tilted.height
            radius: AppTheme.radiusXs
            loadingIcon: false
            source: card.posterUrl
            rotation: 8
            antialiasing: true
        }
    }

    HoverHandler { id: hover; cursorShape: card.enabledCard ? Qt.PointingHandCursor : Qt.ArrowCursor }
    TapHandler { enabled: card.enabledCard; onTapped: card.clicked() }
}
