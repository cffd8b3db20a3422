import QtQuick
import Tavelo

// A test page: the player view with the desktop controls over a given video.
Rectangle {
    id: page
    required property AbstractVideoController video
    color: "black"

    PlayerView {
        anchors.fill: parent
        focus: true
        videoController: page.video
    }
}
