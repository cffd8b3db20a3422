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
    Component.onCompleted: vm.start()
    // The page takes the keys it scrolls with once it is on top.
    StackView.onActivated: page.forceActiveFocus()

    DetailIcons { id: icons }

    component IconButton: Rectangle {
        id: button
        property string glyph
        property color glyphColor: "white"
        property string tip
        signal clicked()
        width: 40; height: 40
        radius: 20
        color: buttonHover.hovered ? Qt.rgba(1, 1, 1, 0.16) : Qt.rgba(0, 0, 0, 0.28)
        Text {
            anchors.centerIn: parent
            text: button.glyph
            font.family: AppTheme.iconFont
            font.pixelSize: 24
            color: button.glyphColor
        }
        HoverHandler { id: buttonHover; cursorShape: Qt.PointingHandCursor }
        TapHandler { onTapped: button.clicked() }
        ToolTip.visible: tip.length > 0 && buttonHover.hovered
        ToolTip.text: tip
        ToolTip.delay: 500
    }


    function chipIcon(kind) {
        switch (kind) {
        case "year": return icons.calendar
        case "duration": return icons.schedule
        case "episodes": return icons.videoLibrary
        case "tmdb": return icons.star
        case "releasing": return icons.liveTv
        case "completed": return icons.checkCircle
        case "imdb": return icons.star
        default: return icons.visibility
        }
    }
    function chipColor(kind) {
        switch (kind) {
        case "tmdb": return AppTheme.secondary
        case "releasing": return AppTheme.success
        case "completed": return AppTheme.accent
        case "imdb": return "#F5C518"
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
                radius: 12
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
                radius: 12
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
    Column {
        objectName: "detailError"
        visible: !vm.loading && !page.showContent
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        spacing: 14
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: icons.errorOutline
            font.family: AppTheme.iconFont
            font.pixelSize: 56
            color: AppTheme.error
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: vm.errorText !== "" ? vm.errorText : "Không thể tải thông tin phim"
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: 16
            wrapMode: Text.Wrap
        }
        Rectangle {
            objectName: "retryButton"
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
            TapHandler { onTapped: vm.reload() }
        }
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
                spacing: 4
                Text {
                    objectName: "detailTitle"
                    x: 16
                    width: parent.width - 32
                    horizontalAlignment: Text.AlignHCenter
                    text: vm.title
                    textFormat: Text.PlainText
                    color: "white"
                    font.pixelSize: page.wide ? 28 : 22
                    font.bold: true
                    wrapMode: Text.Wrap
                }
                Text {
                    x: 16
                    width: parent.width - 32
                    visible: vm.originalName !== ""
                    horizontalAlignment: Text.AlignHCenter
                    text: vm.originalName
                    textFormat: Text.PlainText
                    color: AppTheme.mutedText
                    font.pixelSize: 15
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
                    spacing: 8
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
                        icon: icons.thumbUp
                        text: vm.likesLabel
                        accent: AppTheme.success
                        interactive: true
                        busy: vm.rating
                        onClicked: vm.rate("like")
                    }
                    DetailChipView {
                        objectName: "dislikeButton"
                        icon: icons.thumbDown
                        text: vm.dislikesLabel
                        accent: AppTheme.error
                        interactive: true
                        busy: vm.rating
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
                radius: 10
                color: Qt.rgba(0.96, 0.62, 0.04, 0.12)
                border.color: Qt.rgba(0.96, 0.62, 0.04, 0.5)
                Row {
                    id: noticeRow
                    anchors { left: parent.left; right: parent.right; margins: 12; verticalCenter: parent.verticalCenter }
                    spacing: 8
                    Text {
                        text: icons.info
                        font.family: AppTheme.iconFont
                        font.pixelSize: 18
                        color: AppTheme.secondary
                    }
                    Text {
                        width: parent.width - 26
                        text: vm.notice
                        textFormat: Text.PlainText
                        color: AppTheme.secondary
                        font.pixelSize: 13
                        wrapMode: Text.Wrap
                    }
                }
            }

            Column {
                objectName: "detailCategories"
                visible: vm.categories.length > 0
                width: parent.width
                spacing: 8
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Thể loại"
                    color: AppTheme.hint
                    font.pixelSize: 13
                }
                Item {
                    width: parent.width
                    height: categoryFlow.height
                    CenteredFlow {
                        id: categoryFlow
                        maxWidth: parent.width - 32
                        spacing: 8
                        Repeater {
                            model: vm.categories
                            Rectangle {
                                required property var modelData
                                required property int index
                                objectName: "category_" + modelData.slug
                                width: categoryText.implicitWidth + 28
                                height: 30
                                radius: 15
                                color: categoryHover.hovered ? Qt.rgba(0.79, 0.65, 0.18, 0.22) : Qt.rgba(1, 1, 1, 0.06)
                                border.color: Qt.rgba(0.79, 0.65, 0.18, 0.55)
                                Text {
                                    id: categoryText
                                    anchors.centerIn: parent
                                    text: modelData.label
                                    textFormat: Text.PlainText
                                    color: "white"
                                    font.pixelSize: 13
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
                    spacing: 6
                    Text {
                        objectName: "descriptionText"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: vm.description
                        textFormat: Text.PlainText
                        color: AppTheme.mutedText
                        font.pixelSize: 14
                        lineHeight: 1.35
                        wrapMode: Text.Wrap
                        maximumLineCount: descriptionBlock.expanded ? 100000 : 6
                        elide: Text.ElideRight
                    }
                    Text {
                        objectName: "descriptionToggle"
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: descriptionBlock.expanded ? "Thu gọn" : "Xem thêm"
                        color: AppTheme.accent
                        font.pixelSize: 13
                        font.weight: Font.Medium
                    }
                }
                HoverHandler { cursorShape: Qt.PointingHandCursor }
                TapHandler { onTapped: descriptionBlock.expanded = !descriptionBlock.expanded }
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
                spacing: 10
                Text {
                    x: 16
                    text: "Máy chủ xem phim"
                    color: "white"
                    font.pixelSize: 17
                    font.bold: true
                }
                Grid {
                    id: serverGrid
                    x: 16
                    width: parent.width - 32
                    columns: page.wide ? 4 : 1
                    spacing: 10
                    readonly property real cellWidth: page.wide ? (width - 3 * spacing) / 4 : width
                    Repeater {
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
                    radius: 12
                    blur: 20
                    strength: 0.55
                }
                PosterImage {
                    anchors.fill: parent
                    radius: 12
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
            spacing: 6
            IconButton {
                objectName: "backButton"
                glyph: icons.arrowBack
                onClicked: Navigator.maybePop()
            }
            IconButton {
                objectName: "homeButton"
                glyph: icons.home
                tip: "Trang chủ"
                onClicked: vm.goHome()
            }
        }
        Text {
            anchors { left: leading.right; leftMargin: 14; right: watchLater.left; rightMargin: 14
                      verticalCenter: parent.verticalCenter }
            visible: page.showContent
            opacity: Math.max(0, page.collapse * 2 - 1)
            text: vm.title
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: 17
            font.weight: Font.DemiBold
            elide: Text.ElideRight
        }
        IconButton {
            id: watchLater
            objectName: "watchLaterButton"
            anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
            visible: page.showContent
            glyph: vm.inWatchLater ? icons.bookmark : icons.bookmarkBorder
            glyphColor: vm.inWatchLater ? AppTheme.secondary : "white"
            opacity: vm.watchLaterBusy ? 0.6 : 1
            onClicked: vm.toggleWatchLater()
        }
    }
}
