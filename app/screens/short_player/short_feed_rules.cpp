/*
 * Works out the short player's sizes, texts and steps from the arguments and fixed limits alone,
 * with no state kept between calls. Input that cannot be used gives a neutral answer, such as 1,
 * an empty text or −1, rather than an error. coverSize takes its factor from coverScale, so the
 * two agree.
 */
#include "short_feed_rules.h"

#include <algorithm>
#include <cmath>

namespace ShortFeed {

double coverScale(double w, double h, double W, double H)
{
    if (w <= 0 || h <= 0 || W <= 0 || H <= 0)
        return 1.0;
    const double a = w / h;
    // A 1920 × 1080 video in a 1080 × 1920 box is fitted 607.5 high, so it needs 1920 / 607.5,
    // about 3.16.
    const double scale = a > W / H ? H / (W / a) : W / (H * a);
    return std::clamp(scale, kMinCover, kMaxCover);
}

QSizeF coverSize(double w, double h, double W, double H)
{
    if (w <= 0 || h <= 0 || W <= 0 || H <= 0)
        return QSizeF(W, H); // unknown size: stretched to the box
    const double a = w / h;
    // Fitted inside the box at its own ratio, then enlarged.
    const double fitW = std::min(W, H * a);
    const double fitH = fitW / a;
    const double scale = coverScale(w, h, W, H);
    return QSizeF(fitW * scale, fitH * scale);
}

double settledZoom(double scale)
{
    return scale < kZoomSnap ? 1.0 : scale;
}

QString zoomLabel(double scale)
{
    if (scale <= kZoomSnap)
        return QString();
    return QString::number(scale, 'f', 1) + QLatin1Char('x');
}

int swipeStep(double velocity)
{
    if (velocity < -kSwipeVelocity)
        return 1;
    if (velocity > kSwipeVelocity)
        return -1;
    return 0;
}

QString percentLabel(double fraction)
{
    // The tiny addition keeps 0.29 * 100, stored just below 29, from being cut to 28%.
    return QString::number(int(std::floor(std::clamp(fraction, 0.0, 1.0) * 100.0 + 1e-9))) + QLatin1Char('%');
}

double sheetScrollOffset(int p, int shown, double maxExtent)
{
    if (p < 0 || maxExtent <= 0)
        return -1;
    // With 20 cells, p = 12 gives row 2 of 4, half of maxExtent; the last cell gives the full
    // extent.
    const int row = (p + 2) / kSheetColumns;
    const int rows = (shown + 1) / kSheetColumns;
    if (row <= 0 || rows <= 0)
        return -1;
    return std::clamp(row * (maxExtent / rows), 0.0, maxExtent);
}

} // namespace ShortFeed
