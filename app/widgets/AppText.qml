import QtQuick

// Text as every screen shows it: plain text, so that markup in a server's or
// the catalogue's text is shown as written, never rendered (nor its pictures
// fetched). Only the app's own rich texts set another format.
Text {
    textFormat: Text.PlainText
}
