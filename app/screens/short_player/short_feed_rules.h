#pragma once

#include <QList>
#include <QObject>
#include <QSizeF>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The short player's fixed rules: how a video covers its page, the zoom snap,
// the sideways swipe, the volume text and the episode sheet's scroll (the
// speeds and the time text are the players' own, in playback_rules.h).
namespace ShortFeed {

constexpr int kOverlayMs = 5000;         // the overlay hides after this long without interaction
constexpr int kPageAnimationMs = 320;    // a key or wheel step to the next title
constexpr int kManifestWaitMs = 4000;    // the first title waits at most this long for the ad rules
constexpr double kSwipeVelocity = 300.0; // points per second for an episode step
constexpr double kZoomSnap = 1.05;       // below this a zoom settles back to 1
constexpr double kZoomRedraw = 0.01;     // a zoom change smaller than this is not redrawn
constexpr double kMinZoom = 1.0;         // the pinch and Ctrl+wheel zoom bounds
constexpr double kMaxZoom = 4.0;
constexpr double kMinCover = 1.0;
constexpr double kMaxCover = 4.0;
constexpr int kSheetColumns = 5;
constexpr int kNearEnd = 3;              // more titles are asked for this many from the end

// The factor that enlarges a w × h video, drawn centred at its own aspect ratio,
// until it covers a W × H box (1…4); 1 while the size is unknown.
double coverScale(double w, double h, double W, double H);
// The video's drawn rectangle inside the box (it may extend past the box).
QSizeF coverSize(double w, double h, double W, double H);

// A zoom at the end of an interaction: below the snap it returns to 1.
double settledZoom(double scale);
// "1.8x" while zoomed beyond the snap, else "".
QString zoomLabel(double scale);

// The episode step of a sideways drag that ended at this horizontal velocity:
// +1 (towards the left, faster than the limit), −1 (towards the right), else 0.
int swipeStep(double velocity);

// Volume 0…1 as "NN%" (fraction cut off).
QString percentLabel(double fraction);

// Where the episode sheet scrolls to show the current episode at shown
// position `p` of `shown` cells: −1 when it does not scroll.
double sheetScrollOffset(int p, int shown, double maxExtent);

} // namespace ShortFeed

// The rules the short player's QML needs, named (QML singleton).
class ShortPlayerRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int pageAnimationMs MEMBER _pageAnimationMs CONSTANT)
    Q_PROPERTY(double zoomSnap MEMBER _zoomSnap CONSTANT)
    Q_PROPERTY(double minZoom MEMBER _minZoom CONSTANT)
    Q_PROPERTY(double maxZoom MEMBER _maxZoom CONSTANT)

public:
    using QObject::QObject;

private:
    int _pageAnimationMs = ShortFeed::kPageAnimationMs;
    double _zoomSnap = ShortFeed::kZoomSnap;
    double _minZoom = ShortFeed::kMinZoom;
    double _maxZoom = ShortFeed::kMaxZoom;
};
