#include "data/dto/video_detail.h"

#include "data/dto/record_reading.h"
#include "data/dto/schedule_item.h"

VideoDetail VideoDetail::fromJson(const JsonValue &json)
{
    VideoDetail detail;
    detail.id = json.integer("id");
    detail.title = json.text("title");
    detail.originalName = json.text("original_name");
    detail.slug = json.text("slug");
    detail.description = json.text("description");
    detail.thumb = json.text("thumb");
    detail.poster = json.text("poster");
    detail.year = json.integer("year");
    detail.views = json.integer("views");
    detail.likes = json.integer("likes");
    detail.dislikes = json.integer("dislikes");
    detail.releaseStatus = json.optText("release_status");
    detail.avgDuration = json.optInteger("avg_duration");
    detail.episodeCount = json.optInteger("episode_count");
    detail.currentEpisode = json.optInteger("current_episode");
    detail.categories = Taxonomy::listFromJson(json, "categories");
    detail.countries = Taxonomy::listFromJson(json, "countries");
    detail.notification = json.optText("notification");
    detail.tmdbVoteAverage = json.optReal("tmdb_vote_average");
    detail.imdbVoteAverage = json.optReal("imdb_vote_average");
    detail.actors = records::readList<PersonRef>(json, "actors");
    detail.directors = records::readList<PersonRef>(json, "directors");

    (void)Taxonomy::listFromJson(json, "formats");
    (void)records::readOptional<Taxonomy>(json, "kind");
    records::expectList<ScheduleItem>(json, "schedule");
    return detail;
}

std::optional<QString> VideoDetail::tmdbScoreLabel() const
{
    return records::scoreLabel(tmdbVoteAverage);
}

std::optional<QString> VideoDetail::imdbScoreLabel() const
{
    return records::scoreLabel(imdbVoteAverage);
}
