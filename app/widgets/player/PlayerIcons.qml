import QtQuick

// Glyphs of the Material icon font used by the players and the ad views.
QtObject {
    readonly property string play: "\ue037"
    readonly property string pause: "\ue034"
    readonly property string volumeOff: "\ue04f"
    readonly property string volumeDown: "\ue04d"
    readonly property string volumeUp: "\ue050"
    readonly property string fullscreen: "\ue5d0"
    readonly property string fullscreenExit: "\ue5d1"
    readonly property string skipNext: "\ue044"
    readonly property string close: "\ue5cd"
    readonly property string check: "\ue5ca"
    readonly property string brokenImage: "\ue3ad"
}
