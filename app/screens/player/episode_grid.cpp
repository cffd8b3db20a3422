/*
 * Works out the episode grid: how many columns fit a width, which episodes pass the filter and in
 * what order, and how far to scroll to reach one.
 */
#include "episode_grid.h"

#include <algorithm>
#include <cmath>

namespace EpisodeGrid {

int columns(double width)
{
    return std::clamp(int(std::floor((width - 2 * kMargin) / kCellWidth)), kMinColumns, kMaxColumns);
}

// Returns positions in names, not the names themselves, so a caller can still find an episode
// after filtering and reversing. The match ignores case and may fall anywhere in the name: "12"
// also finds "112".
QList<int> visibleEpisodes(const QStringList &names, const QString &filter, bool ascending)
{
    const QString needle = filter.trimmed().toLower();
    QList<int> visible;
    for (int i = 0; i < names.size(); ++i)
        if (needle.isEmpty() || names[i].toLower().contains(needle))
            visible.append(i);
    if (!ascending)
        std::reverse(visible.begin(), visible.end());
    return visible;
}

// Here p is a place in the visible list. The result -1 means no scrolling: the episode is filtered
// out, the sizes are not usable yet, or it sits in the first row.
double scrollOffset(int p, int columns, double rowHeight, double maxExtent)
{
    if (p < 0 || columns <= 0 || rowHeight <= 0 || maxExtent <= 0)
        return -1;
    const int row = (p + kLeadingCells) / columns;
    if (row <= 0)
        return -1;
    return std::clamp(row * rowHeight, 0.0, maxExtent);
}

} // namespace EpisodeGrid
