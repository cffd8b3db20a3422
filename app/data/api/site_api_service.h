#pragma once

#include "data/api/cache_options.h"
#include "data/api/json_body.h"
#include "data/api/manifest_document.h"
#include "data/api/request_url.h"
#include "data/api/response_cache.h"
#include "data/api/video_list_query.h"
#include "data/dto/rate_video_response.h"
#include "data/dto/schedule_data.h"
#include "data/dto/site_settings.h"
#include "data/dto/taxonomy_groups.h"
#include "data/dto/top_views_data.h"
#include "data/dto/video_detail_response.h"
#include "data/dto/video_item.h"
#include "data/dto/view_count_response.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>

class Clock;
class QNetworkAccessManager;
struct HttpResponse;

// The one client of the catalogue server: its endpoints, the response cache
// shared by every repository, and the desktop manifest request.
//
// Failures surface at co_await: ApiError for failed requests, JsonParseError
// and JsonTypeError for answers that do not read. Slugs travel as single
// percent-encoded path segments.
class SiteApiService
{
public:
    struct Settings
    {
        QString origin;      // scheme and host, for the POST endpoints
        QString baseUrl;     // the catalogue base address
        QString manifestUrl; // the desktop manifest
        std::chrono::milliseconds connectTimeout{15'000};
        std::chrono::milliseconds receiveTimeout{20'000};

        static Settings fromAppConfig();
    };

    SiteApiService(Settings settings, Clock &clock);
    ~SiteApiService();
    SiteApiService(const SiteApiService &) = delete;
    SiteApiService &operator=(const SiteApiService &) = delete;

    // The process-wide client on AppConfig's addresses and the system clock.
    static SiteApiService &instance();

    QCoro::Task<JsonBody> getVideosRaw(int limit, VideoListQuery query = {});
    QCoro::Task<QList<VideoItem>> getRelatedParts(QString slug);
    QCoro::Task<QList<VideoItem>> getRelatedVideos(QString slug);
    QCoro::Task<VideoDetailResponse> getVideoDetail(QString slug);
    QCoro::Task<TopViewsData> getTopViews();
    QCoro::Task<QList<qint64>> getYears();
    QCoro::Task<TaxonomyGroups> getTaxonomies(QString type);
    QCoro::Task<JsonBody> getPersonDetailRaw(QString slug, int page);
    QCoro::Task<ScheduleData> getSchedules(int weekday);
    QCoro::Task<JsonBody> getHomeTaxonomyRowsRaw();
    QCoro::Task<SiteSettings> getSettings();
    QCoro::Task<ViewCountResponse> postView(qint64 videoId);
    // An error status whose body is a JSON object is read as the answer.
    QCoro::Task<RateVideoResponse> rateVideo(qint64 videoId, QString action);
    // On a client of its own: no base address, time-outs, default headers or cache.
    QCoro::Task<ManifestDocument> getAppManifest();

    void clearCache();

    const ResponseCache &cacheStore() const { return _cacheStore; }

private:
    static SiteApiService &_internal();
    static SiteApiService *_instance;

    // A catalogue GET relative to the base address; the body must be a JSON object.
    QCoro::Task<JsonBody> _get(QString path, QueryParams params, CacheOptions options);
    QCoro::Task<JsonBody> _get(QString path, QueryParams params = {});
    QCoro::Task<HttpResponse> _post(QString path, QByteArray formBody, CacheOptions options);
    QCoro::Task<QList<VideoItem>> _getVideoItems(QString path);
    QueryParams _langParam() const { return {}; }
    CacheOptions _noCache() const;

    Settings _settings;
    std::unique_ptr<QNetworkAccessManager> _network;
    ResponseCache _cacheStore;
    const CacheOptions _cacheOptions;
};
