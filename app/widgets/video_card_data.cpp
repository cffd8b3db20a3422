/*
 * Flattens a VideoItem into the value the cards read, turning missing optional labels into empty
 * strings. listFrom() runs the same conversion on each item and wraps the result in a QVariant,
 * keeping order and count.
 */
#include "widgets/video_card_data.h"

#include "data/dto/video_item.h"

#include <limits>

VideoCardData VideoCardData::fromVideoItem(const VideoItem &item)
{
    VideoCardData card;
    card.title = item.title;
    card.originalName = item.originalName;
    card.slug = item.slug;
    // The range is tested before the cast, which could otherwise change the value: -1 and
    // 3000000000 become 0, 2024 passes.
    card.year = item.year > std::numeric_limits<int>::max() || item.year < 0 ? 0 : int(item.year);
    card.views = item.views;
    card.posterImageUrl = item.posterImageUrl();
    card.episodeBadge = item.episodeBadge().value_or(QString());
    card.tmdbScoreLabel = item.tmdbScoreLabel().value_or(QString());
    card.releaseStatus = item.releaseStatus.value_or(QString());
    card.durationLabel = item.durationLabel().value_or(QString());
    return card;
}

QVariantList VideoCardData::listFrom(const QList<VideoItem> &items)
{
    QVariantList list;
    list.reserve(items.size());
    for (const auto &item : items)
        list.append(QVariant::fromValue(fromVideoItem(item)));
    return list;
}
