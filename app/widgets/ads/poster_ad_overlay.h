#pragma once

#include "data/dto/app_manifest.h"

#include <QCoro/QCoroTask>
#include <QUrl>

class QQuickItem;

// Opens a poster ad (PosterAdOverlay.qml) as a modal dialog over the window of
// a screen and lets the caller await its end.
class PosterAdOverlay
{
public:
    static inline const QUrl kViewUrl{QStringLiteral("qrc:/Tavelo/widgets/ads/PosterAdOverlay.qml")};

    // Shows `ad` over the window of `context` (an item of a QML screen) and
    // completes once the poster has closed: by its close button, by itself
    // after a broken image, or because the screen or its window went away.
    // Completes at once when there is no window to show it in.
    static QCoro::Task<void> show(QQuickItem *context, ManifestPosterAd ad);
};
