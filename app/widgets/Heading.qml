import QtQuick
import Tavelo

// A title over a page or a section: white, on one line cut with an ellipsis.
// "page" titles are semi-bold and 18 px (20 on wide windows where asked),
// "section" titles bold and 17 px.
AppText {
    property string level: "section"
    color: "white"
    font.pixelSize: level === "page" ? AppTheme.fontTitle : AppTheme.fontHeading
    font.weight: level === "page" ? Font.DemiBold : Font.Bold
    elide: Text.ElideRight
    Accessible.role: Accessible.Heading
    Accessible.name: text
}
