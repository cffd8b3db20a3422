/*
 * Requests catalogue data and shapes the answers into rows, pages and plain lists. For title
 * lists, filters or a search text become a list query, the client returns a JSON body, and the
 * items are read from its "data" object, with the paging fields when the caller needs them. Home
 * rows use the titles that came with them or fetch their own. Other methods pass a call on or pick
 * a part of its result. Strings are taken by value because a coroutine's parameters must outlive
 * its suspensions.
 */
#include "data/repository/video_repository.h"

#include "data/api/site_api_service.h"
#include "data/dto/home_taxonomy_row_basic.h"
#include "data/dto/record_reading.h"

#include <algorithm>

namespace {

constexpr int kPageSize = 30;
constexpr int kFeaturedCount = 8;
constexpr int kLatestCount = 24;
constexpr int kDefaultRowLimit = 12;
constexpr int kMaxRowLimit = 30;
// Upper bound for both the page count and the page size read from an answer.
constexpr qint64 kMaxPages = 999'999;

// Cuts a list down to `count`; a shorter one is returned unchanged. Taking it by value lets a
// caller move its list in.
QList<VideoItem> firstItems(QList<VideoItem> items, qint64 count)
{
    if (items.size() > count)
        items.resize(qsizetype(count));
    return items;
}

} // namespace

VideoRepository::VideoRepository(SiteApiService &api)
    : _api(api)
{
}

VideoRepository::VideoRepository()
    : _api(SiteApiService::instance())
{
}

