// The home screen in a real window on the sample catalogue: loading and the
// error view before anything arrived, "Thử lại", the wide and narrow layouts,
// the featured slider (advance, wrap, drag), continue watching from the real
// watch history, where cards and headers lead, a failed refresh over loaded
// titles, and pull-to-refresh by mouse drag and wheel.
#include "../app_window.h"
#include "../qml_support.h"

#include "data/api/site_api_service.h"
#include "data/local/watch_store.h"
#include "data/repository/video_repository.h"
#include "navigation/navigator.h"
#include "playback/player_request.h"
#include "providers/app_provider.h"
#include "sample_server.h"
#include "screens/home/featured_slider.h"
#include "screens/home/home_cards.h"
#include "screens/home/home_screen_model.h"
#include "theme/app_notify.h"
#include "widgets/find_item.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>

#include <QCoro/QCoroNetworkReply>

namespace {

struct SavedPlace
{
    QString slug;
    QString serverId;
    QString episodeSlug;
    bool mostlyWatched = false;
};

} // namespace

class TestHomeScreen : public QObject
{
    Q_OBJECT

    sample::SampleServer _server;
    AppWindow w;
    QList<SavedPlace> _history; // newest first, as the store keeps it
    QStringList _latestSlugs;

    QQuickItem *screen() const
    {
        QQuickItem *tab = findItem(w.view->rootObject(), QStringLiteral("tab0"));
        return tab ? tab->property("item").value<QQuickItem *>() : nullptr;
    }
    HomeScreenModel *model() const
    {
        return screen() ? qobject_cast<HomeScreenModel *>(screen()->property("model").value<QObject *>()) : nullptr;
    }
    QQuickItem *item(const QString &name) const { return findItem(screen(), name); }
    bool shown(const QString &name) const
    {
        QQuickItem *found = item(name);
        return found && found->isVisible() && found->width() > 0;
    }

    // Scrolls the page to `contentY` (the flick settles at once).
    void scrollPage(qreal contentY)
    {
        QQuickItem *page = item("homePage");
        QVERIFY(page);
        page->setProperty("contentY", contentY);
        QTRY_COMPARE(page->property("contentY").toReal(), contentY);
    }
    // Scrolls the page until `target` is inside the window.
    void reveal(QQuickItem *target)
    {
        QQuickItem *page = item("homePage");
        QVERIFY(page && target);
        const qreal y = target->mapToItem(page->property("contentItem").value<QQuickItem *>(), QPointF(0, 0)).y();
        scrollPage(std::max<qreal>(0, y - 120));
    }

    const PageRoute &top() const { return *Navigator::instance().top(); }

    static QString serverName(const QString &slug) { return slug; }

