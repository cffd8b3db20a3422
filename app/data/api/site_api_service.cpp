/*
 * Turns endpoint calls into HTTP requests and their JSON answers into records. Catalogue reads go
 * through _get(), which looks in the response cache, then calls exchange(), and after a failed
 * request may look in the cache again before throwing; the getters supply path and parameters and
 * pick out the part of the answer they need. Posts go through _post(), which bypasses the cache
 * and leaves the status to its callers. The manifest request uses neither path. The coroutines use
 * members after suspending, so the service must outlive its calls in flight.
 */
#include "data/api/site_api_service.h"

#include "config/app_config.h"
#include "core/clock.h"
#include "data/api/api_error.h"
#include "data/api/http_exchange.h"
#include "data/dto/record_reading.h"

#include <QNetworkAccessManager>

namespace {

const QByteArray kAcceptHeader = "Accept";
const QByteArray kJsonType = "application/json";

// "GET <address>: HTTP 500", with the server's own error text when it gave one.
ApiError statusError(const QByteArray &method, const QUrl &url, const HttpResponse &response)
{
    QString message = QStringLiteral("%1 %2: HTTP %3")
                          .arg(QString::fromLatin1(method), url.toString(QUrl::RemoveQuery))
                          .arg(response.status);
    // Only a string member is quoted: a 404 with {"error":"not found"} ends in "HTTP 404 (not
    // found)".
    try {
        const JsonBody body = JsonBody::parse(response.body);
        if (const auto error = body.root()[std::string_view("error")]; error.isString())
            message += QStringLiteral(" (%1)").arg(error.toText());
    } catch (const std::exception &) {
        // Not a JSON object: the status alone says enough.
    }
    // The raw body travels along, so a catcher can still read it through body().
    return ApiError(ApiError::Kind::Status, message, response.status, response.body);
}

// page, limit, compact and include_total always; then each given filter in a fixed order.
QueryParams videoListParams(int limit, const VideoListQuery &query)
{
    // The order matters beyond the wire: the encoded address is the cache key, so equal queries
    // must produce equal parameter lists.
    QueryParams params = {
        {QStringLiteral("page"), QString::number(query.page)},
        {QStringLiteral("limit"), QString::number(limit)},
        {QStringLiteral("compact"), QStringLiteral("1")},
        {QStringLiteral("include_total"), query.includeTotal},
    };
    // Holds pointers into query, which outlives the loop, so no text is copied for filters that
    // are not set.
    const std::pair<const char *, const std::optional<QString> *> filters[] = {
        {"category", &query.category},
        {"kind", &query.kind},
        {"country", &query.country},
        {"format", &query.format},
        {"year", &query.year},
        {"tag", &query.tag},
        {"server", &query.server},
        {"sort", &query.sort},
        {"release_status", &query.releaseStatus},
        {"in_cinema", &query.inCinema},
        {"is_featured", &query.isFeatured},
        {"hot_period", &query.hotPeriod},
        {"q", &query.query},
    };
    for (const auto &[key, value] : filters) {
        // Tests presence, not content: an optional holding "" goes out as "q=" and gets a
        // different cache key than a query without q.
        if (*value)
            params.append({QString::fromLatin1(key), **value});
    }
    return params;
}

// One parameter. (Braced lists are avoided inside coroutines: g++ 12 miscompiles their arrays.)
QueryParams param(const QString &key, const QString &value)
{
    QueryParams params;
    params.append({key, value});
    return params;
}

} // namespace

SiteApiService *SiteApiService::_instance = nullptr;

// The time-outs are not set here and keep their defaults of 15 s and 20 s.
SiteApiService::Settings SiteApiService::Settings::fromAppConfig()
{
    Settings settings;
    settings.origin = AppConfig::origin();
    settings.baseUrl = AppConfig::baseUrl();
    settings.manifestUrl = AppConfig::updateManifestUrl();
    return settings;
}

// The default cache options apply to every plain _get(): ForceCache, with entries living 1800 *
// 1000 ms, or 30 minutes, after their last use.
SiteApiService::SiteApiService(Settings settings, Clock &clock)
    : _settings(std::move(settings))
    , _network(std::make_unique<QNetworkAccessManager>())
    , _cacheStore(clock)
    , _cacheOptions()
{
}

// Defined here, where QNetworkAccessManager is a complete type, because the unique_ptr member has
// to delete it.
SiteApiService::~SiteApiService() = default;

SiteApiService &SiteApiService::instance()
{
    // The first call creates the service and its QNetworkAccessManager, which belongs to the
    // calling thread; later requests must be made from that thread too.
    if (!_instance)
        _instance = &_internal();
    return *_instance;
}

SiteApiService &SiteApiService::_internal()
{
    // Lives until the process ends.
    return *new SiteApiService(Settings::fromAppConfig(), Clock::system());
}

