/*
 * Drives SiteApiService against a sample server on the loopback and checks both ends of a call:
 * the path, query, headers and body the server recorded, and the value or error the task gave.
 * init() gives each run a new client with an empty cache and an empty request log, so counts start
 * from zero. The cache's age follows a ManualClock that the tests move, while delays and time-outs
 * pass in real time. errorOf() turns thrown errors into short strings that tables can compare.
 */
#include "data/api/sample_catalogue.h"

#include "data/api/api_error.h"
#include "data/api/task_wait.h"

#include <QCoroTask>
#include <QTest>

#include <functional>

namespace {

// In milliseconds, the unit that advanceMs() takes.
constexpr qint64 kMinute = 60 * 1000;

const std::string kTopViews = "/videos/top-views";

// A JSON object body of about `bytes` bytes.
std::string bigBody(int bytes)
{
    // The text around the padding adds 49 bytes, so bigBody(480'000) is 480,049 bytes long. It
    // holds no spaces, so writing it compactly doesn't shrink it.
    return "{\"success\":true,\"data\":{\"items\":[]},\"padding\":\"" + std::string(std::size_t(bytes), 'x') + "\"}";
}

// The error a task raised, or "none".
template <class T>
QString errorOf(QCoro::Task<T> task)
{
    try {
        // await() rethrows what the task threw; a result is dropped. Exceptions of other types are
        // not caught here and leave the function.
        await(std::move(task));
    } catch (const ApiError &error) {
        // A new Kind needs its own case: without one, control would leave the switch and the error
        // would be reported as "none".
        switch (error.kind()) {
        case ApiError::Kind::Status: return QStringLiteral("status %1").arg(error.statusCode());
        case ApiError::Kind::ConnectTimeout: return QStringLiteral("connect time-out");
        case ApiError::Kind::ReceiveTimeout: return QStringLiteral("receive time-out");
        case ApiError::Kind::Network: return QStringLiteral("network");
        case ApiError::Kind::InvalidRequest: return QStringLiteral("invalid request");
        }
    } catch (const JsonTypeError &) {
        return QStringLiteral("type error");
    } catch (const JsonParseError &) {
        return QStringLiteral("parse error");
    }
    return QStringLiteral("none");
}

} // namespace

class TestSiteApiService : public QObject
{
    Q_OBJECT

    SampleCatalogue _catalogue;

    // Looks the client up on each call because resetClient() replaces the object. A reference kept
    // across a reset would dangle.
    SiteApiService &api() { return *_catalogue.api; }

    // Costs one request to "/videos", which lands in the log and the cache. Tests that count all
    // requests clear the log after calling it. The catalogue must hold at least one title, since
    // front() has no check for an empty list.
    QString firstSlug()
    {
        const JsonBody body = await(api().getVideosRaw(1));
        return body.root().object("data").array("items").elements().front().text("slug");
    }

private slots:
    void initTestCase()
    {
        QVERIFY(_catalogue.start());
    }

    void init()
    {
        // One server serves the whole class, so a fault or raw answer left by one test would
        // otherwise answer the next. This also runs before each row of a data-driven test.
        _catalogue.server.clearFaults();
        _catalogue.server.clearRawResponses();
        _catalogue.resetClient();
        _catalogue.server.clearRequests();
    }

