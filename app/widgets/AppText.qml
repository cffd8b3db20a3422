import QtQuick
import Tavelo

// Text as every screen shows it: plain text, so that markup in a server's or
// the catalogue's text is shown as written, never rendered (nor its pictures
// fetched). Only the app's own rich texts set another format. A glyph of the
// icon font is a picture, not text: screen readers do not see it.
Text {
    textFormat: Text.PlainText
    Accessible.ignored: font.family === AppTheme.iconFont
}