CacheOptions SiteApiService::_noCache() const
{
    CacheOptions options = _cacheOptions;
    options.policy = CacheOptions::Policy::NoCache;
    return options;
}

void SiteApiService::clearCache()
{
    _cacheStore.clear();
}

QCoro::Task<JsonBody> SiteApiService::_get(QString path, QueryParams params)
{
    co_return co_await _get(std::move(path), std::move(params), _cacheOptions);
}

// Arguments are taken by value so that they live in the coroutine frame; references to a caller's
// temporaries could dangle after the first suspension.
QCoro::Task<JsonBody> SiteApiService::_get(QString path, QueryParams params, CacheOptions options)
{
    HttpRequest request;
    request.url = request_url::build(_settings.baseUrl + path, params);
    request.headers.emplaceBack(kAcceptHeader, kJsonType);
    // The key covers path and query, so each page or filter set is an entry of its own. The Accept
    // header is the same for all of these requests and need not be part of it.
    const QByteArray key = request.url.toEncoded();
    const bool useCache = options.policy == CacheOptions::Policy::ForceCache;

    // Bytes enter the store only after they parsed as an object, so parsing a hit again succeeds.
    // The lookup also renews the entry's lifetime.
    if (useCache) {
        if (auto hit = _cacheStore.lookup(key, options.maxStaleMs))
            co_return JsonBody::parse(*hit);
    }

    HttpResponse response;
    try {
        response = co_await exchange(*_network, request, {_settings.connectTimeout, _settings.receiveTimeout});
    } catch (const ApiError &) {
        // An identical request may have stored an answer meanwhile.
        if (useCache) {
            if (auto hit = _cacheStore.lookup(key, options.maxStaleMs))
                co_return JsonBody::parse(*hit);
        }
        // Rethrows the same ApiError, so its kind still tells a time-out from a network failure.
        throw;
    }

    if (!response.isSuccess()) {
        // With the default options a 401 or 403 goes straight to the error, while a 500 can still
        // be answered by an entry stored during the wait.
        if (useCache && !options.noFallbackStatuses.contains(response.status)) {
            if (auto hit = _cacheStore.lookup(key, options.maxStaleMs))
                co_return JsonBody::parse(*hit);
        }
        throw statusError(request.method, request.url, response);
    }

    // Parsing comes before storing: a body that is not a JSON object throws here and never reaches
    // the cache.
    JsonBody body = JsonBody::parse(response.body);
    if (useCache)
        _cacheStore.store(key, response.body, ResponseCache::entrySize(body, response.headers), options.maxStaleMs);
    // The result of store() is not needed: an answer too large to keep is still returned.
    co_return body;
}

// Hands back any HTTP status unjudged; postView() throws on an error status, while rateVideo()
// first tries to read its body.
QCoro::Task<HttpResponse> SiteApiService::_post(QString path, QByteArray formBody, CacheOptions options)
{
    // POSTs are never answered from nor kept in the store, whatever the options say.
    (void)options;
    HttpRequest request;
    request.method = "POST";
    // Paths given here start at the origin and bring their own "/api/v1" prefix, whereas _get()
    // appends its paths to baseUrl.
    request.url = QUrl(_settings.origin + path);
    request.headers.emplaceBack(kAcceptHeader, kJsonType);
    // postView() passes an empty body and so sets no Content-Type.
    if (!formBody.isEmpty())
        request.headers.emplaceBack("Content-Type", "application/x-www-form-urlencoded");
    request.body = std::move(formBody);
    co_return co_await exchange(*_network, request, {_settings.connectTimeout, _settings.receiveTimeout});
}

QCoro::Task<JsonBody> SiteApiService::getVideosRaw(int limit, VideoListQuery query)
{
    co_return co_await _get(QStringLiteral("/videos"), videoListParams(limit, query));
}

QCoro::Task<QList<VideoItem>> SiteApiService::_getVideoItems(QString path)
{
    // The local body owns the document that the values below are read from, so it has to live
    // until the list is built.
    const JsonBody body = co_await _get(std::move(path), param(QStringLiteral("limit"), QStringLiteral("12")) + _langParam());
    co_return records::readList<VideoItem>(body.root().object("data"), "items");
}

QCoro::Task<QList<VideoItem>> SiteApiService::getRelatedParts(QString slug)
{
    // An invalid slug throws before any request is sent. The slug "a/b" becomes "a%2Fb" and is not
    // encoded a second time by build().
    const QString path = QStringLiteral("/videos/") + request_url::segment(slug) + QStringLiteral("/related-parts");
    co_return co_await _getVideoItems(path);
}

QCoro::Task<QList<VideoItem>> SiteApiService::getRelatedVideos(QString slug)
{
    const QString path = QStringLiteral("/videos/") + request_url::segment(slug) + QStringLiteral("/related");
    co_return co_await _getVideoItems(path);
}