    void videoListQueryKeepsItsOrder()
    {
        await(api().getVideosRaw(24, {.sort = QStringLiteral("latest")}));
        auto sent = _catalogue.requestsTo("/videos");
        QCOMPARE(sent.size(), size_t(1));
        // Compares the raw query, so both order and defaults count: page, limit, compact and
        // include_total are sent even when the caller sets none but the limit, and unset filters
        // are left out.
        QCOMPARE(QString::fromStdString(sent[0].query), QStringLiteral("page=1&limit=24&compact=1&include_total=0&sort=latest"));
        QCOMPARE(sent[0].header("Accept"), std::string("application/json"));

        // Made-up filter values: the answer does not matter, only the query.
        _catalogue.server.setRawResponse(std::string(SampleCatalogue::kBasePath) + "/videos", 200, "application/json", "{}");
        _catalogue.server.clearRequests();
        // The category is set but empty, and it is still sent as "category=". Only a filter that
        // was not set at all is left out, as in the first call.
        await(api().getVideosRaw(5, {.page = 2, .includeTotal = QStringLiteral("1"), .category = QString(),
                                              .kind = QStringLiteral("phim-bo"), .country = QStringLiteral("han-quoc"),
                                              .format = QStringLiteral("f"), .year = QStringLiteral("2024"),
                                              .tag = QStringLiteral("t"), .server = QStringLiteral("s"),
                                              .sort = QStringLiteral("view"), .releaseStatus = QStringLiteral("completed"),
                                              .inCinema = QStringLiteral("1"), .isFeatured = QStringLiteral("1"),
                                              .hotPeriod = QStringLiteral("week"), .query = QStringLiteral("c++ & phở=1")}));
        sent = _catalogue.requestsTo("/videos");
        QCOMPARE(sent.size(), size_t(1));
        // paramsOf() works on decoded parameters, so q comes back whole only if its "+", "&" and
        // "=" were escaped. A bare "&" would have ended q early and started another parameter.
        QCOMPARE(paramsOf(sent[0]),
                 QStringLiteral("page=2&limit=5&compact=1&include_total=1&category=&kind=phim-bo&country=han-quoc&format=f"
                                "&year=2024&tag=t&server=s&sort=view&release_status=completed&in_cinema=1&is_featured=1"
                                "&hot_period=week&q=c++ & phở=1"));
    }

    // Each endpoint reads the sample catalogue and sends its own parameters.
    void endpointsReadTheCatalogue()
    {
        const QString slug = firstSlug();
        const VideoDetailResponse detail = await(api().getVideoDetail(slug));
        QVERIFY(detail.video);
        QCOMPARE(detail.video->slug, slug);
        QVERIFY(!detail.serverEpisodes.isEmpty());
        QVERIFY(!detail.serverEpisodes.first().serverData.isEmpty());
        QCOMPARE(_catalogue.requestsTo("/videos/" + slug.toStdString()).at(0).query, std::string());

        QVERIFY(!await(api().getRelatedVideos(slug)).isEmpty());
        QCOMPARE(paramsOf(_catalogue.requestsTo("/videos/" + slug.toStdString() + "/related").at(0)), QStringLiteral("limit=12"));
        // The list of parts may be empty for this title, so only the request is checked, not the
        // answer.
        await(api().getRelatedParts(slug));
        QCOMPARE(paramsOf(_catalogue.requestsTo("/videos/" + slug.toStdString() + "/related-parts").at(0)), QStringLiteral("limit=12"));

        const TopViewsData top = await(api().getTopViews());
        QVERIFY(top.day && top.week && top.month);
        QVERIFY(!top.week->items.isEmpty());
        QCOMPARE(paramsOf(_catalogue.requestsTo(kTopViews).at(0)), QStringLiteral("limit=20"));

        const QList<qint64> years = await(api().getYears());
        QVERIFY(!years.isEmpty());
        QVERIFY(years.first() > 1900);

        const TaxonomyGroups groups = await(api().getTaxonomies(QStringLiteral("country")));
        QVERIFY(!groups.country.isEmpty());
        // Asking for one type fills that group and leaves the category group empty.
        QVERIFY(groups.category.isEmpty());
        QCOMPARE(paramsOf(_catalogue.requestsTo("/taxonomies").at(0)), QStringLiteral("type=country"));

        const ScheduleData schedule = await(api().getSchedules(3));
        QCOMPARE(paramsOf(_catalogue.requestsTo("/schedules").at(0)), QStringLiteral("weekday=3"));
        for (const ScheduleVideoEntry &entry : schedule.items)
            QVERIFY(entry.video && entry.schedule);

        const JsonBody rows = await(api().getHomeTaxonomyRowsRaw());
        QVERIFY(rows.root().array("data").size() > 0);
        await(api().getSettings());

        // The person's slug comes from the first actor of the first title, so this part needs a
        // catalogue whose first title has actors.
        QVERIFY(!detail.video->actors.isEmpty());
        const QString person = detail.video->actors.first().slug;
        const JsonBody personBody = await(api().getPersonDetailRaw(person, 2));
        QVERIFY(personBody.root().object("person").isObject());
        QCOMPARE(paramsOf(_catalogue.requestsTo("/persons/" + person.toStdString()).at(0)), QStringLiteral("page=2&limit=30"));
    }

