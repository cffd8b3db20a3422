/*
 * Runs the analytics service against a local HTTP server and checks the hits it posts, parameter
 * by parameter. Before each test the preferences database, clock, random source and captured
 * console lines are reset. A typical test scripts the random draws, builds a service, calls init,
 * logs a view and reads the newest hit back from the server. Session and engagement values follow
 * from how far the test moves the clock. The server lives through all tests, so hits are counted
 * against the number collected before the call.
 */
#include "core/clock.h"
#include "core/console.h"
#include "data/local/preferences.h"
#include "sample_server.h"
#include "scripted_random.h"
#include "services/analytics_service.h"

#include <QCoro/QCoroTask>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The trailing 123 ms show that ids carry whole seconds: kStartMs / 1000 is 1765000000, with the
// rest cut off.
constexpr qint64 kStartMs = 1'765'000'000'123;

// Lists the keys in the order the record holds them, so one comparison catches a missing, extra or
// misplaced parameter.
QStringList keysOf(const sample::RequestRecord &hit)
{
    QStringList keys;
    for (const auto &[key, value] : hit.params)
        keys << QString::fromStdString(key);
    return keys;
}

QString param(const sample::RequestRecord &hit, const char *key)
{
    return QString::fromStdString(hit.param(key));
}

} // namespace

class TestAnalyticsService : public QObject
{
    Q_OBJECT

    sample::SampleServer server;
    ManualClock clock;
    // Services hold a pointer to this object. init() assigns a new value to it in place, so the
    // address stays the same.
    ScriptedRandom random;
    std::unique_ptr<QTemporaryDir> profile;
    // Declared after profile so that, when the test object is destroyed, the database goes before
    // the directory that holds its file.
    std::unique_ptr<Preferences> preferences;
    QStringList lines;

    // A test may call this twice: a second service over the same preferences acts as a later run
    // of the program. The service points into this object and must not outlive it.
    std::unique_ptr<AnalyticsService> makeService()
    {
        AnalyticsService::Dependencies deps;
        deps.clock = &clock;
        deps.random = &random;
        deps.collectOrigin = QString::fromStdString(server.origin());
        deps.preferences = [this] { return preferences.get(); };
        deps.languageTag = QStringLiteral("vi-VN");
        return std::make_unique<AnalyticsService>(std::move(deps));
    }

    // Logs one view, waits for it to finish and returns the hit it caused. QCOMPARE cannot be used
    // here, because on failure it returns without a value; qFatal ends the whole run instead.
    sample::RequestRecord send(AnalyticsService &service, const QString &screen)
    {
        const auto before = server.collectedHits().size();
        QCoro::waitFor(service.logScreenView(screen));
        const auto hits = server.collectedHits();
        if (hits.size() != before + 1)
            qFatal("expected one hit, got %d", int(hits.size() - before));
        return hits.back();
    }

private slots:
    void initTestCase() { QVERIFY(server.start()); }

    void init()
    {
        profile = std::make_unique<QTemporaryDir>();
        preferences = std::make_unique<Preferences>(profile->filePath("prefs.db"));
        clock.setMs(kStartMs);
        random = ScriptedRandom();
        lines.clear();
        Console::setSink([this](const QString &line) { lines << line; });
    }

    // The sink captures this test object, so it is taken out after each test and set again by
    // init().
    void cleanup() { Console::setSink({}); }

