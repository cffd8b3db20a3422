import QtQuick
import QtQuick.Controls
import QtQuick.Window
import Tavelo

// A cast or crew member: a tall header (their photo over a backdrop from one
// of their titles) that collapses to a bar, the facts and biography, and the
// titles they took part in, paged as the user scrolls.
Rectangle {
    id: page
    objectName: "personScreen"
    color: AppTheme.pageBackground

    property string personSlug
    property string personName
    property bool bioExpanded: false

    readonly property real headerMax: 300
    readonly property real headerMin: 56

    PersonModel { id: vm; objectName: "personModel"; slug: page.personSlug }
    // The header grows once the person is in: show the page from its top.
    Connections {
        target: vm
        function onLoadFinished(page) { if (page === 1) Qt.callLater(() => grid.contentY = grid.originY) }
    }

    BusyIndicator {
        objectName: "personSpinner"
        anchors.centerIn: parent
        running: vm.loading
        visible: running
    }

    GridView {
        id: grid
        objectName: "personGrid"
        visible: !vm.loading
        anchors.fill: parent
        readonly property real windowWidth: Window.window ? Window.window.width : width
        readonly property int columns: VideoGridRules.columns(windowWidth)
        readonly property real cardWidth: VideoGridRules.cardWidth(width, columns)
        readonly property real cardHeight: cardWidth / VideoGridRules.aspect(windowWidth)
        // How far the page has scrolled (negative while pulled down).
        readonly property real offset: contentY - originY
        leftMargin: AppTheme.pageMargin
        rightMargin: 16 - 8
        cellWidth: cardWidth + 8
        cellHeight: cardHeight + 8
        clip: true
        boundsBehavior: Flickable.DragOverBounds
        cacheBuffer: cellHeight * 2
        reuseItems: true
        model: vm.titles
        currentIndex: -1 // the page opens at its header, not at the first title
        activeFocusOnTab: count > 0
        // Reached from the keyboard: the first title becomes the current one.
        onActiveFocusChanged: if (activeFocus && currentIndex < 0 && count > 0) currentIndex = 0
        ScrollBar.vertical: ScrollBar {}

        function check() {
            vm.nearEndCheck(offset, Math.max(0, contentHeight - height))
        }
        onContentYChanged: check()
        onContentHeightChanged: Qt.callLater(check)

        header: Column {
            width: grid.width - grid.leftMargin - grid.rightMargin
            spacing: 0
            Item { width: 1; height: page.headerMax + 16 }

            // The facts and the biography.
            Rectangle {
                id: info
                objectName: "personInfo"
                readonly property bool hasFacts: vm.birthYear > 0 || vm.nationality !== ""
                visible: vm.hasPerson && (hasFacts || vm.bio !== "")
                width: parent.width - 8
                height: visible ? infoColumn.implicitHeight + 32 : 0
                radius: AppTheme.radiusCard
                color: AppTheme.surface
                Column {
                    id: infoColumn
                    x: 16; y: 16
                    width: parent.width - 32
                    spacing: AppTheme.spaceXl
                    Flow {
                        objectName: "personFacts"
                        visible: info.hasFacts
                        width: parent.width
                        spacing: AppTheme.space4xl
                        Repeater {
                            model: [
                                { icon: Icons.cake, label: "Năm sinh", value: vm.birthYear > 0 ? String(vm.birthYear) : "" },
                                { icon: Icons.globe, label: "Quốc tịch", value: vm.nationality },
                                { icon: Icons.movie, label: "Số phim", value: vm.videoCount > 0 ? String(vm.videoCount) : "" }
                            ]
                            Row {
                                required property var modelData
                                visible: modelData.value !== ""
                                spacing: AppTheme.spaceSm
                                AppText { text: modelData.icon; font.family: AppTheme.iconFont; font.pixelSize: AppTheme.fontSubtitle
                                       color: AppTheme.accent; anchors.verticalCenter: parent.verticalCenter }
                                AppText { text: modelData.label + ": "; color: AppTheme.hint; font.pixelSize: AppTheme.fontLabel }
                                AppText { text: modelData.value; textFormat: Text.PlainText; color: "white"; font.pixelSize: AppTheme.fontLabel
                                       font.weight: Font.DemiBold }
                            }
                        }
                    }
                    Rectangle {
                        objectName: "personDivider"
                        visible: info.hasFacts && vm.bio !== ""
                        width: parent.width; height: 1
                        color: Qt.rgba(1, 1, 1, 0.08)
                    }
                    Column {
                        objectName: "personBio"
                        visible: vm.bio !== ""
                        activeFocusOnTab: bioToggle.visible
                        Accessible.ignored: !bioToggle.visible
                        Accessible.role: Accessible.Button
                        Accessible.name: bioToggle.visible ? bioToggle.text : ""
                        Accessible.onPressAction: page.bioExpanded = !page.bioExpanded
                        Keys.onPressed: (event) => { if (KeyboardFocus.activates(event)) page.bioExpanded = !page.bioExpanded }
                        FocusRing { gap: 2 }
                        width: parent.width
                        spacing: AppTheme.spaceMd
                        AppText { text: "Giới thiệu"; color: "white"; font.pixelSize: AppTheme.fontSubtitle; font.weight: Font.Bold }
                        AppText {
                            objectName: "bioText"
                            width: parent.width
                            text: vm.bio
                            textFormat: Text.PlainText
                            color: AppTheme.mutedText
                            font.pixelSize: AppTheme.fontLabel
                            lineHeight: 1.3
                            wrapMode: Text.Wrap
                            maximumLineCount: page.bioExpanded ? 100000 : 8
                            elide: Text.ElideRight
                        }
                        AppText {
                            id: bioToggle
                            objectName: "bioToggle"
                            visible: vm.bioHasToggle(vm.bio)
                            text: page.bioExpanded ? "Thu gọn" : "Xem thêm"
                            color: AppTheme.accent
                            font.pixelSize: AppTheme.fontLabel
                            font.weight: Font.DemiBold
                        }
                        HoverHandler { cursorShape: Qt.PointingHandCursor }
                        TapHandler { enabled: bioToggle.visible; onTapped: page.bioExpanded = !page.bioExpanded }
                    }
                }
            }

            Item { width: 1; height: 16 }
            AppText {
                objectName: "titlesHeading"
                visible: vm.titles.count > 0
                bottomPadding: AppTheme.spaceXl
                text: "Tham gia " + vm.titles.count + " phim"
                color: "white"
                font.pixelSize: AppTheme.fontTitle
                font.weight: Font.Bold
            }
        }

        delegate: FocusScope {
            id: cell
            required property var video
            required property int index
            width: grid.cellWidth
            height: grid.cellHeight
            VideoCard {
                objectName: "gridCard" + cell.index
                focus: true
                width: grid.cardWidth
                availableHeight: grid.cardHeight
                video: cell.video
                heroTag: "person_" + (cell.video ? cell.video.slug : "")
                onTapped: vm.openVideo(cell.index)
            }
        }

        footer: Column {
            width: grid.width - grid.leftMargin - grid.rightMargin
            Item {
                width: parent.width
                height: vm.hasMore ? 56 : 0
                BusyIndicator {
                    objectName: "moreSpinner"
                    anchors.centerIn: parent
                    width: 32; height: 32
                    visible: vm.hasMore
                    running: vm.loadingMore && OnScreen.visible
                }
            }
            Item {
                visible: vm.titles.count === 0
                width: parent.width
                height: visible ? Math.max(120, grid.height - page.headerMax - 200) : 0
                AppText {
                    anchors.centerIn: parent
                    text: "Chưa có phim nào"
                    color: AppTheme.hint
                    font.pixelSize: AppTheme.fontBodyLarge
                }
            }
            Item { width: 1; height: 80 }
        }
    }

    // The header over the grid: 300 high, pinned at 56 as the page scrolls,
    // taller with a zoomed backdrop while pulled down.
    Item {
        id: header
        objectName: "personHeader"
        visible: !vm.loading
        width: parent.width
        height: Math.max(page.headerMin, page.headerMax - grid.offset)
        clip: true
        readonly property real expansion: Math.min(1, (height - page.headerMin) / (page.headerMax - page.headerMin))

        NetworkImage {
            id: backdrop
            objectName: "personBackdrop"
            visible: vm.backdropUrl !== ""
            width: parent.width
            height: Math.max(parent.height, page.headerMax)
            anchors.bottom: parent.bottom
            url: vm.backdropUrl
            fillMode: Image.PreserveAspectCrop
            scale: Math.max(1, header.height / page.headerMax)
        }
        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                GradientStop { position: 0; color: Qt.rgba(0, 0, 0, 0.3) }
                GradientStop { position: 0.55; color: Qt.rgba(AppTheme.pageBackground.r, AppTheme.pageBackground.g, AppTheme.pageBackground.b, 0.85) }
                GradientStop { position: 1; color: AppTheme.pageBackground }
            }
        }

        // Collapsed, the bar hides what scrolls under it.
        Rectangle { anchors.fill: parent; color: AppTheme.pageBackground; opacity: 1 - header.expansion }

        // The avatar: a gold-ringed circle, the person icon without a picture.
        Item {
            objectName: "personAvatar"
            width: 100; height: 100
            anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 40 }
            opacity: Math.max(0, header.expansion * 1.4 - 0.4)
            visible: opacity > 0
            SoftShadow { anchors.fill: parent; radius: 50 }
            Rectangle {
                anchors.fill: parent
                radius: 50
                color: AppTheme.surface
                border.width: 3
                border.color: AppTheme.accent
                AppText {
                    anchors.centerIn: parent
                    visible: vm.avatarUrl === "" || avatarImage.status !== Image.Ready
                    text: Icons.person
                    font.family: AppTheme.iconFont
                    font.pixelSize: AppTheme.glyphHuge
                    color: AppTheme.hint
                }
                RoundedImage {
                    id: avatarImage
                    objectName: "avatarImage"
                    anchors { fill: parent; margins: 3 }
                    radius: width / 2
                    visible: vm.avatarUrl !== ""
                    source: vm.avatarUrl
                }
            }
        }

        AppText {
            objectName: "personTitle"
            anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: AppTheme.spaceLg }
            width: parent.width - 120
            horizontalAlignment: Text.AlignHCenter
            text: vm.hasPerson && vm.name !== "" ? vm.name : page.personName
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: AppTheme.fontTitle
            font.weight: Font.Bold
            elide: Text.ElideRight
        }

        Rectangle {
            objectName: "backButton"
            activeFocusOnTab: true
            Accessible.role: Accessible.Button
            Accessible.name: Icons.spokenName(Icons.arrowBack)
            Accessible.onPressAction: Navigator.maybePop()
            Keys.onPressed: (event) => { if (KeyboardFocus.activates(event)) Navigator.maybePop() }
            FocusRing {}
            x: 8; y: 8
            width: 40; height: 40; radius: AppTheme.radiusChip
            color: backHover.hovered ? Qt.rgba(1, 1, 1, 0.16) : Qt.rgba(0, 0, 0, 0.3)
            AppText { anchors.centerIn: parent; text: Icons.arrowBack; font.family: AppTheme.iconFont; font.pixelSize: AppTheme.fontHeadlineLarge; color: "white" }
            HoverHandler { id: backHover; cursorShape: Qt.PointingHandCursor }
            TapHandler { onTapped: Navigator.maybePop() }
        }
    }
}
