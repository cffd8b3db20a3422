/*
 * Converts catalogue items and home rows into the value objects that the home screen's views read.
 * The single-item builders settle missing data with fallbacks, and the listFrom() helpers wrap
 * their results in QVariant for QML, keeping the input order.
 */
#include "screens/home/home_cards.h"

#include "data/dto/video_item.h"
#include "data/repository/home_row.h"

FeaturedSlide FeaturedSlide::fromVideoItem(const VideoItem &item)
{
    FeaturedSlide slide;
    slide.slug = item.slug;
    slide.title = item.title;
    slide.originalName = item.originalName;
    slide.description = item.description.value_or(QString()).trimmed();
    slide.posterImageUrl = item.posterImageUrl();
    slide.wideBackgroundUrl = item.thumbImageUrl();
    // Without a thumbnail the wide layout falls back to the hero image, the same one the narrow
    // layout takes.
    if (slide.wideBackgroundUrl.isEmpty())
        slide.wideBackgroundUrl = item.heroImageUrl();
    slide.narrowBackgroundUrl = item.heroImageUrl();
    slide.metaLabels = metaLabelsFor(item);
    return slide;
}

QStringList FeaturedSlide::metaLabelsFor(const VideoItem &item)
{
    // The order is a priority, since the cut at the end drops labels from the back: the kind goes
    // first, the year last. Absent values take no slot.
    QStringList labels;
    if (item.year > 0)
        labels << QString::number(item.year);
    if (auto score = item.tmdbScoreLabel())
        labels << QStringLiteral("TMDB ") + *score;
    if (auto badge = item.episodeBadge())
        labels << *badge;
    if (const QString kind = item.kindLabel(); !kind.isEmpty())
        labels << kind;
    return labels.mid(0, kMaxMetaLabels);
}

QVariantList FeaturedSlide::listFrom(const QList<VideoItem> &items)
{
    QVariantList list;
    list.reserve(items.size());
    for (const VideoItem &item : items)
        list.append(QVariant::fromValue(fromVideoItem(item)));
    return list;
}

RankedCard RankedCard::fromVideoItem(const VideoItem &item, int rank)
{
    RankedCard ranked;
    ranked.card = VideoCardData::fromVideoItem(item);
    ranked.rank = rank;
    bool subtitled = false;
    bool voiced = false;
    for (const Taxonomy &format : item.formats) {
        if (format.slug.contains(QLatin1String("vietsub")) || format.slug.contains(QLatin1String("phu-de")))
            subtitled = true;
        if (format.slug.contains(QLatin1String("thuyet-minh")) || format.slug.contains(QLatin1String("long-tieng")))
            voiced = true;
    }
    const QString episode = item.currentEpisode ? QString::number(*item.currentEpisode) : QStringLiteral("Full");
    // A title whose formats name neither kind counts as subtitled. With episode 12, "vietsub"
    // alone gives "PD. 12", "thuyet-minh" alone gives "TM. 12", both give both tags, and neither
    // gives "PD. 12".
    if (subtitled || !voiced)
        ranked.subtitleTag = QStringLiteral("PD. ") + episode;
    if (voiced)
        ranked.voiceTag = QStringLiteral("TM. ") + episode;
    return ranked;
}

QVariantList RankedCard::listFrom(const QList<VideoItem> &items)
{
    QVariantList list;
    list.reserve(items.size());
    // Ranks count from 1, so the item at index 0 gets rank 1.
    for (int i = 0; i < items.size(); ++i)
        list.append(QVariant::fromValue(fromVideoItem(items[i], i + 1)));
    return list;
}

HomeRowView HomeRowView::fromHomeRow(const HomeRow &row, int position)
{
    HomeRowView view;
    view.title = row.title;
    const QString slug = row.taxonomySlug.value_or(QString());
    // A row without a slug is keyed by its place: position 3 gives "row3", and the key changes
    // when the row moves.
    view.key = slug.isEmpty() ? QStringLiteral("row") + QString::number(position) : slug;
    // A row with neither taxonomy field set ends up with the filter sort = latest.
    view.filterType = row.taxonomyType.value_or(QStringLiteral("sort"));
    view.filterValue = row.taxonomySlug.value_or(QStringLiteral("latest"));
    view.videos = VideoCardData::listFrom(row.videos);
    return view;
}

QVariantList HomeRowView::listFrom(const QList<HomeRow> &rows)
{
    QVariantList list;
    list.reserve(rows.size());
    for (int i = 0; i < rows.size(); ++i)
        list.append(QVariant::fromValue(fromHomeRow(rows[i], i)));
    return list;
}
