// The home data holder against the sample catalogue: what the screen sees
// through a success, failures of each request, a failed refresh after a
// success, and two loads that overlap (the latest one wins).
#include "core/console.h"
#include "data/api/sample_catalogue.h"
#include "providers/app_provider.h"

#include <QSignalSpy>
#include <QTest>

namespace {

QStringList slugsOf(const QList<VideoItem> &items)
{
    QStringList slugs;
    for (const VideoItem &item : items)
        slugs << item.slug;
    return slugs;
}

} // namespace

class TestAppProvider : public QObject
{
    Q_OBJECT

    SampleCatalogue _catalogue;
    QStringList _lines;

    // Waits until the server has seen `count` requests whose path contains `part`.
    bool waitForRequests(const std::string &part, int count)
    {
        return QTest::qWaitFor([&] {
            int seen = 0;
            for (const auto &record : _catalogue.server.requests())
                seen += record.path.find(part) != std::string::npos;
            return seen >= count;
        }, 5000);
    }

private slots:
    void initTestCase() { QVERIFY(_catalogue.start()); }

    void init()
    {
        _catalogue.server.clearFaults();
        _catalogue.server.clearRequests();
        // Slow answers in the overlap cases must not run into the receive time-out.
        SiteApiService::Settings settings = SiteApiService::Settings::fromAppConfig();
        settings.receiveTimeout = std::chrono::seconds(10);
        _catalogue.api = std::make_unique<SiteApiService>(settings, _catalogue.clock);
        _lines.clear();
        Console::setSink([this](const QString &line) { _lines << line; });
    }
    void cleanup() { Console::setSink({}); }

    void successThenAFailedRefreshKeepsTheTitles()
    {
        AppProvider provider(*_catalogue.api);
        QVERIFY(provider.loading()); // before the first load has even started
        QList<bool> states;
        connect(&provider, &AppProvider::changed, this, [&] { states << provider.loading(); });

        QCoro::waitFor(provider.init());
        QCOMPARE(states, (QList<bool>{true, false}));
        QVERIFY(provider.error().isEmpty());
        QVERIFY(!provider.featuredVideos().isEmpty());
        QVERIFY(!provider.homeRows().isEmpty());
        QCOMPARE(_catalogue.countTo("/settings"), 1);
        // Every featured title is one the catalogue marks as featured.
        const auto featuredRequests = _catalogue.requestsTo("/videos");
        QVERIFY(std::any_of(featuredRequests.begin(), featuredRequests.end(),
                            [](const auto &r) { return r.param("is_featured") == "1"; }));
        const QStringList featured = slugsOf(provider.featuredVideos());
        const int rows = int(provider.homeRows().size());

        // The refresh fails (no cached answer to fall back on): the titles stay.
        _catalogue.api->clearCache();
        _catalogue.server.addFault({.pathPattern = "/settings$", .status = 500});
        states.clear();
        QCoro::waitFor(provider.init());
        QCOMPARE(states, (QList<bool>{true, false}));
        QCOMPARE(provider.error(), QString::fromUtf8(AppProvider::kErrorText));
        QCOMPARE(slugsOf(provider.featuredVideos()), featured);
        QCOMPARE(int(provider.homeRows().size()), rows);
        QVERIFY(provider.hasContent());
        QCOMPARE(_lines.size(), 1);
        QVERIFY2(_lines.first().startsWith("AppProvider init error: "), qPrintable(_lines.first()));

        // And a later success clears the error.
        _catalogue.server.clearFaults();
        QCoro::waitFor(provider.init());
        QVERIFY(provider.error().isEmpty());
        QCOMPARE(slugsOf(provider.featuredVideos()), featured);
    }

