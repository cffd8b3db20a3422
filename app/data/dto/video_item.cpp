#include "data/dto/video_item.h"

#include "core/json_dom.h"
#include "data/dto/media_url.h"
#include "data/dto/record_reading.h"

namespace {

enum Key {
    Id, Title, OriginalName, Slug, Description, Thumb, Poster, Year, Views, CurrentEpisode, EpisodeCount,
    AvgDuration, ReleaseStatus, FeaturedSliderBg, Kind, Categories, Formats, TmdbVoteAverage,
    // Read, not kept.
    Likes, Dislikes, InCinema, IsFeatured, FeaturedSliderCharacter, Countries, ImdbVoteAverage,
};
constexpr records::KeyTable kKeys(std::array<std::string_view, 25>{
    "id", "title", "original_name", "slug", "description", "thumb", "poster", "year", "views", "current_episode",
    "episode_count", "avg_duration", "release_status", "featured_slider_bg", "kind", "categories", "formats",
    "tmdb_vote_average", "likes", "dislikes", "in_cinema", "is_featured", "featured_slider_character", "countries",
    "imdb_vote_average",
});

} // namespace

// Lists are long and this is the hottest reader: one pass over the members of
// the parsed document itself instead of a lookup per key.
VideoItem VideoItem::fromJson(const JsonValue &json)
{
    VideoItem item;
    if (!json.isObject())
        return item;
    using jsondom::integer, jsondom::optInteger, jsondom::optText, jsondom::text, jsondom::expectType;
    const simdjson::dom::object object = JsonAccess::element(json).get_object().value_unsafe();
    for (const simdjson::dom::key_value_pair field : object) {
        const std::string_view key = field.key;
        const simdjson::dom::element value = field.value;
        switch (records::keyIndex(key, kKeys)) {
        case Id: item.id = integer(value, key); break;
        case Title: item.title = text(value, key); break;
        case OriginalName: item.originalName = text(value, key); break;
        case Slug: item.slug = text(value, key); break;
        case Description: item.description = optText(value, key); break;
        case Thumb: item.thumb = text(value, key); break;
        case Poster: item.poster = text(value, key); break;
        case Year: item.year = integer(value, key); break;
        case Views: item.views = integer(value, key); break;
        case CurrentEpisode: item.currentEpisode = optInteger(value, key); break;
        case EpisodeCount: item.episodeCount = optInteger(value, key); break;
        case AvgDuration: item.avgDuration = optInteger(value, key); break;
        case ReleaseStatus:
            if (const std::optional<std::string_view> raw = jsondom::optString(value, key))
                item.releaseStatus = records::sharedText(*raw);
            break;
        case FeaturedSliderBg: item.featuredSliderBg = optText(value, key); break;
        case Kind:
            expectType(value, key, JsonValue::Type::Object);
            if (value.type() == simdjson::dom::element_type::OBJECT)
                item.kind = Taxonomy::fromJson(JsonAccess::make(value));
            break;
        case Categories: item.categories = Taxonomy::listFromJson(JsonAccess::make(value)); break;
        case Formats: item.formats = Taxonomy::listFromJson(JsonAccess::make(value)); break;
        case TmdbVoteAverage: item.tmdbVoteAverage = jsondom::optReal(value, key); break;
        case Likes:
        case Dislikes:
        case ImdbVoteAverage: expectType(value, key, JsonValue::Type::Number); break;
        case FeaturedSliderCharacter: expectType(value, key, JsonValue::Type::String); break;
        case Countries: Taxonomy::checkList(JsonAccess::make(value)); break;
        case InCinema:
        case IsFeatured: // flags: anything but true reads as false, never an error
        default: break;
        }
    }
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
