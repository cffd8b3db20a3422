/*
 * Reports page views to a GA4 collector as POST requests whose data travels in the URL query, and
 * keeps the client and session state in the preferences between runs. init comes first: until a
 * measurement id and a client id are set, logEvent returns without sending. logScreenView only
 * prepares arguments for logEvent, which renews the session, measures the time since the previous
 * hit, builds the query and posts it. The first-visit and session-start flags, raised by init and
 * the session rotation, are consumed by the next hit.
 */
#include "services/analytics_service.h"

#include "config/app_config.h"
#include "core/clock.h"
#include "core/console.h"
#include "core/fire_and_forget.h"
#include "data/api/http_exchange.h"
#include "data/api/request_url.h"
#include "data/local/preferences.h"

#include <QLocale>
#include <QNetworkAccessManager>
#include <QUrl>

#include <algorithm>

namespace {

constexpr std::chrono::milliseconds kTimeout{10'000};
constexpr int kRandomBound = 2147483647; // draws 0 … 2147483646

const QString kCid = QStringLiteral("ga4_cid");
const QString kSid = QStringLiteral("ga4_sid");
const QString kSct = QStringLiteral("ga4_sct");
const QString kLastActivity = QStringLiteral("ga4_last_activity");

} // namespace

AnalyticsService::AnalyticsService(Dependencies dependencies, QObject *parent)
    : QObject(parent), _deps(std::move(dependencies))
{
    if (!_deps.clock)
        _deps.clock = &Clock::system();
    if (!_deps.random)
        _deps.random = &Random::system();
    // A function, not a pointer, so the store is looked up when init runs rather than at
    // construction.
    if (!_deps.preferences)
        _deps.preferences = [] { return &Preferences::instance(); };
    if (_deps.languageTag.isEmpty())
        _deps.languageTag = systemLanguageTag();
    // A manager created here is owned by this object through its parent; one passed in stays with
    // the caller.
    _network = _deps.network ? _deps.network : new QNetworkAccessManager(this);
    // Gives the first hit a starting point; from 0 its engagement time would clamp to the maximum.
    _lastHitMs = _deps.clock->nowMs();
}

AnalyticsService &AnalyticsService::instance()
{
    // Built once on first use and never deleted, so no destructor runs at program exit.
    static AnalyticsService *_instance = [] {
        Dependencies deps;
        deps.collectOrigin = AppConfig::ga4Origin();
        return new AnalyticsService(std::move(deps));
    }();
    return *_instance;
}

QString AnalyticsService::systemLanguageTag()
{
    const QString name = QLocale::system().name(); // e.g. vi_VN
    // The "C" locale names no language, so it gets a fixed tag; otherwise vi_VN becomes vi-vn.
    if (name.isEmpty() || name == QLatin1String("C"))
        return QStringLiteral("en-us");
    return name.toLower().replace(QLatin1Char('_'), QLatin1Char('-'));
}

QCoro::Task<void> AnalyticsService::init(QString measurementId)
{
    _measurementId = measurementId;
    Preferences *preferences = _deps.preferences();
    if (!preferences)
        throw std::runtime_error("preferences unavailable");
    _preferences = preferences;

    std::optional<QString> cid = _preferences->getString(kCid);
    if (!cid) {
        const qint64 seconds = _deps.clock->nowMs() / 1000;
        const QString created = QStringLiteral("%1.%2").arg(_deps.random->nextInt(kRandomBound)).arg(seconds);
        // Awaited before _clientId is set: if the save throws, the id stays empty and logEvent
        // sends nothing.
        co_await _preferences->setString(kCid, created);
        cid = created;
        _firstVisit = true;
    }
    _clientId = *cid;
    // Read before the rotation, which increments it: a first run goes from 0 to 1.
    _sessionCount = _preferences->getInt(kSct).value_or(0);
    _rotateSessionIfNeeded();
}

void AnalyticsService::_rotateSessionIfNeeded()
{
    const qint64 nowSeconds = _deps.clock->nowMs() / 1000;
    const qint64 lastActivity = _preferences ? _preferences->getInt(kLastActivity).value_or(0) : 0;
    const std::optional<QString> storedSid = _preferences ? _preferences->getString(kSid) : std::nullopt;

    // A gap of exactly 1800 seconds keeps the session, 1801 starts a new one, named after its
    // starting second.
    if (!storedSid || nowSeconds - lastActivity > kSessionTimeoutSeconds) {
        _sessionId = QString::number(nowSeconds);
        ++_sessionCount;
        _sessionStart = true;
        if (_preferences) {
            fireAndForget(_preferences->setString(kSid, _sessionId));
            fireAndForget(_preferences->setInt(kSct, _sessionCount));
        }
    } else {
        _sessionId = *storedSid;
    }
    // Written on every call, so the timeout runs from the latest event, not from the session's
    // start.
    if (_preferences)
        fireAndForget(_preferences->setInt(kLastActivity, nowSeconds));
}

QCoro::Task<void> AnalyticsService::logScreenView(QString screenName)
{
    // Built before the co_await: g++ 12 cannot keep a braced temporary across it.
    Parameters parameters;
    parameters.emplace_back(QStringLiteral("page_title"), QVariant(screenName));
    const QString location = QStringLiteral("app://tavelo/") + screenName;
    co_await logEvent(location, parameters, screenName);
}

QCoro::Task<void> AnalyticsService::logEvent(QString location, Parameters parameters, QString title)
{
    if (_measurementId.isEmpty() || _clientId.isEmpty())
        co_return;
    // Must precede the query, which reads the session id, count and start flag set here.
    _rotateSessionIfNeeded();

    const qint64 now = _deps.clock->nowMs();
    // A clock that stood still or went back gives 1; five idle minutes give 60000.
    const qint64 engagementMs = std::clamp<qint64>(now - _lastHitMs, 1, kMaxEngagementMs);
    _lastHitMs = now;

    // Every name and value as form data: the collector reads '+' as a space and
    // decodes "%XX", so both must arrive encoded ("a+b" as a%2Bb, "50%" as 50%25).
    QueryParams query;
    auto add = [&query](const QString &name, const QString &value) { query.append({name, value}); };
    add(QStringLiteral("v"), QStringLiteral("2"));
    add(QStringLiteral("tid"), _measurementId);
    add(QStringLiteral("cid"), _clientId);
    add(QStringLiteral("sid"), _sessionId);
    add(QStringLiteral("sct"), QString::number(_sessionCount));
    add(QStringLiteral("seg"), QStringLiteral("1"));
    add(QStringLiteral("_et"), QString::number(engagementMs));
    add(QStringLiteral("_p"), QString::number(_deps.random->nextInt(kRandomBound)));
    add(QStringLiteral("en"), QStringLiteral("page_view"));
    add(QStringLiteral("ul"), _deps.languageTag.toLower());
    add(QStringLiteral("dl"), location);
    add(QStringLiteral("dt"), title);
    if (_firstVisit)
        add(QStringLiteral("_fv"), QStringLiteral("1"));
    if (_sessionStart)
        add(QStringLiteral("_ss"), QStringLiteral("1"));
    for (const auto &[name, value] : parameters) {
        // Other types, bool included, go out as text under "ep.".
        const bool numeric = value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong
                             || value.typeId() == QMetaType::Double || value.typeId() == QMetaType::UInt
                             || value.typeId() == QMetaType::ULongLong;
        if (numeric)
            add(QStringLiteral("epn.") + name, value.toString());
        else
            add(QStringLiteral("ep.") + name, value.toString());
    }
    // Cleared before the co_await, so a hit begun while this one is in flight does not repeat
    // them; a failed send does not raise them again.
    _firstVisit = false;
    _sessionStart = false;

    HttpRequest request;
    request.method = "POST";
    request.url = request_url::build(_deps.collectOrigin + QStringLiteral("/g/collect"), query);
    request.headers = {{"User-Agent", kUserAgent},
                       {"Content-Type", "application/x-www-form-urlencoded"}};
    // Failure arrives as a non-success status or as an exception; both end in a console line,
    // without a retry.
    try {
        const HttpResponse response = co_await exchange(*_network, request, {kTimeout, kTimeout});
        if (response.isSuccess())
            Console::line(QStringLiteral("📊 GA4 [") + QStringLiteral("page_view") + QStringLiteral("] ") + title);
        else
            Console::line(QStringLiteral("📊 GA4 send failed: HTTP %1").arg(response.status));
    } catch (const std::exception &error) {
        Console::line(QStringLiteral("📊 GA4 send failed: ") + QString::fromUtf8(error.what()));
    }
}