    // The detail answer of a title as the server sends it.
    QJsonObject detailJson(const QString &slug)
    {
        QNetworkAccessManager network;
        std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(
            QUrl(QString::fromStdString(_server.origin()) + "/api/sites/phim/videos/" + slug))));
        QCoro::waitFor(qCoro(reply.get()).waitForFinished());
        return QJsonDocument::fromJson(reply->readAll()).object();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(_server.start());
        w.prepare(QString::fromStdString(_server.origin()));

        // A history of 20 episodes of 20 titles, three of them mostly watched.
        VideoRepository repository;
        const QList<VideoItem> latest = QCoro::waitFor(repository.getLatestVideos());
        QVERIFY(latest.size() >= 20);
        for (const VideoItem &item : latest)
            _latestSlugs << item.slug;
        for (int i = 0; i < 20; ++i) {
            const VideoDetailResponse detail = QCoro::waitFor(repository.getVideoDetail(latest[i].slug));
            QVERIFY(!detail.serverEpisodes.isEmpty());
            // The last server that has at least two episodes, and its second episode.
            SavedPlace place{latest[i].slug, detail.serverEpisodes.first().serverId, {}, i == 2 || i == 5 || i == 9};
            for (const ServerEpisode &server : detail.serverEpisodes)
                if (server.serverData.size() >= 2) {
                    place.serverId = server.serverId;
                    place.episodeSlug = server.serverData[1].slug;
                }
            if (place.episodeSlug.isEmpty())
                place.episodeSlug = detail.serverEpisodes.first().serverData.value(0).slug;
            _history << place;
        }
        for (int i = int(_history.size()) - 1; i >= 0; --i) {
            const SavedPlace &p = _history[i];
            QCoro::waitFor(WatchStore::instance().saveProgress(WatchEntry(
                {.videoId = i + 1, .videoSlug = p.slug, .title = p.slug, .thumb = "/images/thumbs/" + p.slug + ".jpg",
                 .serverId = p.serverId, .episodeSlug = p.episodeSlug, .episodeName = p.episodeSlug,
                 .positionMs = p.mostlyWatched ? 95000 : 30000 + 1000 * i, .durationMs = 100000})));
        }
        SiteApiService::instance().clearCache();

        // The first start finds the server failing, slowly.
        _server.addFault({.pathPattern = "/settings$", .delayMs = 1500, .status = 500});

        QVERIFY(w.open(1300, 900));
        QVERIFY(model());
    }

    void cleanupTestCase() { w.close(); }

    // The cases run as one story on one window: each after the first needs the
    // titles its predecessors brought in, and reports a failure, not a crash, when
    // an earlier case left none.
    void init()
    {
        QVERIFY(model());
        if (QLatin1String(QTest::currentTestFunction()) != QLatin1String("loadingThenTheErrorViewThenRetry"))
            QVERIFY2(model()->titlesReady() && !model()->featured().isEmpty(), "no home titles: an earlier case failed");
    }

    void loadingThenTheErrorViewThenRetry()
    {
        QTRY_VERIFY(shown("homeLoading"));
        QVERIFY(shown("staticHeader"));
        QVERIFY(!shown("featuredSlider"));
        w.shot("home-loading");

        QTRY_VERIFY_WITH_TIMEOUT(shown("homeError"), 5000);
        QVERIFY(!shown("homeLoading"));
        QCOMPARE(item("homeErrorText")->property("text").toString(), QString::fromUtf8(AppProvider::kErrorText));
        w.shot("home-error");

        _server.clearFaults();
        w.click(item("retryButton"));
        QTRY_VERIFY_WITH_TIMEOUT(shown("featuredSlider"), 5000);
        QVERIFY(!shown("homeError"));
        QVERIFY(!shown("staticHeader")); // the slider carries the header now
        QTRY_VERIFY(model()->titlesReady());
    }

    void wideLayout()
    {
        HomeScreenModel *home = model();
        const int n = int(home->featured().size());
        QVERIFY(n >= 2);
        FeaturedSlider *slider = home->slider();
        QCOMPARE(slider->page(), n * 1000 + 1);
        // The second featured title comes first.
        const QString second = home->featured()[1].value<FeaturedSlide>().title;
        QCOMPARE(item("featuredTitle")->property("text").toString(), second);
        QCOMPARE(item("featuredDots")->childItems().size() - 1, std::min(n, 6)); // dots and their repeater
        QVERIFY(!findItem(item("sliderHeader"), "headerActions")->isVisible()); // the shell's bar carries them
        QVERIFY(shown("hotSection"));
        QVERIFY(shown("latestSection"));
        QVERIFY(shown("rowSection0"));
        QVERIFY(shown("continueSection"));
        w.shot("home-wide");
        reveal(item("hotSection"));
        w.shot("home-wide-rows");
        scrollPage(0);
    }

    void sliderAdvancesWrapsAndRestartsOnDrag()
    {
        FeaturedSlider *slider = model()->slider();
        const int n = slider->count();
        const int start = slider->page();

        // A tick turns the page only while the slider can be seen; the page
        // was just scrolled back to its top.
        QTRY_VERIFY(slider->shown());
        slider->_onAdvanceTick();
        QTRY_COMPARE(slider->page(), start + 1);
        QCOMPARE(slider->currentIndex(), 2 % n);
        QTRY_COMPARE(item("featuredTitle")->property("text").toString(),
                     model()->featured()[2 % n].value<FeaturedSlide>().title);

        // After the last title comes the first again.
        slider->setPage(n * 1000 + n - 1);
        QCOMPARE(slider->currentIndex(), n - 1);
        QCOMPARE(slider->activeDot(), std::min(n - 1, 5));
        slider->_onAdvanceTick();
        QTRY_COMPARE(slider->currentIndex(), 0);
        QCOMPARE(slider->activeDot(), 0);

        // A drag to the next page turns it and starts a fresh six-second period.
        QTest::qWait(1000);
        QVERIFY(slider->advanceTimer().remainingTime() < 5400);
        const int before = slider->page();
        QQuickItem *strip = item("featuredStrip");
        const QPoint from = strip->mapToScene(QPointF(strip->width() * 0.6, strip->height() / 2)).toPoint();
        w.press(from);
        w.moveBy(from, QPoint(-200, 0), 10);
        QTRY_VERIFY(slider->dragging());
        slider->_onAdvanceTick(); // a tick while the user holds the strip does nothing
        w.release(from - QPoint(200, 0));
        QTRY_COMPARE(slider->page(), before + 1);
        QVERIFY(!slider->dragging());
        QVERIFY2(slider->advanceTimer().remainingTime() > 5600,
                 qPrintable(QString::number(slider->advanceTimer().remainingTime())));
    }

    void narrowLayoutAndBack()
    {
        FeaturedSlider *slider = model()->slider();
        slider->setPage(slider->page() + 3);
        w.resize(500, 900);
        QTRY_VERIFY(findItem(item("sliderHeader"), "headerActions")->isVisible());
        // The slider is re-centred on its starting page.
        QCOMPARE(slider->page(), FeaturedSlider::startPage(slider->count()));
        w.shot("home-narrow");
        reveal(item("hotSection"));
        w.shot("home-narrow-rows");
        scrollPage(0);
        slider->setPage(slider->page() + 2);
        w.resize(1300, 900);
        QTRY_VERIFY(!findItem(item("sliderHeader"), "headerActions")->isVisible());
        QCOMPARE(slider->page(), FeaturedSlider::startPage(slider->count()));
    }

    void continueWatchingFromTheHistory()
    {
        HomeScreenModel *home = model();
        QStringList expected;
        for (const SavedPlace &place : _history)
            if (!place.mostlyWatched && expected.size() < 12)
                expected << place.slug;
        QStringList shownSlugs;
        for (const WatchEntry &entry : home->continueWatchingEntries())
            shownSlugs << entry.videoSlug();
        QCOMPARE(shownSlugs, expected);

        // A double click opens the player once, on the saved server and episode.
        const int depth = Navigator::instance().depth();
        QQuickItem *card = item("continueCard0");
        reveal(card);
        w.doubleClickAt(card, QPointF(card->width() / 2, 40));
        QTRY_COMPARE(Navigator::instance().depth(), depth + 1);
        QTest::qWait(300);
        QCOMPARE(Navigator::instance().depth(), depth + 1);
        QCOMPARE(top().screenId, QStringLiteral("player"));
        const auto request = top().properties.value("request").value<PlayerRequest>();
        QCOMPARE(request.video.slug, _history[0].slug);
        QCOMPARE(request.server.serverId, _history[0].serverId);
        QCOMPARE(request.server.serverData.value(request.initialIndex).slug, _history[0].episodeSlug);
        QVERIFY(home->openingPlayer());

        // Back from the player: the row is read again (a newer save shows first).
        QCoro::waitFor(WatchStore::instance().saveProgress(WatchEntry(
            {.videoId = 99, .videoSlug = _latestSlugs[21], .title = "new", .serverId = "vip", .episodeSlug = "tap-1",
             .positionMs = 1000, .durationMs = 100000})));
        w.popToFirst();
        QTRY_VERIFY(!home->openingPlayer());
        QTRY_COMPARE(home->continueWatchingEntries().first().videoSlug(), _latestSlugs[21]);
        QCOMPARE(home->continueWatchingEntries().size(), 12);
    }

    // The saved server has no episodes any more: another server that has them
    // is chosen. A title where no server has episodes cannot be played.
    void continueWatchingChoosesOnlyServersWithEpisodes()
    {
        HomeScreenModel *home = model();
        const QString slug = _latestSlugs[22];
        QJsonObject body = detailJson(slug);
        QJsonArray servers = body.value("server_episodes").toArray();
        QVERIFY(servers.size() >= 2);
        QJsonObject emptied = servers[0].toObject();
        const QString savedServer = emptied.value("server_id").toString();
        emptied.insert("server_data", QJsonArray());
        servers[0] = emptied;
        body.insert("server_episodes", servers);
        const std::string path = "/api/sites/phim/videos/" + slug.toStdString();
        _server.setRawResponse(path, 200, "application/json", QJsonDocument(body).toJson().toStdString());
        SiteApiService::instance().clearCache();

        QCoro::waitFor(WatchStore::instance().saveProgress(WatchEntry(
            {.videoId = 100, .videoSlug = slug, .title = slug, .serverId = savedServer, .episodeSlug = "tap-1",
             .positionMs = 1000, .durationMs = 100000})));
        QCoro::waitFor(home->loadContinueWatching());
        QCOMPARE(home->continueWatchingEntries().first().videoSlug(), slug);
        home->openContinueWatching(0);
        QTRY_COMPARE(top().screenId, QStringLiteral("player"));
        const auto request = top().properties.value("request").value<PlayerRequest>();
        QVERIFY(request.server.serverId != savedServer);
        QVERIFY(!request.server.serverData.isEmpty());
        w.popToFirst();

        // No server with episodes: a toast, and no player.
        for (int i = 0; i < servers.size(); ++i) {
            QJsonObject server = servers[i].toObject();
            server.insert("server_data", QJsonArray());
            servers[i] = server;
        }
        body.insert("server_episodes", servers);
        _server.setRawResponse(path, 200, "application/json", QJsonDocument(body).toJson().toStdString());
        SiteApiService::instance().clearCache();
        const int depth = Navigator::instance().depth();
        home->openContinueWatching(0);
        QTRY_COMPARE(AppNotify::instance().message(), QStringLiteral("Không thể mở trình phát"));
        QCOMPARE(AppNotify::instance().type(), int(AppNotify::Error));
        QTRY_VERIFY(!home->openingPlayer());
        QCOMPARE(Navigator::instance().depth(), depth);
        _server.clearRawResponses();
    }

    void cardsAndHeadersOpenTheirRoutes()
    {
        HomeScreenModel *home = model();
        // A latest card: the detail screen with its hero tag and poster.
        QQuickItem *card = item("latestCard0");
        reveal(card);
        w.clickAt(card, QPointF(40, 60));
        QTRY_COMPARE(top().screenId, QStringLiteral("detail"));
        QCOMPARE(top().transition, PageRoute::Transition::Expand);
        const QString slug = _latestSlugs[0];
        QCOMPARE(top().properties.value("slug").toString(), slug);
        QCOMPARE(top().properties.value("heroTag").toString(), "latest_" + slug);
        QVERIFY(top().properties.value("posterUrl").toString().startsWith("http://127.0.0.1"));
        w.popToFirst();

        // "Xem thêm" of the ranking: the list of the week's hot titles.
        QQuickItem *hot = item("hotSection");
        reveal(hot);
        w.click(findItem(hot, "moreLink"));
        QTRY_COMPARE(top().screenId, QStringLiteral("video_list"));
        QCOMPARE(top().properties.value("filterType").toString(), QStringLiteral("hot_period"));
        QCOMPARE(top().properties.value("filterValue").toString(), QStringLiteral("week"));
        w.popToFirst();

        // A ranked poster opens the detail with its "ranked_" tag.
        QQuickItem *ranked = item("rankedCard0");
        w.clickAt(ranked, QPointF(ranked->width() / 2, 60));
        QTRY_COMPARE(top().screenId, QStringLiteral("detail"));
        QVERIFY(top().properties.value("heroTag").toString().startsWith("ranked_"));
        w.popToFirst();

        // Every configured row leads to its taxonomy, or to the latest titles.
        const QVariantList rows = home->rows();
        for (int i = 0; i < rows.size(); ++i) {
            const auto row = rows[i].value<HomeRowView>();
            home->openList(row.title, row.filterValue, row.filterType);
            QTRY_COMPARE(top().screenId, QStringLiteral("video_list"));
            if (row.key.startsWith("row")) {
                QCOMPARE(top().properties.value("filterType").toString(), QStringLiteral("sort"));
                QCOMPARE(top().properties.value("filterValue").toString(), QStringLiteral("latest"));
            }
            w.popToFirst();
        }

        // "Thông tin": the detail without hero tag or poster.
        w.view->rootObject()->setProperty("focus", true);
        scrollPage(0);
        w.click(item("featuredInfoButton"));
        QTRY_COMPARE(top().screenId, QStringLiteral("detail"));
        QVERIFY(!top().properties.contains("heroTag"));
        QVERIFY(!top().properties.contains("posterUrl"));
        w.popToFirst();
    }

    void rowArrowsMoveARowOnWideWindows()
    {
        QQuickItem *latest = item("latestSection");
        reveal(latest);
        QQuickItem *row = item("latestRow");
        QQuickItem *arrows = findItem(latest, "rowArrows");
        QVERIFY(row && arrows);
        QQuickItem *forward = findItem(arrows, "rowArrowForward");
        QVERIFY(!forward->isVisible());
        // The mouse over the row shows the arrows; the forward one moves it.
        w.hover(row);
        QTRY_VERIFY(forward->isVisible());
        QVERIFY(!findItem(arrows, "rowArrowBack")->isVisible()); // at the start already
        const qreal before = row->property("contentX").toReal();
        w.click(forward);
        QTRY_VERIFY(row->property("contentX").toReal() > before + row->width() * 0.5);
        QTRY_VERIFY(findItem(arrows, "rowArrowBack")->isVisible());
    }

    void aFailedRefreshKeepsTheTitlesAndSaysSoInAToast()
    {
        HomeScreenModel *home = model();
        const int featured = int(home->featured().size());
        SiteApiService::instance().clearCache();
        _server.addFault({.pathPattern = "/settings$", .status = 500});
        QCoro::waitFor(home->refreshNow());
        QCOMPARE(AppNotify::instance().message(), QString::fromUtf8(AppProvider::kErrorText));
        QCOMPARE(int(home->featured().size()), featured);
        QVERIFY(shown("featuredSlider"));
        QVERIFY(!shown("homeError"));
        w.shot("home-error-toast");
        _server.clearFaults();
    }

    void pullToRefreshByDragAndWheel()
    {
        HomeScreenModel *home = model();
        QQuickItem *page = item("homePage");
        scrollPage(0);
        QSignalSpy refreshes(home, &HomeScreenModel::refreshingChanged);

        // Drag the page down from the top, past the threshold.
        const QPoint from(650, 300);
        w.press(from);
        w.moveBy(from, QPoint(0, 300), 15);
        w.release(from + QPoint(0, 300));
        QTRY_VERIFY(refreshes.count() >= 1);
        QTRY_VERIFY(!home->refreshing());

        // The wheel turned up at the top does the same.
        refreshes.clear();
        for (int i = 0; i < 3; ++i) {
            w.wheel(QPoint(650, 400), 120);
            QTest::qWait(30);
        }
        QTRY_VERIFY(refreshes.count() >= 1);
        QTRY_VERIFY(!home->refreshing());

        // Further down the page, the wheel scrolls and does not refresh.
        page->setProperty("contentY", 600);
        refreshes.clear();
        w.wheel(QPoint(650, 400), 120);
        QTest::qWait(300); // a refresh would have begun, the scroll has moved
        QCOMPARE(refreshes.count(), 0);
        QVERIFY(page->property("contentY").toReal() < 600);
    }
};

QTEST_MAIN(TestHomeScreen)
#include "test_home_screen.moc"
