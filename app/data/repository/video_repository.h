#pragma once

#include "data/api/json_body.h"
#include "data/dto/rate_video_response.h"
#include "data/dto/schedule_data.h"
#include "data/dto/site_settings.h"
#include "data/dto/taxonomy.h"
#include "data/dto/top_views_data.h"
#include "data/dto/video_detail_response.h"
#include "data/dto/video_item.h"
#include "data/repository/home_row.h"
#include "data/repository/person_detail_page.h"
#include "data/repository/video_filter_params.h"
#include "data/repository/video_page.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

class SiteApiService;

// Filters that a list screen adds on top of its taxonomy selection; blank
// ones are ignored.
struct VideoFilterExtras
{
    std::optional<QString> extraCategory;
    std::optional<QString> extraKind;
    std::optional<QString> extraCountry;
    std::optional<QString> extraServer;
    std::optional<QString> extraYear;
    std::optional<QString> extraReleaseStatus;
    std::optional<QString> extraInCinema;
    std::optional<QString> extraIsFeatured;
};

// The catalogue as screens see it: records and pages built from the client's
// answers. Keeps no state; every screen creates its own. Failures of requests
// and of reading records reach the caller, except in getYears and postView.
class VideoRepository
{
public:
    explicit VideoRepository(SiteApiService &api);
    VideoRepository(); // on the process-wide client

    QCoro::Task<QList<HomeRow>> getHomeRows();
    QCoro::Task<QList<VideoItem>> getFeaturedVideos();
    QCoro::Task<QList<VideoItem>> getHotVideos();
    QCoro::Task<QList<VideoItem>> getLatestVideos();
    QCoro::Task<VideoPage> getVideosFilteredPage(std::optional<QString> hotPeriod, std::optional<QString> sort,
                                                 QString value, QString type, int page, VideoFilterExtras extras = {});
    QCoro::Task<VideoPage> searchVideosPage(QString query);
    QCoro::Task<QList<VideoItem>> searchVideos(QString query);
    QCoro::Task<PersonDetailPage> getPersonDetailPage(QString slug, int page);
    QCoro::Task<ScheduleData> getSchedules(int weekday);
    QCoro::Task<TopViewsData> getTopViews();
    QCoro::Task<QList<qint64>> getYears(); // empty on any failure
    QCoro::Task<QList<Taxonomy>> getTaxonomies(QString type);
    QCoro::Task<QList<VideoItem>> getRelatedParts(QString slug);
    QCoro::Task<QList<VideoItem>> getRelatedVideos(QString slug);
    QCoro::Task<VideoDetailResponse> getVideoDetail(QString slug);
    QCoro::Task<RateVideoResponse> rateVideo(qint64 videoId, QString action);
    QCoro::Task<void> postView(qint64 videoId); // failures are swallowed
    QCoro::Task<SiteSettings> getSettings();

    // The paging rule on one answer of the title list (the fuzz harness reads answers through it).
    static VideoPage toVideoPage(const JsonBody &body, int requestedPage) { return _toVideoPage(body, requestedPage); }

private:
    static VideoPage _toVideoPage(const JsonBody &body, int requestedPage);
    static QList<VideoItem> _parseVideoItems(const JsonBody &body);
    QCoro::Task<QList<VideoItem>> _queryVideosByTaxonomy(QString type, QString value, int limit);
    static std::optional<QString> _nonBlank(const std::optional<QString> &text);

    SiteApiService &_api;
};
