// Catalogue answers through every record reader, as the catalogue client and
// the video repository read them. The first byte picks the endpoint (a letter
// from 'a' keeps the seeds readable); the rest is the answer's body.

#include "fuzz_targets.h"

#include "data/api/json_body.h"
#include "data/dto/home_taxonomy_row_basic.h"
#include "data/dto/person.h"
#include "data/dto/rate_video_response.h"
#include "data/dto/record_reading.h"
#include "data/dto/schedule_data.h"
#include "data/dto/site_settings.h"
#include "data/dto/taxonomy_groups.h"
#include "data/dto/top_views_data.h"
#include "data/dto/video_detail_response.h"
#include "data/dto/video_item.h"
#include "data/dto/view_count_response.h"
#include "data/repository/video_repository.h"

#include <array>

namespace fuzz {

namespace {

using Reader = void (*)(const JsonBody &body);

// The list answers: items under data, and the paging rule on pages 1 and 2.
void videoPage(const JsonBody &body)
{
    const VideoPage first = VideoRepository::toVideoPage(body, 1);
    const VideoPage second = VideoRepository::toVideoPage(body, 2);
    require(first.items.size() == second.items.size(), "the requested page changes no item");
    for (const VideoItem &item : first.items) {
        // What the cards show of each title.
        (void)item.posterImageUrl();
        (void)item.heroImageUrl();
        (void)item.durationLabel();
        (void)item.categoryLabels();
        (void)item.tmdbScoreLabel();
    }
}

void relatedVideos(const JsonBody &body)
{
    (void)records::readList<VideoItem>(body.root().object("data"), "items");
}

void videoDetail(const JsonBody &body)
{
    (void)VideoDetailResponse::fromJson(body.root());
}

void topViews(const JsonBody &body)
{
    (void)TopViewsData::fromJson(body.root().object("data"));
}

// The year filter: numbers under data.years.
void years(const JsonBody &body)
{
    const JsonValue list = body.root().object("data").array("years");
    if (list.isAbsent())
        return;
    for (const JsonValue &year : list.elements()) {
        if (!year.isNumber())
            records::elementTypeError("years", JsonValue::Type::Number, year.type());
        (void)year.toInteger();
    }
}

void taxonomies(const JsonBody &body)
{
    (void)TaxonomyGroups::fromJson(body.root().object("data"));
}

// A person page: the person, one page of titles and the page count.
void personPage(const JsonBody &body)
{
    const JsonValue root = body.root();
    (void)Person::fromJson(root.object("person"));
    (void)records::readList<VideoItem>(root, "videos");
    (void)root.integer("total_pages", 1);
    root.expect("page", JsonValue::Type::Number);
}

void schedules(const JsonBody &body)
{
    (void)ScheduleData::fromJson(body.root().object("data"));
}

void homeRows(const JsonBody &body)
{
    (void)records::readList<HomeTaxonomyRowBasic>(body.root(), "data");
}

void settings(const JsonBody &body)
{
    (void)SiteSettings::fromJson(body.root().object("data"));
}

void viewCount(const JsonBody &body)
{
    (void)ViewCountResponse::fromJson(body.root());
}

void rating(const JsonBody &body)
{
    (void)RateVideoResponse::fromJson(body.root());
}

constexpr std::array<Reader, 12> kReaders{
    &videoPage,  &relatedVideos, &videoDetail, &topViews, &years,    &taxonomies,
    &personPage, &schedules,     &homeRows,    &settings, &viewCount, &rating,
};

} // namespace

void records(QByteArrayView input)
{
    if (input.isEmpty())
        return;
    const Reader read = kReaders[std::size_t(quint8(input[0] - 'a')) % kReaders.size()];
    readOrRefuse([&] { read(JsonBody::parse(input.sliced(1))); });
}

} // namespace fuzz