QCoro::Task<VideoDetailResponse> SiteApiService::getVideoDetail(QString slug)
{
    const QString path = QStringLiteral("/videos/") + request_url::segment(slug);
    // _langParam() is an empty list, so this address carries no query.
    const JsonBody body = co_await _get(path, _langParam());
    co_return VideoDetailResponse::fromJson(body.root());
}

QCoro::Task<TopViewsData> SiteApiService::getTopViews()
{
    const JsonBody body = co_await _get(QStringLiteral("/videos/top-views"),
                                        param(QStringLiteral("limit"), QStringLiteral("20")) + _langParam());
    co_return TopViewsData::fromJson(body.root().object("data"));
}

QCoro::Task<QList<qint64>> SiteApiService::getYears()
{
    const JsonBody body = co_await _get(QStringLiteral("/years"));
    const JsonValue years = body.root().object("data").array("years");
    QList<qint64> result;
    // A missing "years" array gives an empty list, not an error.
    if (years.isAbsent())
        co_return result;
    for (const JsonValue &year : years.elements()) {
        // An element of another type is reported with the expected and actual type, not skipped.
        if (!year.isNumber())
            records::elementTypeError("years", JsonValue::Type::Number, year.type());
        result.append(year.toInteger());
    }
    co_return result;
}

QCoro::Task<TaxonomyGroups> SiteApiService::getTaxonomies(QString type)
{
    const JsonBody body = co_await _get(QStringLiteral("/taxonomies"),
                                        _langParam() + param(QStringLiteral("type"), type));
    co_return TaxonomyGroups::fromJson(body.root().object("data"));
}

QCoro::Task<JsonBody> SiteApiService::getPersonDetailRaw(QString slug, int page)
{
    // The page number is part of the address, so the pages are cached separately.
    const QString path = QStringLiteral("/persons/") + request_url::segment(slug);
    co_return co_await _get(path, param(QStringLiteral("page"), QString::number(page)) + param(QStringLiteral("limit"), QStringLiteral("30"))
                                      + _langParam());
}

QCoro::Task<ScheduleData> SiteApiService::getSchedules(int weekday)
{
    const JsonBody body = co_await _get(QStringLiteral("/schedules"),
                                        param(QStringLiteral("weekday"), QString::number(weekday)) + _langParam());
    co_return ScheduleData::fromJson(body.root().object("data"));
}

QCoro::Task<JsonBody> SiteApiService::getHomeTaxonomyRowsRaw()
{
    co_return co_await _get(QStringLiteral("/home-taxonomy-rows"), _langParam());
}

QCoro::Task<SiteSettings> SiteApiService::getSettings()
{
    const JsonBody body = co_await _get(QStringLiteral("/settings"), _langParam());
    co_return SiteSettings::fromJson(body.root().object("data"));
}

QCoro::Task<ViewCountResponse> SiteApiService::postView(qint64 videoId)
{
    const QString path = QStringLiteral("/api/v1/videos/%1/view").arg(videoId);
    const HttpResponse response = co_await _post(path, {}, _noCache());
    // _post() does not return its request, so the address is built again for the message.
    if (!response.isSuccess())
        throw statusError("POST", QUrl(_settings.origin + path), response);
    co_return ViewCountResponse::fromJson(JsonBody::parse(response.body).root());
}

QCoro::Task<RateVideoResponse> SiteApiService::rateVideo(qint64 videoId, QString action)
{
    const QString path = QStringLiteral("/api/v1/videos/%1/rate").arg(videoId);
    // Encoding keeps the form to one field: "a&b" is sent as "action=a%26b".
    const HttpResponse response = co_await _post(path, "action=" + QUrl::toPercentEncoding(action), _noCache());
    if (response.isSuccess())
        co_return RateVideoResponse::fromJson(JsonBody::parse(response.body).root());

    // An error answer that is a JSON object carries the server's reason.
    JsonBody errorBody;
    // Only the parse sits inside the try, so a record error from fromJson() below reaches the
    // caller as itself and not as a status error.
    try {
        errorBody = JsonBody::parse(response.body);
    } catch (const std::exception &) {
        throw statusError("POST", QUrl(_settings.origin + path), response);
    }
    co_return RateVideoResponse::fromJson(errorBody.root());
}

QCoro::Task<ManifestDocument> SiteApiService::getAppManifest()
{
    // The local manager lives in the coroutine frame until the exchange is over; the response
    // holds its own bytes.
    auto network = std::make_unique<QNetworkAccessManager>();
    HttpRequest request;
    request.url = QUrl(_settings.manifestUrl);
    // The empty braces leave both limits at zero, so exchange() never starts its timer.
    const HttpResponse response = co_await exchange(*network, request, {});
    if (!response.isSuccess())
        throw statusError(request.method, request.url, response);
    co_return ManifestDocument{JsonBody::parse(response.body)};
}
