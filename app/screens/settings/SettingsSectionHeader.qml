import QtQuick
import Tavelo

// A short label over a group of settings rows, in the accent colour.
AppText {
    leftPadding: 4
    topPadding: 20
    bottomPadding: 8
    color: AppTheme.accent
    font.pixelSize: AppTheme.fontBody
    font.weight: Font.DemiBold
}
