#include "data/dto/video_item.h"

#include "data/dto/media_url.h"
#include "data/dto/record_reading.h"

VideoItem VideoItem::fromJson(const JsonValue &json)
{
    VideoItem item;
    item.id = json.integer("id");
    item.title = json.text("title");
    item.originalName = json.text("original_name");
    item.slug = json.text("slug");
    item.description = json.optText("description");
    item.thumb = json.text("thumb");
    item.poster = json.text("poster");
    item.year = json.integer("year");
    item.views = json.integer("views");
    item.currentEpisode = json.optInteger("current_episode");
    item.episodeCount = json.optInteger("episode_count");
    item.avgDuration = json.optInteger("avg_duration");
    item.releaseStatus = json.optText("release_status");
    item.featuredSliderBg = json.optText("featured_slider_bg");
    item.kind = records::readOptional<Taxonomy>(json, "kind");
    item.categories = Taxonomy::listFromJson(json, "categories");
    item.formats = Taxonomy::listFromJson(json, "formats");
    item.tmdbVoteAverage = json.optReal("tmdb_vote_average");

    json.expect("likes", JsonValue::Type::Number);
    json.expect("dislikes", JsonValue::Type::Number);
    json.expect("in_cinema", JsonValue::Type::Bool);
    json.expect("is_featured", JsonValue::Type::Bool);
    json.expect("featured_slider_character", JsonValue::Type::String);
    (void)Taxonomy::listFromJson(json, "countries");
    json.expect("imdb_vote_average", JsonValue::Type::Number);
    return item;
}

QString VideoItem::posterImageUrl() const
{
    return resolveMediaUrl(!poster.isEmpty() ? poster : thumb);
}

QString VideoItem::thumbImageUrl() const
{
    if (!thumb.isEmpty())
        return resolveMediaUrl(thumb);
    return resolveMediaUrl(poster);
}

QString VideoItem::heroImageUrl() const
{
    if (featuredSliderBg && !featuredSliderBg->isEmpty())
        return resolveMediaUrl(*featuredSliderBg);
    return posterImageUrl();
}

std::optional<QString> VideoItem::episodeBadge() const
{
    if (!currentEpisode || *currentEpisode < 1)
        return std::nullopt;
    if (!episodeCount || *episodeCount < 1)
        return QStringLiteral("T%1").arg(*currentEpisode);
    return QStringLiteral("T%1/%2").arg(*currentEpisode).arg(*episodeCount);
}

std::optional<QString> VideoItem::durationLabel() const
{
    if (avgDuration && *avgDuration > 0) {
        const qint64 minutes = *avgDuration;
        if (minutes < 60)
            return QStringLiteral("%1 phút").arg(minutes);
        const qint64 hours = minutes / 60;
        const qint64 rest = minutes % 60;
        if (rest == 0)
            return QStringLiteral("%1h").arg(hours);
        return QStringLiteral("%1h %2p").arg(hours).arg(rest);
    }
    if (episodeCount && *episodeCount > 0)
        return QStringLiteral("%1 tập").arg(*episodeCount);
    if (auto badge = episodeBadge())
        return badge;
    if (!releaseStatus || releaseStatus->isEmpty())
        return std::nullopt;
    const QString status = releaseStatus->trimmed().toLower();
    if (status == QLatin1String("releasing"))
        return QStringLiteral("Đang phát hành");
    if (status == QLatin1String("completed"))
        return QStringLiteral("Hoàn thành");
    return *releaseStatus;
}

QString VideoItem::kindLabel() const
{
    if (!kind)
        return QString();
    if (kind->displayName && !kind->displayName->isEmpty())
        return *kind->displayName;
    return kind->name;
}

QString VideoItem::categoryLabels() const
{
    QStringList labels;
    for (const Taxonomy &category : categories) {
        const QString label = category.label();
        if (label.isEmpty() || labels.contains(label))
            continue;
        labels.append(label);
        if (labels.size() == 3)
            break;
    }
    return labels.join(QStringLiteral(", "));
}

std::optional<QString> VideoItem::tmdbScoreLabel() const
{
    return records::scoreLabel(tmdbVoteAverage);
}
