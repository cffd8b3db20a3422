pragma Singleton
import QtQuick

// The one table of glyphs of the Material Design icon font, for every screen.
// The Debian font has only the filled style; where it holds an outlined twin,
// unselected items use that.
QtObject {
    // Navigation and actions
    readonly property string arrowBack: "\ue5c4"
    readonly property string arrowForward: "\ue5e1"
    readonly property string arrowDownward: "\ue5db"
    readonly property string arrowUpward: "\ue5d8"
    readonly property string chevronLeft: "\ue5cb"
    readonly property string chevronRight: "\ue5cc"
    readonly property string collapse: "\ue5d6"          // unfold_less
    readonly property string close: "\ue5cd"
    readonly property string clear: "\ue14c"
    readonly property string check: "\ue5ca"
    readonly property string done: "\ue876"
    readonly property string refresh: "\ue5d5"
    readonly property string search: "\ue8b6"
    readonly property string searchOff: "\uea76"
    readonly property string tune: "\ue429"
    readonly property string openInNew: "\ue89e"
    readonly property string exitToApp: "\ue879"
    readonly property string trash: "\ue872"             // delete
    readonly property string deleteSweep: "\ue16c"
    readonly property string settings: "\ue8b8"
    readonly property string toggleOn: "\ue9f6"
    readonly property string toggleOff: "\ue9f5"

    // Places (tabs)
    readonly property string home: "\ue88a"
    readonly property string homeFilled: "\ue9b2"
    readonly property string leaderboard: "\uf20c"
    readonly property string explore: "\ue87a"
    readonly property string event: "\ue878"
    readonly property string eventNote: "\ue616"
    readonly property string eventBusy: "\ue614"
    readonly property string history: "\ue889"
    readonly property string watchLater: "\ue924"
    readonly property string bookmark: "\ue866"
    readonly property string bookmarkBorder: "\ue867"

    // Playback
    readonly property string playArrow: "\ue037"
    readonly property string playCircle: "\ue1c4"
    readonly property string playCircleFilled: "\ue038"
    readonly property string playCircleOutline: "\ue039"
    readonly property string pause: "\ue034"
    readonly property string pauseCircleOutline: "\ue036"
    readonly property string skipNext: "\ue044"
    readonly property string skipPrevious: "\ue045"
    readonly property string volumeOff: "\ue04f"
    readonly property string volumeDown: "\ue04d"
    readonly property string volumeUp: "\ue050"
    readonly property string fullscreen: "\ue5d0"
    readonly property string fullscreenExit: "\ue5d1"
    readonly property string audioTrack: "\ue3a1"
    readonly property string subtitles: "\ue048"
    readonly property string list: "\ue896"             // format_list_bulleted

    // Downloads and storage
    readonly property string download: "\uf090"
    readonly property string downloading: "\uf001"
    readonly property string fileDownload: "\ue2c4"
    readonly property string cloudDownload: "\ue2c0"
    readonly property string cloudOff: "\ue2c1"
    readonly property string storage: "\ue1db"
    readonly property string systemUpdate: "\ue923"
    readonly property string dns: "\ue875"

    // Titles and facts
    readonly property string movie: "\ue02c"
    readonly property string theaters: "\ue8da"
    readonly property string videoLibrary: "\ue04a"
    readonly property string liveTv: "\ue639"
    readonly property string image: "\ue3f4"
    readonly property string brokenImage: "\ue3ad"
    readonly property string visibility: "\ue8f4"
    readonly property string star: "\ue838"
    readonly property string starBorder: "\ue83a"
    readonly property string thumbUp: "\ue8dc"
    readonly property string thumbDown: "\ue8db"
    readonly property string calendar: "\ue935"          // calendar_today
    readonly property string schedule: "\ue8b5"
    readonly property string cake: "\ue7e9"
    readonly property string globe: "\ue80b"             // public
    readonly property string person: "\ue7fd"
    readonly property string newBadge: "\ue05e"          // fiber_new
    readonly property string whatshot: "\ue80e"
    readonly property string flashOn: "\ue3e7"
    readonly property string trendingUp: "\ue8e5"
    readonly property string grid: "\ue8f0"              // view_module
    readonly property string cards: "\ue8e9"             // view_agenda
    readonly property string announcement: "\ue85a"

    // States
    readonly property string info: "\ue88e"
    readonly property string checkCircle: "\ue86c"
    readonly property string checkCircleOutline: "\ue92d"
    readonly property string error: "\ue000"
    readonly property string errorOutline: "\ue001"
    readonly property string warningAmber: "\uf083"
    readonly property string construction: "\uea3c"

    // The icon of a filter chip by the name its model gives.
    function chip(name) {
        switch (name) {
        case "new": return newBadge
        case "trending": return trendingUp
        case "calendar": return calendar
        case "thumbUp": return thumbUp
        case "fire": return whatshot
        case "fireOutline": return whatshot
        case "hot": return flashOn
        case "live": return liveTv
        case "check": return checkCircle
        case "upcoming": return schedule
        case "star": return starBorder
        case "film": return movie
        default: return ""
        }
    }

    // What an action glyph does, in words: the screen reader's name of an icon-only
    // button that has no tooltip. The shell's own labels where it has one.
    function spokenName(glyph) {
        switch (glyph) {
        case arrowBack: return "Quay lại"
        case chevronLeft: return "Trước"
        case chevronRight: return "Tiếp"
        case close: return "Đóng"
        case clear: return "Xóa nội dung"
        case refresh: return "Tải lại"
        case search: return "Tìm kiếm"
        case tune: return "Bộ lọc"
        case trash: return "Xóa"
        case settings: return "Cài đặt"
        case home: case homeFilled: return "Trang chủ"
        case history: return "Lịch sử"
        case bookmark: case bookmarkBorder: case watchLater: return "Xem sau"
        case download: case downloading: return "Tải xuống"
        case playArrow: case playCircle: case playCircleFilled: case playCircleOutline: return "Phát"
        case pause: return "Tạm dừng"
        case openInNew: return "Mở"
        case volumeOff: return "Bật tiếng"
        case volumeDown: case volumeUp: return "Tắt tiếng"
        case fullscreen: return "Toàn màn hình"
        case fullscreenExit: return "Thoát toàn màn hình"
        case skipPrevious: return "Tập trước"
        case skipNext: return "Tập sau"
        case audioTrack: return "Âm thanh"
        case subtitles: return "Phụ đề"
        case list: return "Chọn tập"
        case info: return "Chi tiết"
        default: return ""
        }
    }
}
