#pragma once

#include <QList>
#include <QSizeF>
#include <QString>

// The short player's fixed rules: how a video covers its page, the zoom snap,
// the sideways swipe, the time and speed texts and the episode sheet's scroll.
namespace ShortFeed {

constexpr int kOpenLimitMs = 20000;      // an episode that takes longer to open fails
constexpr int kOverlayMs = 5000;         // the overlay hides after this long without interaction
constexpr int kPageAnimationMs = 320;    // a key or wheel step to the next title
constexpr int kManifestWaitMs = 4000;    // the first title waits at most this long for the ad rules
constexpr double kSwipeVelocity = 300.0; // points per second for an episode step
constexpr double kZoomSnap = 1.05;       // below this a zoom settles back to 1
constexpr double kZoomRedraw = 0.01;     // a zoom change smaller than this is not redrawn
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

// 0:05, 12:30, 1:02:03.
QString formatDuration(qint64 ms);

// The speed chips: 0.5x, 0.75x, 1x, 1.25x, 1.5x, 2.0x.
QList<double> speeds();
QString speedLabel(double speed);

// Volume 0…1 as "NN%" (fraction cut off).
QString percentLabel(double fraction);

// Where the episode sheet scrolls to show the current episode at shown
// position `p` of `shown` cells: −1 when it does not scroll.
double sheetScrollOffset(int p, int shown, double maxExtent);

} // namespace ShortFeed