    void anyFailedRequestIsAnError_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::newRow("server unreachable") << "unreachable";
        QTest::newRow("settings alone fail") << "/settings$";
        QTest::newRow("featured titles fail") << "/videos$";
        QTest::newRow("home rows fail") << "/home-taxonomy-rows$";
        QTest::newRow("settings malformed") << "malformed";
    }

    void anyFailedRequestIsAnError()
    {
        QFETCH(QString, failure);
        std::unique_ptr<SiteApiService> closed;
        if (failure == "unreachable")
            closed = std::make_unique<SiteApiService>(SampleCatalogue::closedPortSettings(), _catalogue.clock);
        else if (failure == "malformed")
            _catalogue.server.setRawResponse("/api/sites/phim/settings", 200, "application/json",
                                             R"({"success":true,"data":{"name":42}})");
        else
            _catalogue.server.addFault({.pathPattern = failure.toStdString(), .status = 503});

        AppProvider provider(closed ? *closed : *_catalogue.api);
        QList<bool> states;
        connect(&provider, &AppProvider::changed, this, [&] { states << provider.loading(); });
        QCoro::waitFor(provider.init());
        _catalogue.server.clearRawResponses();

        QCOMPARE(states, (QList<bool>{true, false}));
        QCOMPARE(provider.error(), QString::fromUtf8(AppProvider::kErrorText));
        // What did arrive is dropped: the lists are those of the last success (none).
        QVERIFY(provider.featuredVideos().isEmpty());
        QVERIFY(provider.homeRows().isEmpty());
        QVERIFY(!provider.hasContent());
        QCOMPARE(_lines.size(), 1);
        QVERIFY(_lines.first().startsWith("AppProvider init error: "));
    }

    // A refresh during start-up: the start-up load is slow and succeeds, the
    // refresh is quick and fails. The refresh is the latest: its result stands,
    // and loading ends with it although the older load is still running.
    void anOlderLoadLandingLastChangesNothing()
    {
        AppProvider provider(*_catalogue.api);
        const int slow = _catalogue.server.addFault({.pathPattern = "/settings$", .delayMs = 1200});
        auto older = provider.init();
        QVERIFY(waitForRequests("/settings", 1));
        _catalogue.server.removeFault(slow);
        _catalogue.server.addFault({.pathPattern = "/settings$", .status = 500, .failNext = 1});

        QList<bool> states;
        connect(&provider, &AppProvider::changed, this, [&] { states << provider.loading(); });
        QCoro::waitFor(provider.init());
        QVERIFY(!older.isReady()); // the start-up load still waits for its settings
        QVERIFY(!provider.loading());
        QCOMPARE(provider.error(), QString::fromUtf8(AppProvider::kErrorText));

        QCoro::waitFor(older);
        QCOMPARE(states, (QList<bool>{true, false})); // the older load notified nothing more
        QCOMPARE(provider.error(), QString::fromUtf8(AppProvider::kErrorText));
        QVERIFY(provider.featuredVideos().isEmpty());
    }

    // The other order: the older load ends first (failing) while the newer one
    // still runs; loading stays on until the newer one lands, and its titles stand.
    void loadingLastsUntilTheLatestLoadEnds()
    {
        AppProvider provider(*_catalogue.api);
        _catalogue.server.addFault({.pathPattern = "/settings$", .status = 500, .failNext = 1});
        auto older = provider.init();
        QVERIFY(waitForRequests("/settings", 1));
        _catalogue.server.addFault({.pathPattern = "/settings$", .delayMs = 1200});
        auto newer = provider.init();

        QCoro::waitFor(older);
        QVERIFY(!newer.isReady());
        QVERIFY(provider.loading());
        QVERIFY(provider.error().isEmpty());

        QCoro::waitFor(newer);
        QVERIFY(!provider.loading());
        QVERIFY(provider.error().isEmpty());
        QVERIFY(!provider.featuredVideos().isEmpty());
        QVERIFY(_lines.isEmpty()); // the older failure was dropped with its load
    }
};

QTEST_GUILESS_MAIN(TestAppProvider)
#include "test_app_provider.moc"
