import QtQuick
import Tavelo

// A test page: opens a poster ad overlay over a plain page.
Rectangle {
    id: page
    property string imageUrl
    color: AppTheme.pageBackground
    function openPoster() { overlay.open() }

    PosterAdOverlay {
        id: overlay
        imageUrl: page.imageUrl
    }
}
