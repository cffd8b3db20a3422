import QtQuick
import QtQuick.Controls
import Tavelo

// The filter panel: one heading and one sideways-scrolling chip row per group
// (sort, hot period, status, the two flags, the four taxonomies, the years),
// then "Xóa lọc" while any selection differs from the base filter's. Scrolls
// vertically when taller than `maxHeight`.
Flickable {
    id: panel
    required property VideoListModel model
    property real maxHeight: 300

    implicitHeight: content.implicitHeight
    contentHeight: content.implicitHeight
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}

    component GroupTitle: Heading {
        x: 16
        font.pixelSize: AppTheme.fontBody
        font.weight: Font.DemiBold
        topPadding: AppTheme.spaceMd
        bottomPadding: AppTheme.spaceSm
    }

    // A group of value chips: "Tất cả" first (highlighted while nothing is chosen).
    component ValueGroup: Column {
        id: group
        property string key
        property string heading
        property var chips: []
        width: panel.width
        GroupTitle { text: group.heading }
        FadingChipRow {
            objectName: "chipRow_" + group.key
            width: parent.width
            model: group.chips
            delegate: FilterChip {
                required property var modelData
                objectName: "chip_" + group.key + "_" + (modelData.value === "" ? "all" : modelData.value)
                anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                label: modelData.label
                icon: Icons.chip(modelData.icon || "")
                iconColor: highlighted ? AppTheme.onGold : AppTheme.accent
                highlighted: (panel.model.selections[group.key] || "") === modelData.value
                onTapped: panel.model.chooseChip(group.key, modelData.value)
            }
        }
    }

    Column {
        id: content
        width: panel.width
        bottomPadding: AppTheme.spaceMd

        Repeater {
            model: panel.model.fixedGroups
            ValueGroup {
                required property var modelData
                key: modelData.key
                heading: modelData.heading
                chips: modelData.chips
            }
        }

        Column {
            width: panel.width
            GroupTitle { text: "Khác" }
            FadingChipRow {
                objectName: "chipRow_other"
                width: parent.width
                model: [{ label: "Phim nổi bật", key: "is_featured", icon: "star" },
                        { label: "Chiếu rạp", key: "in_cinema", icon: "film" }]
                delegate: FilterChip {
                    required property var modelData
                    objectName: "chip_" + modelData.key
                    anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                    label: modelData.label
                    icon: Icons.chip(modelData.icon)
                    iconColor: highlighted ? AppTheme.onGold : AppTheme.accent
                    highlighted: panel.model.selections[modelData.key] === true
                    onTapped: panel.model.toggleFlag(modelData.key)
                }
            }
        }

        Repeater {
            model: panel.model.taxonomyGroups
            ValueGroup {
                required property var modelData
                key: modelData.key
                heading: modelData.heading
                chips: [{ label: "Tất cả", value: "" }].concat(modelData.chips)
            }
        }

        Column {
            visible: panel.model.showsYears
            width: panel.width
            GroupTitle { text: "Năm" }
            FadingChipRow {
                objectName: "chipRow_year"
                width: parent.width
                // "Tất cả", the years, then the more/less chip when there are more than ten.
                model: [""].concat(panel.model.visibleYears).concat(panel.model.hiddenYearCount > 0 ? ["more"] : [])
                delegate: FilterChip {
                    required property var modelData
                    readonly property bool isMore: modelData === "more"
                    objectName: isMore ? "chip_year_more" : "chip_year_" + (modelData === "" ? "all" : modelData)
                    anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                    label: isMore ? (panel.model.yearsExpanded ? "Thu gọn" : "Thêm +" + panel.model.hiddenYearCount)
                                  : modelData === "" ? "Tất cả" : modelData
                    trailingIcon: isMore ? (panel.model.yearsExpanded ? Icons.chevronLeft : Icons.chevronRight) : ""
                    highlighted: !isMore && (panel.model.selections.year || "") === modelData
                    onTapped: isMore ? panel.model.toggleYearsExpanded() : panel.model.chooseChip("year", modelData)
                }
            }
        }

        Item {
            visible: panel.model.hasActiveFilters
            width: panel.width
            height: visible ? 44 : 0
            Rectangle {
                objectName: "clearFilters"
                activeFocusOnTab: visible
                Accessible.role: Accessible.Button
                Accessible.name: "Xóa lọc"
                Accessible.onPressAction: panel.model.clearFilters()
                Keys.onPressed: (event) => { if (KeyboardFocus.activates(event)) panel.model.clearFilters() }
                FocusRing {}
                anchors { right: parent.right; rightMargin: AppTheme.pageMargin; verticalCenter: parent.verticalCenter }
                height: 34
                width: clearRow.implicitWidth + 20
                radius: 17
                color: clearHover.hovered ? Qt.rgba(1, 1, 1, 0.1) : "transparent"
                Row {
                    id: clearRow
                    anchors.centerIn: parent
                    spacing: AppTheme.spaceXs
                    AppText { text: Icons.clear; font.family: AppTheme.iconFont; font.pixelSize: AppTheme.fontTitle
                           color: AppTheme.accent; anchors.verticalCenter: parent.verticalCenter }
                    AppText { text: "Xóa lọc"; color: AppTheme.accent; font.pixelSize: AppTheme.fontLabel; font.weight: Font.Medium
                           anchors.verticalCenter: parent.verticalCenter }
                }
                HoverHandler { id: clearHover; cursorShape: Qt.PointingHandCursor }
                TapHandler { onTapped: panel.model.clearFilters() }
            }
        }
    }
}
