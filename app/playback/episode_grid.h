#pragma once

#include "data/dto/server_episode.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

// The episode cells of the players: the player's grid (two leading cells, the
// order toggle and the filter, then the visible episodes) and the short
// player's episode sheet. Episodes are given as positions in the server's list.
namespace EpisodeGrid {

constexpr int kLeadingCells = 2;
constexpr int kCellWidth = 110;
constexpr int kMinColumns = 6;
constexpr int kMaxColumns = 14;
constexpr double kCellAspect = 2.8;
constexpr int kSpacing = 6;
constexpr int kMargin = 12;
constexpr int kScrollMs = 300;

// floor((width − 24) ÷ 110), held to 6…14.
int columns(double width);

// Server positions whose name contains the filter (lower case both, blank
// filter: all), reversed when not ascending.
QList<int> visibleEpisodes(const QStringList &names, const QString &filter, bool ascending);
QList<int> visibleEpisodes(const QList<EpisodeInput> &episodes, const QString &filter, bool ascending);

// The cells of the visible episodes in shown order: {index, name, label, current},
// the label as the players' toasts name the episode.
QVariantList cells(const QList<EpisodeInput> &episodes, const QString &filter, bool ascending, int current);

// Where the grid scrolls to bring the row of the episode at visible position `p`
// to the top (held to 0…maxExtent): none (−1) when it is filtered out, in the
// first row, or the grid cannot scroll. Rows are measured by the grid's real
// row height, so long lists land on the right row.
double scrollOffset(int p, int columns, double rowHeight, double maxExtent);

} // namespace EpisodeGrid
