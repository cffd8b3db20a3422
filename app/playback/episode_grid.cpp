/*
 * Works out the episode grid as plain values: column count, which episodes pass the filter and in
 * what order, cell data, and the scroll target. Filtering yields positions in the full list, so a
 * cell keeps its server index whatever the order or filter.
 */
#include "playback/episode_grid.h"

#include "playback/download_button_state.h"

#include <QVariantMap>

#include <algorithm>
#include <cmath>

namespace EpisodeGrid {

int columns(double width)
{
    // A width of 1000 gives 976 / 110 = 8.87, so 8 columns; a width of 300 gives 2, raised to 6.
    return std::clamp(int(std::floor((width - 2 * kMargin) / kCellWidth)), kMinColumns, kMaxColumns);
}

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

QList<int> visibleEpisodes(const QList<EpisodeInput> &episodes, const QString &filter, bool ascending)
{
    QStringList names;
    names.reserve(episodes.size());
    for (const EpisodeInput &episode : episodes)
        names.append(episode.name);
    return visibleEpisodes(names, filter, ascending);
}

QVariantList cells(const QList<EpisodeInput> &episodes, const QString &filter, bool ascending, int current)
{
    QVariantList shown;
    for (int index : visibleEpisodes(episodes, filter, ascending)) {
        const QString &name = episodes[index].name;
        shown.append(QVariantMap{{QStringLiteral("index"), index},
                                 {QStringLiteral("name"), name},
                                 {QStringLiteral("label"), playbackEpisodeLabel(name)},
                                 {QStringLiteral("current"), index == current}});
    }
    return shown;
}

double scrollOffset(int p, int columns, double rowHeight, double maxExtent)
{
    if (p < 0 || columns <= 0 || rowHeight <= 0 || maxExtent <= 0)
        return -1;
    // The leading cells shift every episode: with 6 columns, position 10 is cell 12, in row 2, so
    // 40-high rows scroll to 80.
    const int row = (p + kLeadingCells) / columns;
    if (row <= 0)
        return -1;
    return std::clamp(row * rowHeight, 0.0, maxExtent);
}

} // namespace EpisodeGrid