// Turns blank text into an absent change, so that copyWith keeps the base filter instead of
// overwriting it with an empty string: " 2024 " gives "2024", while "  " gives nothing.
std::optional<QString> VideoRepository::_nonBlank(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    QString trimmed = text->trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

VideoPage VideoRepository::_toVideoPage(const JsonBody &body, int requestedPage)
{
    const JsonValue data = body.root().object("data");
    VideoPage page;
    page.items = records::readList<VideoItem>(data, "items");
    // An answer without a page number is taken to be for the page that was asked for.
    const qint64 current = data.integer("page", requestedPage);
    const qint64 totalPages = std::clamp<qint64>(data.integer("total_pages", 1), 1, kMaxPages);
    // The lower bound of 1 matters for the length test below: with a limit of 0, an empty page
    // would satisfy `size >= limit` and report a further page.
    const qint64 limit = std::clamp<qint64>(data.integer("limit", kPageSize), 1, kMaxPages);
    // The first rule that applies wins. A false flag does not end the list, since page 2 of 5
    // still has more. A total above 1 is trusted as a count, so page 5 of 5 is the last even when
    // full. A total of 1 may be just the default, so the page's length decides: with a limit of
    // 30, 30 items mean more and 29 mean the end.
    if (data.flag("has_more"))
        page.hasMore = true;
    else if (current < totalPages)
        page.hasMore = true;
    else if (totalPages > 1)
        page.hasMore = false;
    else
        page.hasMore = page.items.size() >= limit;
    return page;
}

QList<VideoItem> VideoRepository::_parseVideoItems(const JsonBody &body)
{
    return records::readList<VideoItem>(body.root().object("data"), "items");
}

QCoro::Task<QList<VideoItem>> VideoRepository::_queryVideosByTaxonomy(QString type, QString value, int limit)
{
    const VideoFilterParams filters = VideoFilterParams::from(type, value);
    // The one caller has already clamped its limit to this range, so the size asked for equals it.
    // The cut below still holds if the answer brings more items.
    const int size = std::clamp(limit, 1, kMaxRowLimit);
    const JsonBody body = co_await _api.getVideosRaw(size, filters.toQuery(1, QStringLiteral("0")));
    co_return firstItems(_parseVideoItems(body), limit);
}

QCoro::Task<QList<HomeRow>> VideoRepository::getHomeRows()
{
    const JsonBody body = co_await _api.getHomeTaxonomyRowsRaw();
    const QString defaultLang = body.root().text("default_lang");
    const QList<HomeTaxonomyRowBasic> configured = records::readList<HomeTaxonomyRowBasic>(body.root(), "data");

    QList<HomeRow> rows;
    for (const HomeTaxonomyRowBasic &row : configured) {
        const QString title = row.sectionTitleFor(defaultLang);
        // An absent limit gives 12, 0 gives 1 and 50 gives 30. Clamping comes before the narrowing
        // to int, so a huge value cannot wrap.
        const int limit = int(std::clamp<qint64>(row.limit.value_or(kDefaultRowLimit), 1, kMaxRowLimit));
        QList<VideoItem> videos = row.videosForLang(defaultLang);
        // A request is made only for a row that brought no titles, and only when type and slug are
        // both there to build the filter. A failure here ends the whole call, and the rows already
        // built are lost with it.
        if (videos.isEmpty() && row.taxonomyType && !row.taxonomyType->isEmpty() && row.taxonomy
            && !row.taxonomy->slug.isEmpty()) {
            // One after another, in row order.
            videos = co_await _queryVideosByTaxonomy(*row.taxonomyType, row.taxonomy->slug, limit);
        }
        // Rows still empty after the request are left out, so the result can be shorter than the
        // configured list.
        if (videos.isEmpty())
            continue;
        HomeRow homeRow;
        homeRow.title = title;
        // Titles that came with the row have not been cut to the limit yet.
        homeRow.videos = firstItems(std::move(videos), limit);
        homeRow.taxonomyType = row.taxonomyType;
        if (row.taxonomy)
            homeRow.taxonomySlug = row.taxonomy->slug;
        rows.append(std::move(homeRow));
    }
    co_return rows;
}

QCoro::Task<QList<VideoItem>> VideoRepository::getFeaturedVideos()
{
    VideoListQuery query;
    query.isFeatured = QStringLiteral("1");
    // The count is only asked for; the items of the answer are returned uncut.
    const JsonBody body = co_await _api.getVideosRaw(kFeaturedCount, query);
    co_return _parseVideoItems(body);
}

QCoro::Task<QList<VideoItem>> VideoRepository::getHotVideos()
{
    const TopViewsData top = co_await _api.getTopViews();
    // An answer without a week part gives an empty list, not an error.
    co_return top.week ? top.week->items : QList<VideoItem>();
}

QCoro::Task<QList<VideoItem>> VideoRepository::getLatestVideos()
{
    VideoListQuery query;
    query.sort = QStringLiteral("latest");
    query.includeTotal = QStringLiteral("0");
    const JsonBody body = co_await _api.getVideosRaw(kLatestCount, query);
    co_return _parseVideoItems(body);
}

QCoro::Task<VideoPage> VideoRepository::getVideosFilteredPage(std::optional<QString> hotPeriod,
                                                              std::optional<QString> sort, QString value,
                                                              QString type, int page, VideoFilterExtras extras)
{
    // The selection is the base and the other filters win over it: type "category" with value "a"
    // and an extra category "b" asks for "b". A blank extra leaves "a" in place.
    const VideoFilterParams base = VideoFilterParams::from(type, value);
    VideoFilterParams::Changes changes;
    changes.category = _nonBlank(extras.extraCategory);
    changes.country = _nonBlank(extras.extraCountry);
    changes.kind = _nonBlank(extras.extraKind);
    changes.server = _nonBlank(extras.extraServer);
    changes.releaseStatus = _nonBlank(extras.extraReleaseStatus);
    changes.inCinema = _nonBlank(extras.extraInCinema);
    changes.isFeatured = _nonBlank(extras.extraIsFeatured);
    changes.year = _nonBlank(extras.extraYear);
    changes.hotPeriod = _nonBlank(hotPeriod);
    changes.sort = _nonBlank(sort);
    const VideoFilterParams filters = base.copyWith(changes);

    // The total is requested because _toVideoPage uses the page count to decide whether more
    // follows.
    const JsonBody body = co_await _api.getVideosRaw(kPageSize, filters.toQuery(page, QStringLiteral("1")));
    co_return _toVideoPage(body, page);
}

QCoro::Task<VideoPage> VideoRepository::searchVideosPage(QString query)
{
    const QString trimmed = query.trimmed();
    // Blank text gives an empty page with no further one, and no request is sent.
    if (trimmed.isEmpty())
        co_return VideoPage{};
    VideoListQuery request;
    request.page = 1;
    request.includeTotal = QStringLiteral("1");
    request.query = trimmed;
    const JsonBody body = co_await _api.getVideosRaw(kPageSize, request);
    co_return _toVideoPage(body, 1);
}

QCoro::Task<QList<VideoItem>> VideoRepository::searchVideos(QString query)
{
    const VideoPage page = co_await searchVideosPage(std::move(query));
    co_return page.items;
}

QCoro::Task<PersonDetailPage> VideoRepository::getPersonDetailPage(QString slug, int page)
{
    const JsonBody body = co_await _api.getPersonDetailRaw(std::move(slug), page);
    const JsonValue root = body.root();
    PersonDetailPage result;
    result.person = Person::fromJson(root.object("person"));
    result.videos = records::readList<VideoItem>(root, "videos");
    result.totalPages = root.integer("total_pages", 1);
    // The page number does not enter the result; only its type is checked.
    root.expect("page", JsonValue::Type::Number);
    co_return result;
}

QCoro::Task<ScheduleData> VideoRepository::getSchedules(int weekday)
{
    co_return co_await _api.getSchedules(weekday);
}

QCoro::Task<TopViewsData> VideoRepository::getTopViews()
{
    co_return co_await _api.getTopViews();
}

QCoro::Task<QList<qint64>> VideoRepository::getYears()
{
    try {
        // The await has to stand inside the try: a failed request throws when this coroutine
        // resumes, and handing the task on unawaited would carry the exception past the catch.
        co_return co_await _api.getYears();
    } catch (...) {
        // The year filter simply offers nothing.
    }
    co_return QList<qint64>();
}

QCoro::Task<QList<Taxonomy>> VideoRepository::getTaxonomies(QString type)
{
    // `type` is copied, not moved, since it selects the group below. A type without a group still
    // costs the request and then yields an empty list.
    const TaxonomyGroups groups = co_await _api.getTaxonomies(type);
    if (type == QLatin1String("category"))
        co_return groups.category;
    if (type == QLatin1String("kind"))
        co_return groups.kind;
    if (type == QLatin1String("country"))
        co_return groups.country;
    if (type == QLatin1String("format"))
        co_return groups.format;
    if (type == QLatin1String("server"))
        co_return groups.server;
    co_return QList<Taxonomy>();
}

QCoro::Task<QList<VideoItem>> VideoRepository::getRelatedParts(QString slug)
{
    co_return co_await _api.getRelatedParts(std::move(slug));
}

QCoro::Task<QList<VideoItem>> VideoRepository::getRelatedVideos(QString slug)
{
    co_return co_await _api.getRelatedVideos(std::move(slug));
}

QCoro::Task<VideoDetailResponse> VideoRepository::getVideoDetail(QString slug)
{
    co_return co_await _api.getVideoDetail(std::move(slug));
}

QCoro::Task<RateVideoResponse> VideoRepository::rateVideo(qint64 videoId, QString action)
{
    co_return co_await _api.rateVideo(videoId, std::move(action));
}

QCoro::Task<void> VideoRepository::postView(qint64 videoId)
{
    // The task completes normally either way, so a caller cannot tell whether the view was
    // counted.
    try {
        co_await _api.postView(videoId);
    } catch (...) {
        // A lost view count is not worth a word to the user.
    }
}

QCoro::Task<SiteSettings> VideoRepository::getSettings()
{
    co_return co_await _api.getSettings();
}
