import QtQuick
import QtQuick.Controls
import Tavelo

// "Bảng xếp hạng": the most viewed titles of the day, the week and the month,
// one tab each; ranks 1 to 3 stand out in amber.
Rectangle {
    id: page
    objectName: "topViewsScreen"
    color: AppTheme.pageBackground

    readonly property color amber: AppTheme.rating

    TopViewsModel { id: vm; objectName: "topViewsModel" }

    AppBar {
        id: topBar
        showBack: false
        title: "Bảng xếp hạng"
    }

    TabStrip {
        id: tabs
        objectName: "topViewsTabs"
        anchors { left: parent.left; right: parent.right; top: topBar.bottom }
        labels: ["Ngày", "Tuần", "Tháng"]
        buttonName: "periodTab"
    }

    Item {
        id: body
        anchors { left: parent.left; right: parent.right; top: tabs.bottom; bottom: parent.bottom }

        BusyIndicator {
            objectName: "topViewsSpinner"
            anchors.centerIn: parent
            running: vm.loading
            visible: running
        }

        Repeater {
            model: 3
            Item {
                id: tabPage
                required property int index
                readonly property var items: index === 0 ? vm.day : index === 1 ? vm.week : vm.month
                anchors.fill: parent
                visible: !vm.loading && tabs.currentIndex === index

                ErrorState {
                    objectName: "rankingEmpty" + tabPage.index
                    visible: tabPage.items.length === 0
                    anchors.centerIn: parent
                    width: Math.min(parent.width - 48, 420)
                    spacing: AppTheme.space3xl
                    glyph: ""
                    text: "Chưa có dữ liệu"
                    textColor: AppTheme.hint
                    textSize: AppTheme.fontBodyLarge
                    canRetry: vm.failed
                    onRetry: vm.load()
                }

                ListView {
                    id: list
                    objectName: "rankingList" + tabPage.index
                    visible: tabPage.items.length > 0
                    anchors.fill: parent
                    topMargin: AppTheme.spaceMd
                    bottomMargin: AppTheme.space3xl
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    model: tabPage.items
                    activeFocusOnTab: count > 0
                    ScrollBar.vertical: ScrollBar {}
                    // The current row hands the focus to its card.
                    delegate: FocusScope {
                        id: row
                        required property var modelData
                        required property int index
                        width: list.width
                        height: card.height
                        Rectangle {
                            anchors.fill: parent
                            color: rowHover.hovered ? Qt.rgba(1, 1, 1, 0.05) : "transparent"
                        }
                        AppText {
                            id: rank
                            objectName: "rank" + row.index
                            x: 16
                            width: 32
                            anchors.verticalCenter: parent.verticalCenter
                            text: row.index + 1
                            horizontalAlignment: Text.AlignHCenter
                            font.weight: Font.Bold
                            font.pixelSize: row.index < 3 ? AppTheme.fontTitleLarge : AppTheme.fontSubtitle
                            color: row.index < 3 ? page.amber : AppTheme.hint
                        }
                        VideoCardHorizontal {
                            id: card
                            objectName: "rankCard" + row.index
                            focus: true
                            anchors { left: rank.right; leftMargin: AppTheme.spaceMd; right: parent.right; rightMargin: AppTheme.pageMargin }
                            video: row.modelData
                            heroTag: "top_" + row.modelData.slug
                            onTapped: vm.openVideo(tabPage.index, row.index)
                        }
                        HoverHandler { id: rowHover; cursorShape: Qt.PointingHandCursor }
                        TapHandler { onTapped: vm.openVideo(tabPage.index, row.index) }
                    }
                }
            }
        }
    }
}
