import QtQuick
import Tavelo

// A short label over a group of settings rows, in the accent colour.
AppText {
    leftPadding: AppTheme.spaceXs
    topPadding: AppTheme.space4xl
    bottomPadding: AppTheme.spaceMd
    color: AppTheme.accent
    font.pixelSize: AppTheme.fontBody
    font.weight: Font.DemiBold
}