    void postsAreCountedAndNeverCached()
    {
        const qint64 id = await(api().getVideoDetail(firstSlug())).video->id;
        const std::string rate = "/api/v1/videos/" + std::to_string(id) + "/rate";
        const std::string view = "/api/v1/videos/" + std::to_string(id) + "/view";
        // Taken after the lookup above has stored its own answers, so any later change in the
        // count could only come from the posts.
        const int cached = api().cacheStore().count();

        const RateVideoResponse first = await(api().rateVideo(id, QStringLiteral("like")));
        const RateVideoResponse second = await(api().rateVideo(id, QStringLiteral("like")));
        QVERIFY(first.success && second.success);
        // Two identical posts must both reach the server: had the second been answered from the
        // cache, its likes would equal the first's.
        QCOMPARE(second.likes, first.likes + 1);
        QCOMPARE(_catalogue.countTo(rate), 2);
        QCOMPARE(_catalogue.requestsTo(rate).at(0).body, std::string("action=like"));
        QCOMPARE(_catalogue.requestsTo(rate).at(0).header("Content-Type"), std::string("application/x-www-form-urlencoded"));

        await(api().postView(id));
        await(api().postView(id));
        QCOMPARE(_catalogue.countTo(view), 2);
        QCOMPARE(api().cacheStore().count(), cached);
    }

    void ratingErrorsCarryTheServerReason()
    {
        // A refusal that carries a JSON object is returned as a response with success false and
        // the server's reason, not thrown.
        const RateVideoResponse missing = await(api().rateVideo(987654321, QStringLiteral("like")));
        QVERIFY(!missing.success);
        QVERIFY(missing.error && missing.error->contains(QStringLiteral("987654321")));

        // An invalid action: the server answers 400 with its reason.
        const qint64 id = await(api().getVideoDetail(firstSlug())).video->id;
        const RateVideoResponse invalid = await(api().rateVideo(id, QStringLiteral("superlike")));
        QVERIFY(!invalid.success);
        QCOMPARE(invalid.error, QStringLiteral("Hành động không hợp lệ: \"superlike\" (chỉ nhận like hoặc dislike)"));

        // Neither body is a JSON object, so there is no reason to hand back and the status itself
        // is raised. The second shows that valid JSON is not enough when it is an array.
        _catalogue.server.setRawResponse("/api/v1/videos/5/rate", 503, "text/html", "<h1>Bảo trì</h1>");
        QCOMPARE(errorOf(api().rateVideo(5, QStringLiteral("like"))), QStringLiteral("status 503"));
        _catalogue.server.setRawResponse("/api/v1/videos/5/rate", 500, "application/json", "[\"no\"]");
        QCOMPARE(errorOf(api().rateVideo(5, QStringLiteral("like"))), QStringLiteral("status 500"));
    }

    void cacheExpirySlides()
    {
        auto get = [&] { await(api().getTopViews()); };
        get();
        get();
        QCOMPARE(_catalogue.countTo(kTopViews), 1);
        // Each read comes 29 minutes after the last and renews the entry. By the end 116 minutes
        // have passed since it was stored, so an expiry counted from the first store would have
        // sent another request.
        for (int i = 0; i < 4; ++i) {
            _catalogue.clock.advanceMs(29 * kMinute);
            get();
        }
        QCOMPARE(_catalogue.countTo(kTopViews), 1);

        // With no read for 31 minutes the entry has run out, so the lifetime lies between 29 and
        // 31 minutes from the last use.
        _catalogue.clock.advanceMs(31 * kMinute);
        get();
        QCOMPARE(_catalogue.countTo(kTopViews), 2);

        api().clearCache();
        QCOMPARE(api().cacheStore().count(), 0);
        get();
        QCOMPARE(_catalogue.countTo(kTopViews), 3);
    }

