import QtQuick
import Tavelo

// A picture given by its plain address. Network (http/https) pictures load
// through the network picture provider: fetched and decoded once per size,
// always matched to the request that fetched them, and dropped when the
// settings clear the caches. Other addresses (qrc, files) load as usual.
Image {
    property url url
    source: NetworkImages.address(url)
    asynchronous: true
    // The provider keeps the decoded pictures; the toolkit's own cache would
    // keep a second copy that cannot be cleared.
    cache: false
    // Pictures are decoration: what they show is named by the item that holds them.
    Accessible.ignored: true
}
