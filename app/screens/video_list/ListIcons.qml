import QtQuick

// Glyphs of the Material Design icon font used by the video list and explore screens.
QtObject {
    readonly property string arrowBack: "\ue5c4"
    readonly property string newBadge: "\ue05e"      // fiber_new
    readonly property string starBorder: "\ue83a"
    readonly property string star: "\ue838"
    readonly property string fire: "\ue80e"          // whatshot
    readonly property string hot: "\ue3e7"           // flash_on
    readonly property string fireOutline: "\ue80e"
    readonly property string trendingUp: "\ue8e5"
    readonly property string calendar: "\ue935"      // calendar_today
    readonly property string thumbUp: "\ue8dc"
    readonly property string liveTv: "\ue639"
    readonly property string checkCircle: "\ue86c"
    readonly property string upcoming: "\ue8b5"      // schedule
    readonly property string film: "\ue02c"          // movie
    readonly property string tune: "\ue429"
    readonly property string collapse: "\ue5d6"      // unfold_less
    readonly property string grid: "\ue8f0"          // view_module
    readonly property string cards: "\ue8e9"         // view_agenda
    readonly property string clear: "\ue14c"
    readonly property string chevronRight: "\ue5cc"
    readonly property string chevronLeft: "\ue5cb"
    readonly property string visibility: "\ue8f4"
    readonly property string refresh: "\ue5d5"

    // The icon of a filter chip by the name its model gives.
    function chip(name) {
        switch (name) {
        case "new": return newBadge
        case "trending": return trendingUp
        case "calendar": return calendar
        case "thumbUp": return thumbUp
        case "fire": return fire
        case "fireOutline": return fireOutline
        case "hot": return hot
        case "live": return liveTv
        case "check": return checkCircle
        case "upcoming": return upcoming
        case "star": return starBorder
        case "film": return film
        default: return ""
        }
    }
}
