import QtQuick
import QtQuick.Controls
import Tavelo

// The explore tab: quick filters, then the catalogue's categories, kinds,
// countries and servers, then its years; every chip opens the video list.
Rectangle {
    id: page
    objectName: "exploreScreen"
    color: AppTheme.pageBackground

    ExploreModel { id: vm; objectName: "exploreModel" }

    ListIcons { id: icons }

    component Heading: Text {
        color: "white"
        font.pixelSize: 17
        font.weight: Font.DemiBold
        topPadding: 18
        bottomPadding: 10
    }

    component Chip: Rectangle {
        id: chip
        property string label
        property string icon
        property bool accent: false
        signal tapped()
        height: 36
        width: chipRow.implicitWidth + 28
        radius: 18
        color: chipHover.hovered ? Qt.lighter(AppTheme.chipBackground, 1.4) : AppTheme.chipBackground
        border.width: 1
        border.color: chip.accent ? Qt.rgba(AppTheme.accent.r, AppTheme.accent.g, AppTheme.accent.b, 0.35)
                                  : Qt.rgba(1, 1, 1, 0.06)
        Row {
            id: chipRow
            anchors.centerIn: parent
            spacing: 6
            Text {
                visible: chip.icon !== ""
                anchors.verticalCenter: parent.verticalCenter
                text: chip.icon
                font.family: AppTheme.iconFont
                font.pixelSize: 18
                color: AppTheme.accent
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: chip.label
                textFormat: Text.PlainText
                color: chip.accent ? AppTheme.accent : "white"
                font.pixelSize: 14
                font.weight: chip.accent ? Font.Medium : Font.Normal
            }
        }
        HoverHandler { id: chipHover; cursorShape: Qt.PointingHandCursor }
        TapHandler { onTapped: chip.tapped() }
    }

    Item {
        id: topBar
        width: parent.width
        height: 56
        Text {
            anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
            text: "Khám phá"
            color: "white"
            font.pixelSize: 20
            font.weight: Font.Bold
        }
    }

    BusyIndicator {
        objectName: "exploreSpinner"
        anchors.centerIn: parent
        running: vm.loading
        visible: running
    }

    Flickable {
        id: scroller
        objectName: "exploreContent"
        visible: !vm.loading
        anchors { left: parent.left; right: parent.right; top: topBar.bottom; bottom: parent.bottom }
        contentHeight: content.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: content
            x: 16
            width: scroller.width - 32
            bottomPadding: 96 // clear of the tab bar

            Heading { text: "Bộ lọc nhanh"; topPadding: 4 }
            Flow {
                width: parent.width
                spacing: 8
                Repeater {
                    model: vm.quickFilters
                    Chip {
                        required property var modelData
                        required property int index
                        objectName: "quick_" + modelData.filterType + "_" + modelData.filterValue
                        label: modelData.label
                        icon: icons.chip(modelData.icon)
                        onTapped: vm.openQuickFilter(index)
                    }
                }
            }

            // A failed load: only the quick filters, and a way to try again.
            Column {
                visible: vm.failed
                width: parent.width
                topPadding: 28
                spacing: 12
                Text {
                    width: parent.width
                    text: "Không tải được danh mục phim"
                    color: AppTheme.mutedText
                    font.pixelSize: 14
                    wrapMode: Text.Wrap
                }
                Rectangle {
                    objectName: "exploreRetry"
                    width: retryRow.implicitWidth + 32
                    height: 38
                    radius: 19
                    color: retryHover.hovered ? Qt.lighter(AppTheme.accent, 1.15) : AppTheme.accent
                    Row {
                        id: retryRow
                        anchors.centerIn: parent
                        spacing: 6
                        Text { text: icons.refresh; font.family: AppTheme.iconFont; font.pixelSize: 18; color: "black"
                               anchors.verticalCenter: parent.verticalCenter }
                        Text { text: "Thử lại"; color: "black"; font.pixelSize: 14; font.weight: Font.DemiBold
                               anchors.verticalCenter: parent.verticalCenter }
                    }
                    HoverHandler { id: retryHover; cursorShape: Qt.PointingHandCursor }
                    TapHandler { onTapped: vm.retry() }
                }
            }

            Repeater {
                model: vm.sections
                Column {
                    id: section
                    required property var modelData
                    objectName: "section_" + modelData.type
                    width: content.width
                    Heading { text: section.modelData.heading }
                    Flow {
                        width: parent.width
                        spacing: 8
                        Repeater {
                            model: section.modelData.labels
                            Chip {
                                required property var modelData
                                required property int index
                                objectName: "tax_" + section.modelData.type + "_" + index
                                label: modelData
                                onTapped: vm.openTaxonomy(section.modelData.type, index)
                            }
                        }
                    }
                }
            }

            Column {
                objectName: "section_year"
                visible: vm.visibleYears.length > 0
                width: parent.width
                Heading { text: "Năm" }
                Flow {
                    width: parent.width
                    spacing: 8
                    Repeater {
                        model: vm.visibleYears
                        Chip {
                            required property var modelData
                            objectName: "year_" + modelData
                            label: modelData
                            onTapped: vm.openYear(modelData)
                        }
                    }
                    Chip {
                        objectName: "yearToggle"
                        visible: vm.yearToggleLabel !== ""
                        label: vm.yearToggleLabel
                        accent: true
                        onTapped: vm.toggleYearsExpanded()
                    }
                }
            }
        }
    }
}
