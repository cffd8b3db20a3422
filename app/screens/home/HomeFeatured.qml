import QtQuick
import Tavelo

// The featured slider: a large background, the static header floating at the
// top, an endless strip of posters (page p shows title p mod n) and the current
// title's information. Only the few pages around the current one exist.
Item {
    id: featured
    objectName: "featuredSlider"
    required property HomeScreenModel home
    property bool desktop: true

    readonly property FeaturedSlider slider: home.slider
    readonly property var slides: home.featured
    readonly property int count: slides.length
    readonly property var current: count > 0 ? slides[Math.min(slider.currentIndex, count - 1)] : null

    readonly property real headerSpace: 58 + (desktop ? 362 : 0)
    readonly property real stripHeight: desktop ? 270 : 310
    readonly property real gap: desktop ? 8 : 12
    readonly property real posterHeight: desktop ? 270 : 292
    readonly property real posterRadius: desktop ? 12 : 22
    readonly property real pageWidth: width * (desktop ? 0.22 : 0.52)

    // The strip's fractional page: follows drags and animations, settles on slider.page.
    property real position: slider.page
    // Pages on each side of the current one that can be in view.
    readonly property int pagesAround: Math.max(1, Math.ceil(width / 2 / Math.max(1, pageWidth) + 0.4))

    height: (desktop ? 842 : 535) + 58

    FeaturedBackdrop {
        objectName: "featuredBackdrop"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: featured.desktop ? 700 : featured.height
        desktop: featured.desktop
        source: !featured.current ? ""
              : featured.desktop ? featured.current.wideBackgroundUrl : featured.current.narrowBackgroundUrl
    }

    NumberAnimation {
        id: settle
        target: featured
        property: "position"
        easing.type: Easing.OutCubic
        property int page: 0
        onFinished: featured.slider.setPage(page)
    }
    function moveTo(page, duration) {
        settle.stop()
        settle.page = page
        settle.from = featured.position
        settle.to = page
        settle.duration = duration
        settle.start()
    }

    Connections {
        target: featured.slider
        function onJumpRequested(page) { settle.stop(); featured.position = page }
        function onAdvanceRequested(page) { featured.moveTo(page, featured.slider.advanceAnimationMs) }
    }
    Component.onCompleted: { position = slider.page; slider.attached = true }
    // The auto-advance moves the strip only while it can be seen.
    readonly property bool onScreen: OnScreen.visible
    Binding { target: featured.slider; property: "shown"; value: featured.onScreen }
    Component.onDestruction: slider.attached = false

    Item {
        id: strip
        objectName: "featuredStrip"
        // For screen readers the strip is the title in front; the keyboard has
        // the buttons below it.
        Accessible.role: Accessible.Button
        Accessible.name: featured.current ? featured.current.title : ""
        Accessible.onPressAction: if (featured.current) featured.home.openDetail(featured.current.slug)
        y: featured.headerSpace
        width: parent.width
        height: featured.stripHeight

        readonly property int base: Math.round(featured.position)
        readonly property int slots: featured.count >= 2 ? 2 * featured.pagesAround + 1 : Math.min(1, featured.count)

        Repeater {
            model: strip.slots
            // Slot k keeps the page of its residue class near the current one, so
            // that moving by one page re-fills a single slot.
            delegate: Item {
                id: pageItem
                required property int index
                readonly property int page: {
                    if (strip.slots <= 1)
                        return 0
                    const first = strip.base - featured.pagesAround
                    return first + (((index - first) % strip.slots) + strip.slots) % strip.slots
                }
                readonly property var slide: featured.count > 0 ? featured.slides[featured.slider.indexOf(page)] : null
                readonly property real offset: page - featured.position
                readonly property real d: Math.max(-1.35, Math.min(1.35, offset))
                readonly property real v: Math.min(1, Math.abs(d))
                readonly property bool isCurrent: page === featured.slider.page

                objectName: isCurrent ? "featuredCurrentPage" : ""
                width: featured.posterHeight * 2 / 3
                height: featured.posterHeight
                x: strip.width / 2 + offset * featured.pageWidth - width / 2
                   + (featured.desktop ? 4 * d : 24 * d)
                y: (strip.height - height) / 2 + (featured.desktop ? 0 : 12 * v)
                z: 10 - Math.abs(offset)
                scale: featured.desktop ? 1 - 0.12 * v : 1 - 0.2 * v
                opacity: featured.desktop ? 1 - 0.3 * v : 1 - 0.38 * v
                rotation: featured.desktop ? 0 : 0.09 * d * 180 / Math.PI
                visible: Math.abs(offset) < featured.pagesAround + 0.5
                // Only the current page carries the hero tag.
                readonly property string heroTag: isCurrent && slide ? "featured_" + slide.slug : ""

                SoftShadow {
                    anchors { fill: parent; margins: -blur }
                    anchors.topMargin: -blur + 8
                    anchors.bottomMargin: -blur - 8
                    radius: featured.posterRadius
                    blur: 18
                    strength: pageItem.v < 0.28 ? 0.55 : 0.25
                }
                Rectangle {
                    anchors.fill: parent
                    radius: featured.posterRadius
                    color: AppTheme.surface
                    visible: poster.status !== Image.Ready
                    AppText {
                        anchors.centerIn: parent
                        text: poster.status === Image.Loading ? Icons.movie : Icons.brokenImage
                        font.family: AppTheme.iconFont; font.pixelSize: AppTheme.fontHero; color: AppTheme.hint
                    }
                }
                RoundedImage {
                    id: poster
                    anchors.fill: parent
                    radius: featured.posterRadius
                    source: pageItem.slide ? pageItem.slide.posterImageUrl : ""
                    // Decoded at the size it is shown (fixed per layout).
                    sourceSize.height: featured.posterHeight
                }
                // Darker as the page moves away from the centre.
                Rectangle {
                    anchors.fill: parent
                    radius: featured.posterRadius
                    gradient: Gradient {
                        GradientStop { position: 0.4; color: "transparent" }
                        GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.42 * pageItem.v + 0.08) }
                    }
                }
            }
        }

        // Drag to page (mouse), click to open. Vertical drags go to the page.
        MouseArea {
            id: dragArea
            objectName: "featuredDragArea"
            anchors.fill: parent
            cursorShape: featured.count > 0 ? Qt.PointingHandCursor : Qt.ArrowCursor
            preventStealing: false
            property real startX: 0
            property real startPosition: 0
            property bool dragging: false
            property real lastX: 0
            property double lastTime: 0
            property real velocity: 0 // pages per second

            onPressed: (mouse) => {
                startX = mouse.x
                lastX = mouse.x
                lastTime = Date.now()
                velocity = 0
                startPosition = featured.position
                dragging = false
            }
            onPositionChanged: (mouse) => {
                if (!featured.slider.endless)
                    return
                if (!dragging && Math.abs(mouse.x - startX) > 8) {
                    dragging = true
                    preventStealing = true
                    settle.stop()
                    startPosition = featured.position
                    startX = mouse.x
                    featured.slider.dragging = true
                }
                if (dragging) {
                    const now = Date.now()
                    const dt = Math.max(1, now - lastTime)
                    velocity = -(mouse.x - lastX) / featured.pageWidth * 1000 / dt
                    lastX = mouse.x
                    lastTime = now
                    featured.position = startPosition - (mouse.x - startX) / featured.pageWidth
                }
            }
            onReleased: {
                preventStealing = false
                if (!dragging)
                    return
                dragging = false
                featured.slider.dragging = false
                let target = Math.round(featured.position)
                const from = Math.round(startPosition)
                // A quick flick or a third of a page is enough to turn the page.
                if (target === from && (Math.abs(velocity) > 1.2 || Math.abs(featured.position - startPosition) > 0.33))
                    target = from + (featured.position > startPosition ? 1 : -1)
                featured.moveTo(target, 300)
            }
            onCanceled: {
                if (dragging) {
                    dragging = false
                    featured.slider.dragging = false
                    featured.moveTo(Math.round(featured.position), 300)
                }
            }
            onClicked: (mouse) => {
                if (featured.count === 0)
                    return
                const page = Math.round(featured.position + (mouse.x - strip.width / 2) / featured.pageWidth)
                if (Math.abs(mouse.x - strip.width / 2 - (page - featured.position) * featured.pageWidth)
                        > featured.posterHeight / 3)
                    return // between posters
                const slide = featured.slides[featured.slider.indexOf(featured.slider.endless ? page : 0)]
                if (page === featured.slider.page || !featured.slider.endless)
                    featured.home.openDetail(slide.slug, "featured_" + slide.slug, slide.posterImageUrl)
                else
                    featured.moveTo(page, 300) // a side poster comes to the centre first
            }
        }
    }

    // The current title's information.
    Column {
        id: info
        objectName: "featuredInfo"
        y: featured.headerSpace + featured.stripHeight + featured.gap
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width - 32, 760)
        spacing: AppTheme.spaceMd

        AppText {
            objectName: "featuredTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: featured.current ? featured.current.title : ""
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: AppTheme.fontHeadlineLarge
            font.weight: Font.Black
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        AppText {
            width: parent.width
            visible: text !== ""
            horizontalAlignment: Text.AlignHCenter
            text: featured.current ? featured.current.originalName : ""
            textFormat: Text.PlainText
            color: AppTheme.mutedText
            font.pixelSize: AppTheme.fontLabel
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        Row {
            objectName: "featuredMeta"
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: AppTheme.spaceSm
            Repeater {
                model: featured.current ? featured.current.metaLabels : []
                Chip {
                    required property string modelData
                    text: modelData
                    color: Qt.rgba(1, 1, 1, 0.12)
                    textColor: "white"
                    pixelSize: AppTheme.fontSmall
                    radius: AppTheme.radiusSm
                    horizontalPadding: AppTheme.spaceMd
                    verticalPadding: 3
                }
            }
        }
        AppText {
            width: parent.width
            visible: text !== ""
            horizontalAlignment: Text.AlignHCenter
            text: featured.current ? featured.current.description : ""
            textFormat: Text.PlainText
            color: AppTheme.mutedText
            font.pixelSize: AppTheme.fontBody
            lineHeight: 1.25
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            maximumLineCount: 2
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: AppTheme.spaceXl
            topPadding: AppTheme.spaceXs
            PillButton {
                implicitHeight: 42; horizontalPadding: 18
                objectName: "featuredWatch"
                text: "Xem phim"
                icon: Icons.playArrow
                look: "gold"
                onClicked: if (featured.current)
                    featured.home.openDetail(featured.current.slug, "featured_" + featured.current.slug,
                                             featured.current.posterImageUrl)
            }
            PillButton {
                implicitHeight: 42; horizontalPadding: 18
                look: "outline"
                objectName: "featuredInfoButton"
                text: "Thông tin"
                icon: Icons.info
                onClicked: if (featured.current) featured.home.openDetail(featured.current.slug)
            }
        }
        Row {
            objectName: "featuredDots"
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: AppTheme.spaceSm
            topPadding: AppTheme.spaceSm
            Repeater {
                model: featured.slider.dotCount
                Rectangle {
                    required property int index
                    readonly property bool active: index === featured.slider.activeDot
                    objectName: active ? "activeDot" : "dot"
                    width: active ? 18 : 6
                    height: 6
                    radius: 3
                    color: active ? AppTheme.accent : Qt.rgba(1, 1, 1, 0.26)
                    Behavior on width { NumberAnimation { duration: 220 } }
                    Behavior on color { ColorAnimation { duration: 220 } }
                }
            }
        }
    }
}
