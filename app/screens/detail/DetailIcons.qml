import QtQuick

// Glyphs of the Material Design icon font used by the detail screen.
QtObject {
    readonly property string arrowBack: "\ue5c4"
    readonly property string home: "\ue88a"
    readonly property string bookmark: "\ue866"
    readonly property string bookmarkBorder: "\ue867"
    readonly property string thumbUp: "\ue8dc"
    readonly property string thumbDown: "\ue8db"
    readonly property string info: "\ue88e"
    readonly property string person: "\ue7fd"
    readonly property string playArrow: "\ue037"
    readonly property string playCircle: "\ue038"
    readonly property string calendar: "\ue935"
    readonly property string schedule: "\ue8b5"
    readonly property string videoLibrary: "\ue04a"
    readonly property string star: "\ue838"
    readonly property string liveTv: "\ue639"
    readonly property string checkCircle: "\ue86c"
    readonly property string visibility: "\ue8f4"
    readonly property string errorOutline: "\ue001"
    readonly property string theaters: "\ue8da"
}
