import QtQuick
import QtQuick.Controls
import Tavelo

// Finds titles while the user types: the field sits in the top bar, the body
// shows the hint, a spinner, the results, "no results" or the error.
Rectangle {
    id: page
    objectName: "searchScreen"
    color: AppTheme.pageBackground

    readonly property bool wide: width >= AppTheme.desktopBreakpoint

    SearchModel { id: vm; objectName: "searchModel" }

    QtObject {
        id: icons
        readonly property string arrowBack: "\ue5c4"
        readonly property string search: "\ue8b6"
        readonly property string searchOff: "\uea76"
        readonly property string close: "\ue5cd"
        readonly property string errorOutline: "\ue001"
    }

    Component.onCompleted: field.forceActiveFocus()
    StackView.onActivated: field.forceActiveFocus()

    Item {
        id: topBar
        width: parent.width
        height: 64

        Rectangle {
            id: back
            objectName: "backButton"
            x: 8
            anchors.verticalCenter: parent.verticalCenter
            width: 40; height: 40; radius: 20
            color: backHover.hovered ? Qt.rgba(1, 1, 1, 0.12) : "transparent"
            Text {
                anchors.centerIn: parent
                text: icons.arrowBack
                font.family: AppTheme.iconFont
                font.pixelSize: 24
                color: "white"
            }
            HoverHandler { id: backHover; cursorShape: Qt.PointingHandCursor }
            TapHandler { onTapped: Navigator.maybePop() }
        }

        TextField {
            id: field
            objectName: "searchField"
            anchors { left: back.right; leftMargin: 8; right: parent.right; rightMargin: 16
                      verticalCenter: parent.verticalCenter }
            height: 44
            placeholderText: "Tìm phim..."
            placeholderTextColor: AppTheme.hint
            color: "white"
            font.pixelSize: 16
            leftPadding: 40
            rightPadding: clearButton.visible ? 44 : 14
            selectByMouse: true
            selectionColor: AppTheme.accent
            cursorDelegate: Caret {}
            background: Rectangle {
                radius: 22
                color: AppTheme.surface
                border.width: field.activeFocus ? 1 : 0
                border.color: AppTheme.accent
            }
            onTextChanged: vm.textEdited(text)
            onAccepted: vm.submit()

            Text {
                anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
                text: icons.search
                font.family: AppTheme.iconFont
                font.pixelSize: 22
                color: AppTheme.hint
            }
            Rectangle {
                id: clearButton
                objectName: "clearButton"
                visible: field.text.length > 0
                anchors { right: parent.right; rightMargin: 6; verticalCenter: parent.verticalCenter }
                width: 32; height: 32; radius: 16
                color: clearHover.hovered ? Qt.rgba(1, 1, 1, 0.12) : "transparent"
                Text {
                    anchors.centerIn: parent
                    text: icons.close
                    font.family: AppTheme.iconFont
                    font.pixelSize: 20
                    color: AppTheme.mutedText
                }
                HoverHandler { id: clearHover; cursorShape: Qt.PointingHandCursor }
                TapHandler {
                    onTapped: {
                        field.clear()
                        field.forceActiveFocus()
                    }
                }
            }
        }
    }

    Item {
        id: body
        anchors { left: parent.left; right: parent.right; top: topBar.bottom; bottom: parent.bottom }

        BusyIndicator {
            objectName: "searchSpinner"
            anchors.centerIn: parent
            running: vm.bodyState === SearchModel.Loading
            visible: running
        }

        // Before any search: the hint. After one without results, or after a failure: say so.
        Column {
            objectName: "searchMessage"
            visible: vm.bodyState === SearchModel.Hint || vm.bodyState === SearchModel.NoResults
                     || vm.bodyState === SearchModel.Error
            anchors.centerIn: parent
            anchors.verticalCenterOffset: -32
            width: Math.min(parent.width - 48, 420)
            spacing: 12
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: vm.bodyState === SearchModel.NoResults ? icons.searchOff
                    : vm.bodyState === SearchModel.Error ? icons.errorOutline : icons.search
                font.family: AppTheme.iconFont
                font.pixelSize: vm.bodyState === SearchModel.Hint ? 88 : 64
                color: vm.bodyState === SearchModel.Error ? AppTheme.error : AppTheme.hint
                opacity: vm.bodyState === SearchModel.Hint ? 0.35 : 0.8
            }
            Text {
                objectName: "searchMessageText"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: vm.bodyState === SearchModel.NoResults ? "Không tìm thấy kết quả"
                    : vm.bodyState === SearchModel.Error ? "Không thể tìm kiếm lúc này"
                    : "Nhập từ khóa để tìm phim"
                color: vm.bodyState === SearchModel.Hint ? AppTheme.hint : "white"
                font.pixelSize: 15
                wrapMode: Text.Wrap
            }
            Rectangle {
                objectName: "retryButton"
                visible: vm.bodyState === SearchModel.Error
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
                TapHandler { onTapped: vm.retry() }
            }
        }

        // The results: one column of wide cards, more side by side on a wide window.
        GridView {
            id: results
            objectName: "searchResults"
            visible: vm.bodyState === SearchModel.Results
            anchors { fill: parent; leftMargin: 16; rightMargin: 16 }
            readonly property int columns: Math.max(1, Math.floor(width / 420))
            cellWidth: width / columns
            cellHeight: 156
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: vm.results
            ScrollBar.vertical: ScrollBar {}
            delegate: Item {
                required property var modelData
                required property int index
                width: results.cellWidth
                height: results.cellHeight
                Rectangle {
                    anchors { fill: parent; rightMargin: results.columns > 1 ? 12 : 0 }
                    radius: 10
                    color: cardHover.hovered ? Qt.rgba(1, 1, 1, 0.05) : "transparent"
                }
                VideoCardHorizontal {
                    objectName: "resultCard" + index
                    anchors { left: parent.left; right: parent.right; rightMargin: results.columns > 1 ? 12 : 0 }
                    video: modelData
                    heroTag: "search_" + modelData.slug
                    onTapped: vm.openResult(index)
                }
                HoverHandler { id: cardHover }
            }
        }
    }
}
