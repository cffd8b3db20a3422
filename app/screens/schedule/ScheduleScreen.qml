import QtQuick
import QtQuick.Controls
import Tavelo

// "Lịch chiếu": a button per weekday (today outlined in gold, the selected one
// filled), and the titles that get new episodes on the selected day.
Rectangle {
    id: page
    objectName: "scheduleScreen"
    color: AppTheme.pageBackground

    ScheduleModel { id: vm; objectName: "scheduleModel" }

    AppBar {
        id: topBar
        showBack: false
        title: "Lịch chiếu"
    }

    Row {
        id: days
        objectName: "dayButtons"
        anchors { left: parent.left; right: parent.right; top: topBar.bottom; leftMargin: AppTheme.spaceXl; rightMargin: AppTheme.spaceXl }
        height: 52
        readonly property real buttonWidth: (width - 6 * spacing) / 7
        spacing: AppTheme.spaceSm
        Repeater {
            model: ["T2", "T3", "T4", "T5", "T6", "T7", "CN"]
            Rectangle {
                id: dayButton
                required property string modelData
                required property int index
                readonly property int weekday: index + 1
                readonly property bool selected: vm.selectedWeekday === weekday
                readonly property bool today: vm.todayWeekday === weekday
                objectName: "day" + weekday
                activeFocusOnTab: true
                Accessible.role: Accessible.PageTab
                Accessible.name: modelData
                Accessible.checkable: true
                Accessible.checked: selected
                Accessible.onPressAction: vm.selectDay(dayButton.weekday)
                Keys.onPressed: (event) => { if (KeyboardFocus.activates(event)) vm.selectDay(dayButton.weekday) }
                FocusRing {}
                y: 6
                width: days.buttonWidth
                height: 40
                radius: AppTheme.radiusPoster
                color: selected ? AppTheme.accent
                     : dayHover.hovered ? Qt.rgba(1, 1, 1, 0.1) : AppTheme.surface
                border.width: !selected && today ? 1.5 : 0
                border.color: AppTheme.accent
                AppText {
                    anchors.centerIn: parent
                    text: dayButton.modelData
                    color: dayButton.selected ? "white" : dayButton.today ? AppTheme.accent : AppTheme.mutedText
                    font.pixelSize: AppTheme.fontLabel
                    font.weight: dayButton.selected || dayButton.today ? Font.Bold : Font.Normal
                }
                HoverHandler { id: dayHover; cursorShape: Qt.PointingHandCursor }
                TapHandler { onTapped: vm.selectDay(dayButton.weekday) }
            }
        }
    }

    Rectangle {
        id: divider
        anchors { left: parent.left; right: parent.right; top: days.bottom }
        height: 1
        color: Qt.rgba(1, 1, 1, 0.08)
    }

    Item {
        id: body
        anchors { left: parent.left; right: parent.right; top: divider.bottom; bottom: parent.bottom }

        BusyIndicator {
            objectName: "scheduleSpinner"
            anchors.centerIn: parent
            running: vm.loading
            visible: running
        }

        ErrorState {
            objectName: "scheduleMessage"
            visible: !vm.loading && vm.entries.length === 0
            anchors.centerIn: parent
            width: Math.min(parent.width - 48, 420)
            spacing: AppTheme.spaceXl
            glyph: vm.failed ? Icons.errorOutline : Icons.eventBusy
            glyphSize: AppTheme.glyphGiant
            glyphColor: vm.failed ? AppTheme.error : AppTheme.hint
            glyphOpacity: 0.8
            text: vm.failed ? "Không tải được lịch chiếu" : "Không có lịch chiếu"
            textColor: vm.failed ? "white" : AppTheme.hint
            textSize: AppTheme.fontBodyLarge
            canRetry: vm.failed
            onRetry: vm.retry()
        }

        // One card per title: a single column, more side by side on a wide window.
        GridView {
            id: list
            objectName: "scheduleList"
            visible: !vm.loading && vm.entries.length > 0
            anchors { fill: parent; leftMargin: AppTheme.pageMargin; rightMargin: AppTheme.spaceXs }
            topMargin: AppTheme.spaceXl
            bottomMargin: AppTheme.space3xl
            readonly property int columns: Math.max(1, Math.floor(width / 440))
            cellWidth: width / columns
            cellHeight: 110 + 12
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: vm.entries
            activeFocusOnTab: count > 0
            ScrollBar.vertical: ScrollBar {}
            delegate: FocusCard {
                id: entry
                required property var modelData
                required property int index
                readonly property var video: modelData.video
                width: list.cellWidth
                height: list.cellHeight
                spokenName: CardRules.spokenName(video.title, 0, [video.episodeBadge, modelData.releaseTime])
                ring.parent: scheduleCard
                ring.radius: AppTheme.radiusCard + AppTheme.focusRingGap
                ring.gap: AppTheme.focusRingGap
                onActivated: vm.openVideo(entry.index)
                Rectangle {
                    id: scheduleCard
                    objectName: "scheduleCard" + entry.index
                    anchors { fill: parent; rightMargin: AppTheme.spaceXl; bottomMargin: AppTheme.spaceXl }
                    radius: AppTheme.radiusCard
                    color: cardHover.hovered ? Qt.lighter(AppTheme.surface, 1.25) : AppTheme.surface
                    clip: true
                    PosterImage {
                        id: poster
                        width: 80; height: 110
                        radius: AppTheme.radiusSm
                        source: entry.video.posterImageUrl
                    }
                    Column {
                        anchors { left: poster.right; leftMargin: AppTheme.spaceXl; right: parent.right; rightMargin: AppTheme.spaceXl
                                  verticalCenter: parent.verticalCenter }
                        spacing: AppTheme.spaceSm
                        AppText {
                            width: parent.width
                            text: entry.video.title
                            textFormat: Text.PlainText
                            color: "white"
                            font.pixelSize: AppTheme.fontBodyLarge
                            font.weight: Font.DemiBold
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                        }
                        AppText {
                            visible: text !== ""
                            text: entry.video.episodeBadge
                            textFormat: Text.PlainText
                            color: AppTheme.success
                            font.pixelSize: AppTheme.fontBody
                        }
                        Row {
                            objectName: "releaseTime" + entry.index
                            visible: entry.modelData.releaseTime !== ""
                            spacing: AppTheme.spaceXs
                            AppText { text: Icons.watchLater; font.family: AppTheme.iconFont; font.pixelSize: AppTheme.fontLabel
                                   color: AppTheme.accent; anchors.verticalCenter: parent.verticalCenter }
                            AppText {
                                text: entry.modelData.releaseTime
                                textFormat: Text.PlainText
                                color: AppTheme.accent
                                font.pixelSize: AppTheme.fontBody
                            }
                        }
                    }
                    HoverHandler { id: cardHover; cursorShape: Qt.PointingHandCursor }
                    TapHandler { onTapped: entry.activated() }
                }
            }
        }
    }
}