    void firstVisitCarriesEveryParameterInOrder()
    {
        // The first draw becomes the front half of the client id, the second the "_p" of the first
        // hit.
        random.draws = {424242, 7};
        auto service = makeService();
        QCoro::waitFor(service->init(QStringLiteral("G-TEST")));
        QCOMPARE(preferences->getString("ga4_cid"), QStringLiteral("424242.%1").arg(kStartMs / 1000));
        // The first hit's engagement time counts from init, so this step is what "_et" reports as
        // 2500.
        clock.advanceMs(2500);
        const auto hit = send(*service, QStringLiteral("video_detail"));

        QCOMPARE(hit.method, std::string("POST"));
        QCOMPARE(hit.path, std::string("/g/collect"));
        QVERIFY(hit.body.empty());
        QCOMPARE(keysOf(hit), (QStringList{"v", "tid", "cid", "sid", "sct", "seg", "_et", "_p", "en", "ul", "dl", "dt",
                                           "_fv", "_ss", "ep.page_title"}));
        QCOMPARE(param(hit, "v"), QStringLiteral("2"));
        QCOMPARE(param(hit, "tid"), QStringLiteral("G-TEST"));
        QCOMPARE(param(hit, "cid"), QStringLiteral("424242.%1").arg(kStartMs / 1000));
        QCOMPARE(param(hit, "sid"), QString::number(kStartMs / 1000));
        QCOMPARE(param(hit, "sct"), QStringLiteral("1"));
        QCOMPARE(param(hit, "_et"), QStringLiteral("2500"));
        QCOMPARE(param(hit, "_p"), QStringLiteral("7"));
        QCOMPARE(param(hit, "en"), QStringLiteral("page_view"));
        // The tag was given as "vi-VN" and is sent in lower case.
        QCOMPARE(param(hit, "ul"), QStringLiteral("vi-vn"));
        QCOMPARE(param(hit, "dl"), QStringLiteral("app://tavelo/video_detail"));
        QCOMPARE(param(hit, "dt"), QStringLiteral("video_detail"));
        QCOMPARE(param(hit, "ep.page_title"), QStringLiteral("video_detail"));
        QCOMPARE(QString::fromStdString(hit.header("User-Agent")), QString::fromLatin1(AnalyticsService::kUserAgent));
        QCOMPARE(lines.last(), QStringLiteral("📊 GA4 [page_view] video_detail"));

        // The flags go with the first hit only.
        random.draws = {8};
        // From the second hit on, "_et" is the time since the hit before it: 10000, not 12500.
        clock.advanceMs(10'000);
        const auto second = send(*service, QStringLiteral("player"));
        QVERIFY(!second.hasParam("_fv") && !second.hasParam("_ss"));
        QCOMPARE(param(second, "_et"), QStringLiteral("10000"));
    }

    void sessionsRollOverAfterThirtyMinutes()
    {
        // One draw for the client id, then one for each of the four hits sent by this service.
        random.draws = {1, 2, 3, 4, 5};
        auto service = makeService();
        QCoro::waitFor(service->init(QStringLiteral("G-TEST")));
        const auto first = send(*service, QStringLiteral("home"));

        // 29 minutes keep the session. The gap is 1,740,000 ms, but "_et" is capped at 60000.
        clock.advanceMs(29 * 60 * 1000);
        const auto kept = send(*service, QStringLiteral("home"));
        QCOMPARE(param(kept, "sid"), param(first, "sid"));
        QCOMPARE(param(kept, "sct"), QStringLiteral("1"));
        QCOMPARE(param(kept, "_et"), QStringLiteral("60000"));
        QVERIFY(!kept.hasParam("_ss"));

        // 31 minutes after the last hit the session is over: the new id is the current second, the
        // count goes from 1 to 2 and "_ss" is sent again.
        clock.advanceMs(31 * 60 * 1000);
        const auto rolled = send(*service, QStringLiteral("home"));
        QCOMPARE(param(rolled, "sid"), QString::number(clock.nowMs() / 1000));
        QCOMPARE(param(rolled, "sct"), QStringLiteral("2"));
        QCOMPARE(param(rolled, "_ss"), QStringLiteral("1"));

        // The clock has not moved, so the gap is 0 ms; "_et" is still at least 1.
        const auto sameMillisecond = send(*service, QStringLiteral("home"));
        QCOMPARE(param(sameMillisecond, "_et"), QStringLiteral("1"));

        // A later run keeps the client id and counts on from the stored session count.
        random.draws = {9};
        // An hour is past the session limit, so init alone opens session 3 after the stored 2,
        // before any hit is sent.
        clock.advanceMs(3600 * 1000);
        auto nextRun = makeService();
        QCoro::waitFor(nextRun->init(QStringLiteral("G-TEST")));
        QCOMPARE(nextRun->clientId(), service->clientId());
        QCOMPARE(nextRun->sessionCount(), 3);
    }

    // Names and values arrive at the collector exactly as sent, in every kind of
    // parameter: screen names come from routes, some from outside the program.
    void valuesArriveExactlyAsSent_data()
    {
        QTest::addColumn<QString>("text");
        // Each row breaks if a value is not escaped exactly once: a bare "+" can be read as a
        // space, "%25" as "%", and "&" or "#" would end the value early.
        QTest::newRow("plus") << QStringLiteral("a+b");
        QTest::newRow("encoded-looking") << QStringLiteral("50%25 và %2B %zz %");
        QTest::newRow("separators") << QStringLiteral("a&b=c;d#e?f/g");
        QTest::newRow("spaces") << QStringLiteral(" hai  dấu cách ");
        QTest::newRow("vietnamese") << QStringLiteral("/detail/đại-tiểu-thư-phần-2 Ngôi Nhà Hạnh Phúc");
    }

    void valuesArriveExactlyAsSent()
    {
        QFETCH(QString, text);
        random.draws = {1, 2};
        auto service = makeService();
        QCoro::waitFor(service->init(QStringLiteral("G-TEST")));
        AnalyticsService::Parameters parameters;
        // The value's type picks the prefix: text goes out as "ep.", a number as "epn.". Using the
        // same name twice shows that the two do not collide.
        parameters.emplace_back(text, QVariant(text));
        parameters.emplace_back(text, QVariant(qint64(42)));
        const auto before = server.collectedHits().size();
        QCoro::waitFor(service->logEvent(QStringLiteral("app://tavelo/") + text, parameters, text));
        const auto hits = server.collectedHits();
        QCOMPARE(hits.size(), before + 1);
        const sample::RequestRecord &hit = hits.back();
        QCOMPARE(param(hit, "dl"), QStringLiteral("app://tavelo/") + text);
        QCOMPARE(param(hit, "dt"), text);
        QCOMPARE(param(hit, "en"), QStringLiteral("page_view"));
        QCOMPARE(QString::fromStdString(hit.param(("ep." + text).toStdString())), text);
        QCOMPARE(QString::fromStdString(hit.param(("epn." + text).toStdString())), QStringLiteral("42"));
        // The twelve keys from "v" to "dt" come first, so mid(12) leaves the first-visit flags and
        // then the parameters in the order they were added.
        QCOMPARE(keysOf(hit).mid(12), (QStringList{"_fv", "_ss", "ep." + text, "epn." + text}));
    }

    // Without init the call still completes normally; it just sends nothing.
    void hitsBeforeInitAreDropped()
    {
        auto service = makeService();
        const auto before = server.collectedHits().size();
        QCoro::waitFor(service->logScreenView(QStringLiteral("home")));
        QCOMPARE(server.collectedHits().size(), before);
    }

    void failedSendIsReported()
    {
        random.draws = {1, 2};
        auto service = makeService();
        QCoro::waitFor(service->init(QStringLiteral("G-TEST")));
        sample::FaultRule broken;
        broken.pathPattern = "/g/collect";
        broken.status = 503;
        // The server is shared and init() does not clear faults, so the rule is removed by its id
        // before the check that may leave the test early.
        const int id = server.addFault(broken);
        QCoro::waitFor(service->logScreenView(QStringLiteral("home")));
        server.removeFault(id);
        QVERIFY2(lines.last().startsWith(QStringLiteral("📊 GA4 send failed: ")), qPrintable(lines.last()));
    }
};

// The network calls and QCoro::waitFor need an event loop, which this main provides without a GUI.
QTEST_GUILESS_MAIN(TestAnalyticsService)
#include "test_analytics_service.moc"
