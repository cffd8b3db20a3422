/*
 * Works out the grid's column count, cell aspect and card width from the widths passed in, keeping
 * no state between calls.
 */
#include "widgets/video_grid_rules.h"

#include "theme/app_theme.h"

#include <QQmlEngine>

#include <algorithm>
#include <cmath>

VideoGridRules *VideoGridRules::create(QQmlEngine *, QJSEngine *)
{
    auto *rules = new VideoGridRules;
    QQmlEngine::setObjectOwnership(rules, QQmlEngine::JavaScriptOwnership);
    return rules;
}

int VideoGridRules::columns(qreal windowWidth)
{
    // Only whole columns count: a window 1300 wide gives 1268 / 168 = 7.5, so 7.
    const qreal fit = std::floor((windowWidth - 2 * kSidePadding) / kColumnWidth);
    // Must precede the cast, since clamp lets NaN through and converting it to int is undefined.
    if (!std::isfinite(fit))
        return kMinColumns;
    return int(std::clamp<qreal>(fit, kMinColumns, kMaxColumns));
}

qreal VideoGridRules::aspect(qreal windowWidth)
{
    return windowWidth >= AppTheme::kDesktopBreakpoint ? kAspectWide : kAspectNarrow;
}

qreal VideoGridRules::cardWidth(qreal width, int columns)
{
    // Keeps the division below from dividing by zero.
    columns = std::max(1, columns);
    return std::max<qreal>(0, (width - 2 * kSidePadding - (columns - 1) * kSpacing) / columns);
}
