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

    Component.onCompleted: field.forceActiveFocus()
    StackView.onActivated: field.forceActiveFocus()

    Item {
        id: topBar
        width: parent.width
        height: 64

        IconButton {
            id: back
            objectName: "backButton"
            x: AppTheme.spaceMd
            anchors.verticalCenter: parent.verticalCenter
            width: 40; height: 40
            glyph: Icons.arrowBack
            glyphSize: AppTheme.fontHeadlineLarge
            hoverColor: Qt.rgba(1, 1, 1, 0.12)
            onClicked: Navigator.maybePop()
        }

        TextField {
            id: field
            objectName: "searchField"
            anchors { left: back.right; leftMargin: AppTheme.spaceMd; right: parent.right; rightMargin: AppTheme.pageMargin
                      verticalCenter: parent.verticalCenter }
            height: 44
            placeholderText: "Tìm phim..."
            placeholderTextColor: AppTheme.hint
            color: "white"
            font.pixelSize: AppTheme.fontSubtitle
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

            AppText {
                anchors { left: parent.left; leftMargin: AppTheme.spaceXl; verticalCenter: parent.verticalCenter }
                text: Icons.search
                font.family: AppTheme.iconFont
                font.pixelSize: AppTheme.fontHeadline
                color: AppTheme.hint
            }
            Rectangle {
                id: clearButton
                objectName: "clearButton"
                visible: field.text.length > 0
                Accessible.role: Accessible.Button
                Accessible.name: Icons.spokenName(Icons.clear)
                Accessible.onPressAction: field.clear()
                anchors { right: parent.right; rightMargin: AppTheme.spaceSm; verticalCenter: parent.verticalCenter }
                width: 32; height: 32; radius: AppTheme.radiusSheet
                color: clearHover.hovered ? Qt.rgba(1, 1, 1, 0.12) : "transparent"
                AppText {
                    anchors.centerIn: parent
                    text: Icons.close
                    font.family: AppTheme.iconFont
                    font.pixelSize: AppTheme.fontTitleLarge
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
        ErrorState {
            objectName: "searchMessage"
            visible: vm.bodyState === SearchModel.Hint || vm.bodyState === SearchModel.NoResults
                     || vm.bodyState === SearchModel.Error
            anchors.centerIn: parent
            anchors.verticalCenterOffset: -32
            width: Math.min(parent.width - 48, 420)
            spacing: AppTheme.spaceXl
            glyph: vm.bodyState === SearchModel.NoResults ? Icons.searchOff
                 : vm.bodyState === SearchModel.Error ? Icons.errorOutline : Icons.search
            glyphSize: vm.bodyState === SearchModel.Hint ? AppTheme.glyphHint : AppTheme.glyphGiant
            glyphColor: vm.bodyState === SearchModel.Error ? AppTheme.error : AppTheme.hint
            glyphOpacity: vm.bodyState === SearchModel.Hint ? 0.35 : 0.8
            textName: "searchMessageText"
            text: vm.bodyState === SearchModel.NoResults ? "Không tìm thấy kết quả"
                : vm.bodyState === SearchModel.Error ? "Không thể tìm kiếm lúc này"
                : "Nhập từ khóa để tìm phim"
            textColor: vm.bodyState === SearchModel.Hint ? AppTheme.hint : "white"
            textSize: AppTheme.fontBodyLarge
            canRetry: vm.bodyState === SearchModel.Error
            onRetry: vm.retry()
        }

        // The results: one column of wide cards, more side by side on a wide window.
        GridView {
            id: results
            objectName: "searchResults"
            visible: vm.bodyState === SearchModel.Results
            anchors { fill: parent; leftMargin: AppTheme.pageMargin; rightMargin: AppTheme.pageMargin }
            readonly property int columns: Math.max(1, Math.floor(width / 420))
            cellWidth: width / columns
            cellHeight: 156
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: vm.results
            ScrollBar.vertical: ScrollBar {}
            activeFocusOnTab: count > 0
            delegate: FocusScope {
                required property var modelData
                required property int index
                width: results.cellWidth
                height: results.cellHeight
                Rectangle {
                    anchors { fill: parent; rightMargin: results.columns > 1 ? 12 : 0 }
                    radius: AppTheme.radiusPoster
                    color: cardHover.hovered ? Qt.rgba(1, 1, 1, 0.05) : "transparent"
                }
                VideoCardHorizontal {
                    objectName: "resultCard" + index
                    focus: true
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