    // Sixteen answers of about 480 kB overflow the 7 MiB store: the least recently used goes.
    void cacheDropsLeastRecentlyUsed()
    {
        _catalogue.resetClient(std::chrono::seconds(10));
        _catalogue.server.setRawResponse(std::string(SampleCatalogue::kBasePath) + "/videos", 200, "application/json",
                                         bigBody(480'000));
        auto page = [&](int n) { await(api().getVideosRaw(30, {.page = n})); };
        // Fifteen answers of 480,049 bytes make 7,200,735, which fits in 7 MiB (7,340,032) with
        // room for their headers; a sixteenth would bring the bodies alone to 7,680,784.
        for (int n = 1; n <= 15; ++n)
            page(n);
        QCOMPARE(api().cacheStore().count(), 15);
        page(1); // now the most recently used
        QCOMPARE(_catalogue.countTo("/videos"), 15);

        // Page 1 was just read again, so page 2 is now the oldest and makes room. The count stays
        // at 15: one in, one out.
        page(16);
        QVERIFY(api().cacheStore().totalBytes() <= ResponseCache::kMaxTotalBytes);
        QCOMPARE(api().cacheStore().count(), 15);
        // Both pages come from the store, so the server's count stays at 16. Page 2 has to be
        // asked for last, because storing it again pushes out another page.
        page(1);
        page(16);
        QCOMPARE(_catalogue.countTo("/videos"), 16);
        page(2); // the one dropped
        QCOMPARE(_catalogue.countTo("/videos"), 17);
    }

    void largeAnswersAreNotKept()
    {
        _catalogue.resetClient(std::chrono::seconds(10));
        _catalogue.server.setRawResponse(std::string(SampleCatalogue::kBasePath) + "/videos", 200, "application/json",
                                         bigBody(512'100));
        // The body is 512,149 bytes, above the 512,000 limit for one entry. The caller still gets
        // it whole; it is just not stored, so the second call goes to the server again.
        const JsonBody body = await(api().getVideosRaw(30));
        QCOMPARE(body.root().text("padding").size(), 512'100);
        await(api().getVideosRaw(30));
        QCOMPARE(_catalogue.countTo("/videos"), 2);
        QCOMPARE(api().cacheStore().count(), 0);
    }

    void entrySizeLimitIsExact()
    {
        ManualClock clock;
        ResponseCache cache(clock);
        const QByteArray body = "{}";
        // The size is passed on its own, so a two-byte body can stand for one exactly at the limit
        // or one byte over it.
        QVERIFY(cache.store("a", body, 512'000, kMinute));
        QVERIFY(!cache.store("b", body, 512'001, kMinute));
        // An entry's size is its compact JSON plus its headers written as a JSON object: the
        // spaces in the input don't count, giving 11 + 14 = 25 bytes.
        QCOMPARE(ResponseCache::entrySize(JsonBody::parse("{ \"a\" : [1, 2] }"), {{"Server", "x"}}),
                 qint64(QByteArray("{\"a\":[1,2]}").size() + QByteArray("{\"Server\":\"x\"}").size()));
    }

    // Two identical requests in flight: the one that fails may be answered by
    // what the other stored meanwhile, unless it failed with 401 or 403.
    void failuresFallBackToALiveEntry_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("fallsBack");
        QTest::newRow("500") << 500 << true;
        QTest::newRow("404") << 404 << true;
        QTest::newRow("400") << 400 << true;
        QTest::newRow("503") << 503 << true;
        QTest::newRow("401") << 401 << false;
        QTest::newRow("403") << 403 << false;
    }

    void failuresFallBackToALiveEntry()
    {
        QFETCH(int, status);
        QFETCH(bool, fallsBack);
        // The failing answer comes a second late, long after the other one was stored.
        SiteApiService::Settings settings = SiteApiService::Settings::fromAppConfig();
        // The delayed failure takes a second, and the usual 400 ms would end it as a receive
        // time-out before its status arrived.
        settings.receiveTimeout = std::chrono::seconds(10);
        SiteApiService client(settings, _catalogue.clock);
        // failNext = 1 spends the fault on one of the two requests; the other gets the real answer
        // at once and stores it.
        _catalogue.server.addFault({.pathPattern = "top-views", .delayMs = 1000, .status = status, .failNext = 1});
        // Both tasks must start before either is awaited. Awaiting the first alone would let it
        // finish and store its answer, and the second would then never reach the server.
        auto first = client.getTopViews();
        auto second = client.getTopViews();
        const QString errors = errorOf(std::move(first)) + QLatin1Char(',') + errorOf(std::move(second));
        QCOMPARE(_catalogue.countTo(kTopViews), 2);
        const QString expected = fallsBack ? QStringLiteral("none,none") : QStringLiteral("status %1").arg(status);
        // Which of the two requests meets the fault is not fixed, so without the fallback the test
        // asks only that one failed with the status and the other succeeded, in either order.
        if (fallsBack)
            QCOMPARE(errors, expected);
        else
            QVERIFY2(errors.split(',').contains(expected) && errors.split(',').contains(QStringLiteral("none")),
                     qPrintable(errors));
    }

    void failuresWithoutAnEntry_data()
    {
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<int>("status");
        QTest::addColumn<long long>("closeAfterBytes");
        QTest::addColumn<QByteArray>("rawBody"); // served instead of the real answer when not empty
        QTest::addColumn<QString>("error");
        QTest::addColumn<int>("stored"); // a JSON object answer is kept even when its records do not read
        QTest::newRow("server error") << 0 << 500 << -1LL << QByteArray() << "status 500" << 0;
        QTest::newRow("unauthorised") << 0 << 401 << -1LL << QByteArray() << "status 401" << 0;
        // The delay of 1500 ms is well past the client's receive time-out of 400 ms.
        QTest::newRow("slow answer") << 1500 << 0 << -1LL << QByteArray() << "receive time-out" << 0;
        QTest::newRow("dropped connection") << 0 << 0 << 20LL << QByteArray() << "network" << 0;
        QTest::newRow("not JSON") << 0 << 0 << -1LL << QByteArray("<html>") << "parse error" << 0;
        QTest::newRow("not an object") << 0 << 0 << -1LL << QByteArray("[1, 2]") << "type error" << 0;
        QTest::newRow("data of the wrong type") << 0 << 0 << -1LL << QByteArray(R"({"data": [1]})") << "type error" << 1;
        // The id is a string where a number is expected. The answer as a whole is an object, so it
        // is stored before the reading of its items fails.
        QTest::newRow("item of the wrong type") << 0 << 0 << -1LL << QByteArray(R"({"data": {"week": {"items": [{"id": "1"}]}}})") << "type error" << 1;
    }

    void failuresWithoutAnEntry()
    {
        QFETCH(int, delayMs);
        QFETCH(int, status);
        QFETCH(long long, closeAfterBytes);
        QFETCH(QByteArray, rawBody);
        QFETCH(QString, error);
        QFETCH(int, stored);
        // A row with a raw body adds no fault, so its delay, status and closeAfterBytes columns
        // play no part.
        if (!rawBody.isEmpty()) {
            _catalogue.server.setRawResponse(std::string(SampleCatalogue::kBasePath) + kTopViews, 200,
                                             "application/json", rawBody.toStdString());
        } else {
            _catalogue.server.addFault({.pathPattern = "top-views", .delayMs = delayMs, .status = status,
                                        .closeAfterBytes = closeAfterBytes});
        }
        QCOMPARE(errorOf(api().getTopViews()), error);
        QCOMPARE(api().cacheStore().count(), stored);
    }

    // Every answer with a status line is the server's answer, whatever name the
    // network layer gives its status: the status and the body reach the caller.
    void errorStatusesAreAnswersWithTheirBody_data()
    {
        QTest::addColumn<int>("status");
        for (const int status : {400, 401, 403, 404, 405, 407, 409, 410, 418, 422, 429, 500, 502, 503})
            QTest::newRow(qPrintable(QString::number(status))) << status;
    }

    void errorStatusesAreAnswersWithTheirBody()
    {
        QFETCH(int, status);
        const std::string body = "{\"success\":false,\"error\":\"Lý do " + std::to_string(status) + "\"}";
        _catalogue.server.setRawResponse(std::string(SampleCatalogue::kBasePath) + "/years", status, "application/json", body);
        try {
            await(api().getYears());
            // Reached only when getYears() returns normally, which would mean that an error status
            // had passed as an answer.
            QFAIL("the error status was not raised");
        } catch (const ApiError &error) {
            QCOMPARE(int(error.kind()), int(ApiError::Kind::Status));
            QCOMPARE(error.statusCode(), status);
            QCOMPARE(error.body(), QByteArray::fromStdString(body));
            // The message quotes the server's reason in brackets, taken from the "error" member of
            // the body.
            QVERIFY2(error.message().contains(QStringLiteral("(Lý do %1)").arg(status)), qPrintable(error.message()));
        }

        // A rating answered so returns the server's answer.
        _catalogue.server.setRawResponse("/api/v1/videos/5/rate", status, "application/json", body);
        // The same status and body that made getYears() throw come back here as an ordinary
        // response, because rateVideo() reads a JSON object even from an error answer.
        const RateVideoResponse rated = await(api().rateVideo(5, QStringLiteral("like")));
        QVERIFY(!rated.success);
        QCOMPARE(rated.error, QStringLiteral("Lý do %1").arg(status));
    }

    void refusedConnection()
    {
        SiteApiService offline(SampleCatalogue::closedPortSettings(), _catalogue.clock);
        QCOMPARE(errorOf(offline.getYears()), QStringLiteral("network"));
        QCOMPARE(errorOf(offline.postView(1)), QStringLiteral("network"));
    }

    // A server that takes the connection but never answers.
    void silentServer()
    {
        // The system completes connections to a listening socket even though nothing here accepts
        // or answers them. Connecting therefore succeeds, and it is the receive time-out that ends
        // the call.
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        SiteApiService::Settings settings = SampleCatalogue::closedPortSettings();
        settings.origin = QStringLiteral("http://127.0.0.1:%1").arg(silent.serverPort());
        settings.baseUrl = settings.origin + QStringLiteral("/api/sites/phim");
        // This local hides the member function api() for the rest of the test.
        SiteApiService api(settings, _catalogue.clock);
        QCOMPARE(errorOf(api.getYears()), QStringLiteral("receive time-out"));
    }

    // Slugs travel as one path segment: they cannot climb, cut or add to the path or query.
    void slugsStayOnePathSegment_data()
    {
        QTest::addColumn<QString>("slug");
        QTest::newRow("climbing") << "a/../b";
        QTest::newRow("query") << "x?y";
        QTest::newRow("fragment") << "x#y";
        QTest::newRow("encoded dot") << "%2e";
        QTest::newRow("encoded slash") << "a%2F..%2Fb";
        QTest::newRow("Vietnamese") << "phở bò";
    }

    void slugsStayOnePathSegment()
    {
        QFETCH(QString, slug);
        // No title has such a slug, so the server answers 404; what matters is the path it was
        // asked for.
        QCOMPARE(errorOf(api().getRelatedVideos(slug)), QStringLiteral("status 404"));
        const auto sent = _catalogue.server.requests();
        QCOMPARE(sent.size(), size_t(1));
        // The recorded path is decoded, so it must show the slug exactly as given. "%2e" only
        // survives if its percent sign was escaped as "%252e"; sent as it stands, it would arrive
        // as a dot.
        QCOMPARE(QString::fromStdString(sent[0].path), QStringLiteral("/api/sites/phim/videos/%1/related").arg(slug));
        QCOMPARE(paramsOf(sent[0]), QStringLiteral("limit=12"));
    }

    void ordinarySlugsTravelUnchanged()
    {
        const QString slug = firstSlug();
        // Drops the request made by firstSlug(), so that at(0) below is the detail request.
        _catalogue.server.clearRequests();
        await(api().getVideoDetail(slug));
        QCOMPARE(QString::fromStdString(_catalogue.server.requests().at(0).path), QStringLiteral("/api/sites/phim/videos/") + slug);
        QCOMPARE(request_url::build(QStringLiteral("http://h/v/") + request_url::segment(QStringLiteral("tay-du-ky-2")), {}).toEncoded(),
                 QByteArray("http://h/v/tay-du-ky-2"));
        // build() must take the segment as already encoded: escaping it again would turn "%2F"
        // into "%252F", and decoding it would bring the slashes back.
        QCOMPARE(request_url::build(QStringLiteral("http://h/v/") + request_url::segment(QStringLiteral("a/../b?c")), {}).toEncoded(),
                 QByteArray("http://h/v/a%2F..%2Fb%3Fc"));
    }

    void dotSegmentsAreRefused_data()
    {
        QTest::addColumn<QString>("slug");
        QTest::newRow("dot") << ".";
        QTest::newRow("dots") << "..";
        QTest::newRow("empty") << "";
    }

    void dotSegmentsAreRefused()
    {
        // Escaping can't help these: "%2E" means the same as "." in a URL, so a dot segment would
        // still be resolved away, and an empty slug would leave no segment at all. They are
        // refused before anything is sent, as the empty request log shows.
        QFETCH(QString, slug);
        QCOMPARE(errorOf(api().getVideoDetail(slug)), QStringLiteral("invalid request"));
        QCOMPARE(errorOf(api().getPersonDetailRaw(slug, 1)), QStringLiteral("invalid request"));
        QCOMPARE(_catalogue.server.requests().size(), size_t(0));
    }

    // The manifest goes through a client of its own: no default header, no
    // time-out and no cache.
    void manifestHasAClientOfItsOwn()
    {
        // Slower than the catalogue client's receive time-out.
        const int slow = _catalogue.server.addFault({.pathPattern = "desktop-manifest", .delayMs = 900});
        // Waits out the 900 ms delay, where the catalogue client would have given up after 400 ms.
        const ManifestDocument first = await(api().getAppManifest());
        _catalogue.server.removeFault(slow);
        QVERIFY(first.body.root().isObject());
        const ManifestDocument second = await(api().getAppManifest());
        QCOMPARE(second.body.root().toJson(), first.body.root().toJson());

        const auto sent = _catalogue.requestsTo("/api/sites/phim/desktop-manifest");
        // Two calls, two requests: the second was not answered from a cache.
        QCOMPARE(sent.size(), size_t(2));
        QCOMPARE(paramsOf(sent[0]), QStringLiteral("platform=windows"));
        QVERIFY(sent[0].header("Accept") != "application/json");
        QCOMPARE(api().cacheStore().count(), 0);

        // Valid JSON, but not an object, so it parses and then fails as a type error.
        _catalogue.server.setManifestJson("[]");
        QCOMPARE(errorOf(api().getAppManifest()), QStringLiteral("type error"));
        // init() makes no such call, so the manifest is put back here for the tests that follow.
        _catalogue.server.resetManifest();
    }
};

// The network calls and await() need an event loop, which a QCoreApplication provides without any
// window system.
QTEST_GUILESS_MAIN(TestSiteApiService)
#include "test_site_api_service.moc"
