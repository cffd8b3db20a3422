pragma Singleton
import QtQuick

// Glyphs of the Material Design icon font. The Debian font has only the filled
// style; where it holds an outlined twin, unselected items use that.
QtObject {
    readonly property string home: "\ue88a"
    readonly property string homeFilled: "\ue9b2"
    readonly property string leaderboard: "\uf20c"
    readonly property string star: "\ue838"
    readonly property string starBorder: "\ue83a"
    readonly property string explore: "\ue87a"
    readonly property string playCircle: "\ue1c4"
    readonly property string playCircleOutline: "\ue039"
    readonly property string event: "\ue878"
    readonly property string eventNote: "\ue616"
    readonly property string search: "\ue8b6"
    readonly property string history: "\ue889"
    readonly property string watchLater: "\ue924"
    readonly property string bookmarkBorder: "\ue867"
    readonly property string download: "\uf090"
    readonly property string downloading: "\uf001"
    readonly property string settings: "\ue8b8"
    readonly property string movie: "\ue02c"
    readonly property string brokenImage: "\ue3ad"
    readonly property string visibility: "\ue8f4"
    readonly property string arrowForward: "\ue5e1"
    readonly property string checkCircleOutline: "\ue92d"
    readonly property string errorOutline: "\ue001"
    readonly property string warningAmber: "\uf083"
    readonly property string construction: "\uea3c"
    readonly property string arrowBack: "\ue5c4"
}
