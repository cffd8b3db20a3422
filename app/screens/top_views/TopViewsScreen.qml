import QtQuick
import QtQuick.Controls
import Tavelo

// "Bảng xếp hạng": the most viewed titles of the day, the week and the month,
// one tab each; ranks 1 to 3 stand out in amber.
Rectangle {
    id: page
    objectName: "topViewsScreen"
    color: AppTheme.pageBackground

    readonly property color amber: "#FFC107"

    TopViewsModel { id: vm; objectName: "topViewsModel" }

    Item {
        id: topBar
        width: parent.width
        height: 56
        Text {
            anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
            text: "Bảng xếp hạng"
            color: "white"
            font.pixelSize: 20
            font.weight: Font.Bold
        }
    }

    TabBar {
        id: tabs
        objectName: "topViewsTabs"
        anchors { left: parent.left; right: parent.right; top: topBar.bottom }
        focusPolicy: Qt.NoFocus
        background: Rectangle {
            color: AppTheme.pageBackground
            Rectangle { anchors { left: parent.left; right: parent.right; bottom: parent.bottom } height: 1; color: Qt.rgba(1, 1, 1, 0.08) }
        }
        Repeater {
            model: ["Ngày", "Tuần", "Tháng"]
            TabButton {
                required property string modelData
                required property int index
                objectName: "periodTab" + index
                focusPolicy: Qt.NoFocus
                contentItem: Text {
                    text: modelData
                    horizontalAlignment: Text.AlignHCenter
                    color: tabs.currentIndex === index ? AppTheme.accent : AppTheme.hint
                    font.pixelSize: 15
                    font.weight: tabs.currentIndex === index ? Font.Bold : Font.Normal
                }
                background: Rectangle {
                    color: "transparent"
                    Rectangle {
                        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                        height: 2
                        color: AppTheme.accent
                        visible: tabs.currentIndex === index
                    }
                }
            }
        }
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

                Column {
                    objectName: "rankingEmpty" + tabPage.index
                    visible: tabPage.items.length === 0
                    anchors.centerIn: parent
                    spacing: 16
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: "Chưa có dữ liệu"
                        color: AppTheme.hint
                        font.pixelSize: 15
                    }
                    Rectangle {
                        objectName: "retryButton"
                        visible: vm.failed
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: retryText.implicitWidth + 40
                        height: 40
                        radius: 20
                        color: retryHover.hovered ? Qt.lighter(AppTheme.accent, 1.15) : AppTheme.accent
                        Text {
                            id: retryText
                            anchors.centerIn: parent
                            text: "Thử lại"
                            color: "black"
                            font.pixelSize: 14
                            font.weight: Font.DemiBold
                        }
                        HoverHandler { id: retryHover; cursorShape: Qt.PointingHandCursor }
                        TapHandler { onTapped: vm.load() }
                    }
                }

                ListView {
                    id: list
                    objectName: "rankingList" + tabPage.index
                    visible: tabPage.items.length > 0
                    anchors.fill: parent
                    topMargin: 8
                    bottomMargin: 16
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    model: tabPage.items
                    ScrollBar.vertical: ScrollBar {}
                    delegate: Item {
                        id: row
                        required property var modelData
                        required property int index
                        width: list.width
                        height: card.height
                        Rectangle {
                            anchors.fill: parent
                            color: rowHover.hovered ? Qt.rgba(1, 1, 1, 0.05) : "transparent"
                        }
                        Text {
                            id: rank
                            objectName: "rank" + row.index
                            x: 16
                            width: 32
                            anchors.verticalCenter: parent.verticalCenter
                            text: row.index + 1
                            horizontalAlignment: Text.AlignHCenter
                            font.weight: Font.Bold
                            font.pixelSize: row.index < 3 ? 20 : 16
                            color: row.index < 3 ? page.amber : AppTheme.hint
                        }
                        VideoCardHorizontal {
                            id: card
                            objectName: "rankCard" + row.index
                            anchors { left: rank.right; leftMargin: 8; right: parent.right; rightMargin: 16 }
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
