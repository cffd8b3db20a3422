import QtQuick
import QtQuick.Controls
import Tavelo

// One title: a collapsing header with the landscape picture, the poster and the
// waving flags; facts, rating, notice, categories, description, cast, servers
// and related titles below. The view lays out and forwards input; the model
// holds the state.
Rectangle {
    id: page
    objectName: "videoDetailScreen"
    property string slug
    property string heroTag
    property string posterUrl

    color: AppTheme.pageBackground
    focus: true

    readonly property bool wide: width >= AppTheme.desktopBreakpoint
    readonly property real toolbarHeight: 56
    readonly property real expandedHeight: wide ? 700 : 320
    readonly property real posterWidth: wide ? 180 : 140
    readonly property real posterHeight: wide ? 270 : 200
    readonly property bool showContent: !vm.loading && vm.hasDetail && vm.errorText === ""
    // The header's height now, between the toolbar and its expanded height.
    readonly property real headerHeight: Math.max(toolbarHeight, expandedHeight - scroller.contentY)
    // 1 while expanded, 0 once the header has collapsed by 30 px.
    readonly property real posterOpacity: Math.min(1, Math.max(0, (headerHeight - (expandedHeight - 30)) / 30))
    readonly property real collapse: Math.min(1, Math.max(0, scroller.contentY / (expandedHeight - toolbarHeight)))

    // Drives the flags: 0→1 every 3 s, for as long as the screen lives.
    property real wave: 0
    readonly property bool onScreen: OnScreen.visible
    NumberAnimation on wave {
        from: 0; to: 1
        duration: 3000
        loops: Animation.Infinite
        // Only while a flag can be seen: the loop redraws the window at every frame.
        running: page.onScreen && page.showContent && page.headerHeight > page.toolbarHeight
                 && (vm.firstFlag !== "" || vm.secondFlag !== "")
    }

    VideoDetailModel {
        id: vm
        objectName: "detailModel"
        slug: page.slug
        view: page
    }
    // The page takes the keys it scrolls with once it is on top. Once the title
    // has loaded, the first server that plays takes the focus (the page keeps it
    // when none does); back from a page above returns the focus where it was.
    StackView.onActivated: {
        page.forceActiveFocus()
        if (showContent && !firstFocusPlaced)
            placeFirstFocus()
    }
    property bool firstFocusPlaced: false
    onShowContentChanged: if (showContent && !firstFocusPlaced && StackView.status === StackView.Active)
                              Qt.callLater(page.placeFirstFocus)
    function placeFirstFocus() {
        if (!page.activeFocus || firstFocusPlaced)
            return
        firstFocusPlaced = true
        for (let i = 0; i < serverRepeater.count; ++i) {
            const server = serverRepeater.itemAt(i)
            if (server && server.enabledCard) {
                server.forceActiveFocus(Qt.OtherFocusReason)
                return
            }
        }
    }

    // The round buttons over the backdrop: dark at rest so that they show on any picture.
    component BarButton: IconButton {
        width: 40; height: 40
        glyphSize: AppTheme.fontHeadlineLarge
        idleColor: Qt.rgba(0, 0, 0, 0.28)
        hoverColor: Qt.rgba(1, 1, 1, 0.16)
    }

    function chipIcon(kind) {
        switch (kind) {
        case "year": return Icons.calendar
        case "duration": return Icons.schedule
        case "episodes": return Icons.videoLibrary
        case "tmdb": return Icons.star
        case "releasing": return Icons.liveTv
        case "completed": return Icons.checkCircle
        case "imdb": return Icons.star
        default: return Icons.visibility
        }
    }
    function chipColor(kind) {
        switch (kind) {
        case "tmdb": return AppTheme.secondary
        case "releasing": return AppTheme.success
        case "completed": return AppTheme.accent
        case "imdb": return AppTheme.imdb
        default: return AppTheme.mutedText
        }
    }

    // Keys of the page: scrolling. Everything else (Escape, Alt+Left) goes on to the back shell.
    Keys.onPressed: (event) => {
        if (!page.showContent)
            return
        const step = { [Qt.Key_Down]: 60, [Qt.Key_Up]: -60, [Qt.Key_PageDown]: scroller.height * 0.9,
                       [Qt.Key_PageUp]: -scroller.height * 0.9, [Qt.Key_Space]: scroller.height * 0.9 }
        if (event.modifiers !== Qt.NoModifier)
            return
        if (event.key === Qt.Key_Home) {
            scroller.contentY = 0
        } else if (event.key === Qt.Key_End) {
            scroller.contentY = Math.max(0, scroller.contentHeight - scroller.height)
        } else if (step[event.key] !== undefined) {
            scroller.contentY = Math.max(0, Math.min(scroller.contentHeight - scroller.height,
                                                     scroller.contentY + step[event.key]))
        } else {
            return
        }
        event.accepted = true
    }

    // Loading: the caller's poster where the header's poster will be, or a bare spinner.
    Item {
        id: loadingView
        objectName: "detailLoading"
        anchors.fill: parent
        visible: vm.loading
        readonly property bool withPoster: page.heroTag !== "" && page.posterUrl !== ""

        Item {
            id: loadingHeader
            visible: loadingView.withPoster
            width: parent.width
            height: Math.min(page.expandedHeight, parent.height - 80)
            SoftShadow {
                anchors { fill: loadingPoster; margins: -blur; topMargin: 8 - blur }
                radius: AppTheme.radiusCard
                blur: 20
                strength: 0.55
            }
            PosterImage {
                id: loadingPoster
                objectName: "loadingPoster"
                width: page.posterWidth
                height: page.posterHeight
                anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom
                          bottomMargin: page.wide ? 10 : 20 }
                radius: AppTheme.radiusCard
                source: page.posterUrl
            }
        }
        BusyIndicator {
            objectName: "detailSpinner"
            running: vm.loading
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.verticalCenter: loadingView.withPoster ? undefined : parent.verticalCenter
            y: loadingView.withPoster ? loadingHeader.height + (parent.height - loadingHeader.height - height) / 2 : 0
        }
    }

    // Error: the message and "Thử lại".
    ErrorState {
        objectName: "detailError"
        visible: !vm.loading && !page.showContent
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        text: vm.errorText !== "" ? vm.errorText : "Không thể tải thông tin phim"
        onRetry: vm.reload()
    }

    // The page under the header. The first `expandedHeight` pixels are the header's room.
    Flickable {
        id: scroller
        objectName: "detailScroller"
        anchors.fill: parent
        visible: page.showContent
        contentWidth: width
        contentHeight: body.y + body.height + 40
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        Column {
            id: body
            y: page.expandedHeight + 12
            width: scroller.width
            spacing: 18

            Column {
                width: parent.width
                spacing: AppTheme.spaceXs
                AppText {
                    objectName: "detailTitle"
                    x: 16
                    width: parent.width - 32
                    horizontalAlignment: Text.AlignHCenter
                    text: vm.title
                    textFormat: Text.PlainText
                    color: "white"
                    font.pixelSize: page.wide ? AppTheme.fontDisplay : AppTheme.fontHeadline
                    font.bold: true
                    wrapMode: Text.Wrap
                }
                AppText {
                    x: 16
                    width: parent.width - 32
                    visible: vm.originalName !== ""
                    horizontalAlignment: Text.AlignHCenter
                    text: vm.originalName
                    textFormat: Text.PlainText
                    color: AppTheme.mutedText
                    font.pixelSize: AppTheme.fontBodyLarge
                    wrapMode: Text.Wrap
                }
            }

            Item {
                width: parent.width
                height: chipFlow.height
                CenteredFlow {
                    id: chipFlow
                    objectName: "chipFlow"
                    maxWidth: parent.width - 32
                    spacing: AppTheme.spaceMd
                    Repeater {
                        model: vm.chips
                        DetailChipView {
                            required property var modelData
                            icon: page.chipIcon(modelData.kind)
                            text: modelData.text
                            accent: page.chipColor(modelData.kind)
                        }
                    }
                    DetailChipView {
                        objectName: "likeButton"
                        icon: Icons.thumbUp
                        text: vm.likesLabel
                        accent: AppTheme.success
                        spokenName: "Thích, " + vm.likesLabel
                        interactive: true
                        busy: vm.sendingRating
                        onClicked: vm.rate("like")
                    }
                    DetailChipView {
                        objectName: "dislikeButton"
                        icon: Icons.thumbDown
                        text: vm.dislikesLabel
                        accent: AppTheme.error
                        spokenName: "Không thích, " + vm.dislikesLabel
                        interactive: true
                        busy: vm.sendingRating
                        onClicked: vm.rate("dislike")
                    }
                }
            }

            Rectangle {
                objectName: "detailNotice"
                visible: vm.notice !== ""
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(parent.width - 32, 760)
                height: noticeRow.implicitHeight + 20
                radius: AppTheme.radiusPoster
                color: Qt.rgba(0.96, 0.62, 0.04, 0.12)
                border.color: Qt.rgba(0.96, 0.62, 0.04, 0.5)
                Row {
                    id: noticeRow
                    anchors { left: parent.left; right: parent.right; margins: AppTheme.spaceXl; verticalCenter: parent.verticalCenter }
                    spacing: AppTheme.spaceMd
                    AppText {
                        text: Icons.info
                        font.family: AppTheme.iconFont
                        font.pixelSize: AppTheme.fontTitle
                        color: AppTheme.secondary
                    }
                    AppText {
                        width: parent.width - 26
                        text: vm.notice
                        textFormat: Text.PlainText
                        color: AppTheme.secondary
                        font.pixelSize: AppTheme.fontBody
                        wrapMode: Text.Wrap
                    }
                }
            }

            Column {
                objectName: "detailCategories"
                visible: vm.categories.length > 0
                width: parent.width
                spacing: AppTheme.spaceMd
                AppText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Thể loại"
                    color: AppTheme.hint
                    font.pixelSize: AppTheme.fontBody
                }
                Item {
                    width: parent.width
                    height: categoryFlow.height
                    CenteredFlow {
                        id: categoryFlow
                        maxWidth: parent.width - 32
                        spacing: AppTheme.spaceMd
                        Repeater {
                            model: vm.categories
                            Rectangle {
                                required property var modelData
                                required property int index
                                objectName: "category_" + modelData.slug
                                activeFocusOnTab: true
                                Accessible.role: Accessible.Button
                                Accessible.name: modelData.label
                                Accessible.onPressAction: vm.openCategory(index)
                                Keys.onPressed: (event) => { if (KeyboardFocus.activates(event)) vm.openCategory(index) }
                                FocusRing {}
                                width: categoryText.implicitWidth + 28
                                height: 30
                                radius: 15
                                color: categoryHover.hovered ? Qt.rgba(0.79, 0.65, 0.18, 0.22) : Qt.rgba(1, 1, 1, 0.06)
                                border.color: Qt.rgba(0.79, 0.65, 0.18, 0.55)
                                AppText {
                                    id: categoryText
                                    anchors.centerIn: parent
                                    text: modelData.label
                                    textFormat: Text.PlainText
                                    color: "white"
                                    font.pixelSize: AppTheme.fontBody
                                }
                                HoverHandler { id: categoryHover; cursorShape: Qt.PointingHandCursor }
                                TapHandler { onTapped: vm.openCategory(index) }
                            }
                        }
                    }
                }
            }

            Item {
                id: descriptionBlock
                objectName: "detailDescription"
                property bool expanded: false
                visible: vm.description !== ""
                width: parent.width
                height: descriptionColumn.implicitHeight
                Column {
                    id: descriptionColumn
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(parent.width - 32, 900)
                    spacing: AppTheme.spaceSm
                    AppText {
                        objectName: "descriptionText"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: vm.description
                        textFormat: Text.PlainText
                        color: AppTheme.mutedText
                        font.pixelSize: AppTheme.fontLabel
                        lineHeight: 1.35
                        wrapMode: Text.Wrap
                        maximumLineCount: descriptionBlock.expanded ? 100000 : 6
                        elide: Text.ElideRight
                    }
                    AppText {
                        id: descriptionToggle
                        objectName: "descriptionToggle"
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: descriptionBlock.expanded ? "Thu gọn" : "Xem thêm"
                        color: AppTheme.accent
                        font.pixelSize: AppTheme.fontBody
                        font.weight: Font.Medium
                    }
                }
                HoverHandler { cursorShape: Qt.PointingHandCursor }
                TapHandler { onTapped: descriptionBlock.expanded = !descriptionBlock.expanded }
                activeFocusOnTab: visible
                Accessible.role: Accessible.Button
                Accessible.name: descriptionToggle.text
                Accessible.onPressAction: descriptionBlock.expanded = !descriptionBlock.expanded
                Keys.onPressed: (event) => { if (KeyboardFocus.activates(event)) descriptionBlock.expanded = !descriptionBlock.expanded }
                FocusRing { gap: -2 }
            }

            CastRow {
                objectName: "actorsRow"
                width: parent.width
                title: "Diễn viên"
                people: vm.actors
                onPersonClicked: (slug, name) => vm.openPerson(slug, name)
            }
            CastRow {
                objectName: "directorsRow"
                width: parent.width
                title: "Đạo diễn"
                people: vm.directors
                onPersonClicked: (slug, name) => vm.openPerson(slug, name)
            }

            Column {
                objectName: "serversSection"
                visible: vm.servers.length > 0
                width: parent.width
                spacing: AppTheme.spaceLg
                Heading {
                    x: AppTheme.pageMargin
                    text: "Máy chủ xem phim"
                }
                Grid {
                    id: serverGrid
                    x: 16
                    width: parent.width - 32
                    columns: page.wide ? 4 : 1
                    spacing: AppTheme.spaceLg
                    readonly property real cellWidth: page.wide ? (width - 3 * spacing) / 4 : width
                    Repeater {
                        id: serverRepeater
                        model: vm.servers
                        ServerCard {
                            required property var modelData
                            required property int index
                            objectName: "serverCard" + index
                            width: serverGrid.cellWidth
                            height: page.wide ? serverGrid.cellWidth / 4.5 : 70
                            wide: page.wide
                            server: modelData
                            posterUrl: vm.posterUrl
                            onClicked: vm.openServer(index)
                        }
                    }
                }
            }

            RelatedRow {
                objectName: "relatedPartsRow"
                width: parent.width
                title: "Phần liên quan"
                tagPrefix: "rpart"
                videos: vm.relatedParts
                wide: page.wide
                onOpened: (slug, tag, poster) => vm.openRelated(slug, tag, poster)
            }
            RelatedRow {
                objectName: "relatedVideosRow"
                width: parent.width
                title: "Phim liên quan"
                tagPrefix: "related"
                videos: vm.relatedVideos
                wide: page.wide
                onOpened: (slug, tag, poster) => vm.openRelated(slug, tag, poster)
            }
        }
    }

    // The collapsing header over the page. Its picture scrolls away with the
    // page until only the toolbar's height is left.
    Item {
        id: header
        objectName: "detailHeader"
        visible: page.showContent
        width: page.width
        height: page.headerHeight
        clip: true

        Item {
            id: headerContent
            width: parent.width
            height: page.expandedHeight
            y: header.height - page.expandedHeight

            NetworkImage {
                objectName: "backdrop"
                anchors.fill: parent
                url: vm.backdropUrl
                fillMode: Image.PreserveAspectCrop
                verticalAlignment: page.wide ? Image.AlignTop : Image.AlignVCenter
                scale: page.wide ? 1 : 1.1
                sourceSize.width: 1280
            }
            // Wide: the picture dissolves into the page at both sides.
            Rectangle {
                visible: page.wide
                width: 150; height: parent.height
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: AppTheme.pageBackground }
                    GradientStop { position: 1; color: "transparent" }
                }
            }
            Rectangle {
                visible: page.wide
                anchors.right: parent.right
                width: 150; height: parent.height
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: "transparent" }
                    GradientStop { position: 1; color: AppTheme.pageBackground }
                }
            }
            // Darker at the top (the toolbar), into the page colour at the bottom.
            Rectangle {
                anchors.fill: parent
                gradient: Gradient {
                    GradientStop { position: 0; color: Qt.rgba(0, 0, 0, 0.6) }
                    GradientStop { position: 0.3; color: Qt.rgba(0, 0, 0, 0.15) }
                    GradientStop { position: 0.7; color: Qt.rgba(0.06, 0.06, 0.14, 0.55) }
                    GradientStop { position: 1; color: AppTheme.pageBackground }
                }
            }

            // The country flags: the first at the bottom-left, the second mirrored at the bottom-right.
            readonly property real flagFactor: vm.countryCount >= 2 ? (page.wide ? 0.18 : 0.35)
                                                                       : (page.wide ? 0.22 : 0.42)
            readonly property real flagHeight: page.width * flagFactor * 1.5 / 1.55
            WavingFlag {
                objectName: "firstFlag"
                anchors { left: parent.left; bottom: parent.bottom }
                source: vm.firstFlag
                flagHeight: headerContent.flagHeight
                phase: page.wave
            }
            Item {
                anchors { right: parent.right; bottom: parent.bottom }
                width: page.width * headerContent.flagFactor * 1.6
                height: secondFlag.height
                clip: true
                WavingFlag {
                    id: secondFlag
                    objectName: "secondFlag"
                    anchors.right: parent.right
                    source: vm.secondFlag
                    mirrored: true
                    flagHeight: headerContent.flagHeight
                    phase: page.wave
                }
            }

            Item {
                id: posterBox
                objectName: "headerPoster"
                width: page.posterWidth
                height: page.posterHeight
                x: (parent.width - width) / 2
                y: page.expandedHeight - (page.wide ? 280 : 200)
                opacity: page.posterOpacity
                visible: opacity > 0
                SoftShadow {
                    anchors { fill: parent; margins: -blur; topMargin: 8 - blur }
                    radius: AppTheme.radiusCard
                    blur: 20
                    strength: 0.55
                }
                PosterImage {
                    anchors.fill: parent
                    radius: AppTheme.radiusCard
                    source: vm.posterUrl !== "" ? vm.posterUrl : page.posterUrl
                }
            }
        }
    }

    // The toolbar: back, home and the watch-later toggle, over every state.
    Item {
        id: toolbar
        objectName: "detailToolbar"
        width: page.width
        height: page.toolbarHeight
        z: 10

        Rectangle {
            anchors.fill: parent
            color: AppTheme.pageBackground
            opacity: page.showContent ? page.collapse * 0.92 : 0
        }

        Row {
            id: leading
            x: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: AppTheme.spaceSm
            BarButton {
                objectName: "backButton"
                glyph: Icons.arrowBack
                onClicked: Navigator.maybePop()
            }
            BarButton {
                objectName: "homeButton"
                glyph: Icons.home
                tip: "Trang chủ"
                onClicked: vm.goHome()
            }
        }
        AppText {
            anchors { left: leading.right; leftMargin: AppTheme.space2xl; right: watchLater.left; rightMargin: AppTheme.space2xl
                      verticalCenter: parent.verticalCenter }
            visible: page.showContent
            opacity: Math.max(0, page.collapse * 2 - 1)
            text: vm.title
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: AppTheme.fontHeading
            font.weight: Font.DemiBold
            elide: Text.ElideRight
        }
        BarButton {
            id: watchLater
            objectName: "watchLaterButton"
            anchors { right: parent.right; rightMargin: AppTheme.spaceXl; verticalCenter: parent.verticalCenter }
            visible: page.showContent
            glyph: vm.inWatchLater ? Icons.bookmark : Icons.bookmarkBorder
            checkable: true
            checked: vm.inWatchLater
            tint: vm.inWatchLater ? AppTheme.secondary : "white"
            opacity: vm.watchLaterBusy ? 0.6 : 1
            onClicked: vm.toggleWatchLater()
        }
    }
}
