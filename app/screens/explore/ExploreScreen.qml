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

    component SectionTitle: Heading {
        font.weight: Font.DemiBold
        topPadding: 18
        bottomPadding: AppTheme.spaceLg
    }

    // A quick filter or a taxonomy: the accent ones stand out with an accent outline.
    component ExploreChip: Chip {
        property alias label: exploreChip.text
        property bool accent: false
        id: exploreChip
        interactive: true
        height: 36
        width: implicitWidth
        horizontalPadding: AppTheme.space2xl
        radius: AppTheme.radiusToast
        spacing: AppTheme.spaceSm
        hoverColor: Qt.lighter(AppTheme.chipBackground, 1.4)
        border.width: 1
        border.color: accent ? Qt.rgba(AppTheme.accent.r, AppTheme.accent.g, AppTheme.accent.b, 0.35)
                             : Qt.rgba(1, 1, 1, 0.06)
        iconSize: AppTheme.fontTitle
        iconColor: AppTheme.accent
        textColor: accent ? AppTheme.accent : "white"
        pixelSize: AppTheme.fontLabel
        fontWeight: accent ? Font.Medium : Font.Normal
    }

    AppBar {
        id: topBar
        showBack: false
        title: "Khám phá"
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

            SectionTitle { text: "Bộ lọc nhanh"; topPadding: AppTheme.spaceXs }
            Flow {
                width: parent.width
                spacing: AppTheme.spaceMd
                Repeater {
                    model: vm.quickFilters
                    ExploreChip {
                        required property var modelData
                        required property int index
                        objectName: "quick_" + modelData.filterType + "_" + modelData.filterValue
                        label: modelData.label
                        icon: Icons.chip(modelData.icon)
                        onTapped: vm.openQuickFilter(index)
                    }
                }
            }

            // A failed load: only the quick filters, and a way to try again.
            Column {
                visible: vm.failed
                width: parent.width
                topPadding: 28
                spacing: AppTheme.spaceXl
                AppText {
                    width: parent.width
                    text: "Không tải được danh mục phim"
                    color: AppTheme.mutedText
                    font.pixelSize: AppTheme.fontLabel
                    wrapMode: Text.Wrap
                }
                PillButton {
                    objectName: "exploreRetry"
                    text: "Thử lại"
                    icon: Icons.refresh
                    iconSize: AppTheme.fontTitle
                    onClicked: vm.retry()
                }
            }

            Repeater {
                model: vm.sections
                Column {
                    id: section
                    required property var modelData
                    objectName: "section_" + modelData.type
                    width: content.width
                    SectionTitle { text: section.modelData.heading }
                    Flow {
                        width: parent.width
                        spacing: AppTheme.spaceMd
                        Repeater {
                            model: section.modelData.labels
                            ExploreChip {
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
                SectionTitle { text: "Năm" }
                Flow {
                    width: parent.width
                    spacing: AppTheme.spaceMd
                    Repeater {
                        model: vm.visibleYears
                        ExploreChip {
                            required property var modelData
                            objectName: "year_" + modelData
                            label: modelData
                            onTapped: vm.openYear(modelData)
                        }
                    }
                    ExploreChip {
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
