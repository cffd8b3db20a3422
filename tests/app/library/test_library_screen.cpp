// The library in a real window over the real watch store and the sample catalogue:
// a history card reopens the player on its episode (servers without episodes are
// never chosen) and the tab reloads once the player closes; Delete acts on the card
// under the mouse; a failing store keeps the list; the watch-later tab from its route.
#include "../qml_support.h"
#include "app/app_window.h"

#include "data/dto/media_url.h"
#include "data/local/preferences.h"
#include "data/local/watch_store.h"
#include "data/repository/video_repository.h"
#include "navigation/screen_table.h"
#include "platform/video/video_controller.h"
#include "playback/player_request.h"
#include "sample_server.h"
#include "screens/library/library_tab_model.h"
#include "screens/player/player_screen_model.h"
#include "theme/app_notify.h"

#include <QScopeGuard>
#include <QSignalSpy>

#include <sqlite3.h>

// Runs the library tabs against one window and one sample server that stay up for the whole run.
// initTestCase picks two catalogue titles, series and film, which later tests only read and use to
// build store rows. Each test seeds the watch store first, then opens the library, acts by mouse,
// key or model call, and checks the tab model, the navigator, the toast or the store itself. Rows
// come back newest first, so the order of the saves decides which card has which index. cleanup
// closes the pages and empties the store, so no test depends on rows left by another.
class TestLibraryScreen : public QObject
{
    Q_OBJECT

    sample::SampleServer server;
    AppWindow w;
    VideoDetailResponse series; // a title with several servers and episodes
    // Another title than series, sure only to have an episode on its first server; it may have
    // several servers too.
    VideoDetailResponse film;

    WatchStore &store() { return WatchStore::instance(); }
    // Null until the history tab's frame exists, which lets tests wait on it with QTRY_VERIFY and
    // lets the route test check that the tab was not built. It is looked up again on each call, so
    // no model pointer outlives its page.
    HistoryTabModel *history() const
    {
        QQuickItem *frame = w.item("historyTabFrame");
        return frame ? frame->property("tabModel").value<HistoryTabModel *>() : nullptr;
    }
    WatchLaterTabModel *later() const
    {
        QQuickItem *frame = w.item("watchLaterTabFrame");
        return frame ? frame->property("tabModel").value<WatchLaterTabModel *>() : nullptr;
    }
    // The poster goes into thumb and the title's own thumb into landscapeThumb, so the two
    // pictures must not be swapped here. Position and duration are milliseconds; tests pass 0 and
    // 0 when progress does not matter.
    static WatchEntry entry(const VideoDetail &video, const QString &serverId, const EpisodeInput &episode,
                            qint64 positionMs, qint64 durationMs)
    {
        return WatchEntry({.videoId = video.id, .videoSlug = video.slug, .title = video.title, .thumb = video.poster,
                           .serverId = serverId, .episodeSlug = episode.slug, .episodeName = episode.name,
                           .positionMs = positionMs, .durationMs = durationMs, .landscapeThumb = video.thumb});
    }
    void clearStores()
    {
        QCoro::waitFor(store().clearHistory());
        QCoro::waitFor(store().clearWatchLater());
    }
    // Rows must be saved before this is called, so that the load awaited here finds them. The
    // model is awaited before isLoading() is asked, because history() is null until the tab is
    // built.
    void openHistory()
    {
        w.click(w.item("actionItem1")); // the shell's "Lịch sử"
        QTRY_VERIFY(history());
        QTRY_VERIFY(!history()->isLoading());
        AppWindow::settle();
    }
    // Reads the request from the top page, so wait until that page is the player: on another page
    // the property is absent and a default request comes back.
    PlayerRequest pushedRequest() const
    {
        return Navigator::instance().top()->properties.value("request").value<PlayerRequest>();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(server.start());
        w.prepare(QString::fromStdString(server.origin()));
        // The player screen this tab opens plays without sound.
        PlayerScreenModel::Services services;
        // Keeps the backend's options except for the audio output, and opens the address before
        // handing the controller over to the player.
        services.openVideo = [](const QString &url) {
            VideoOptions options = VideoOptions::fromBackend();
            options.audioOutput = QStringLiteral("null");
            auto video = std::make_unique<VideoController>(options);
            video->openUrl(url, {{"User-Agent", "Mozilla/5.0"}});
            return std::unique_ptr<AbstractVideoController>(std::move(video));
        };
        // Set before the window opens, so it is in place for whichever player a test opens.
        PlayerScreenModel::setServices(services);
        QVERIFY(w.open(1300, 800));
        // Titles of the sample catalogue: a series with two servers of episodes, and a film.
        VideoRepository repository;
        const QList<VideoItem> latest = QCoro::waitFor(repository.getLatestVideos());
        for (const VideoItem &item : latest) {
            const VideoDetailResponse detail = QCoro::waitFor(repository.getVideoDetail(item.slug));
            int withEpisodes = 0;
            // Each comparison adds 0 or 1, so this counts servers, not episodes: servers with 12,
            // 5 and 1 episodes give 2. Three is the least that lets a test use serverData[2].
            for (const ServerEpisode &s : detail.serverEpisodes)
                withEpisodes += s.serverData.size() >= 3;
            // The else keeps the two titles distinct. Once series is taken, a later title with
            // many servers can still become film, since the first condition then fails.
            if (!series.video && withEpisodes >= 2)
                series = detail;
            else if (!film.video && detail.serverEpisodes.size() >= 1 && !detail.serverEpisodes[0].serverData.isEmpty())
                film = detail;
        }
        // The tests dereference both titles without checking. A failure here makes Qt Test skip
        // every test function.
        QVERIFY(series.video && film.video);
    }

    // Runs after each test, failed ones included. Pages are closed and settled before the store is
    // cleared, so a row written while a page closes is removed too. The canned responses and the
    // window size are reset because some tests change them.
    void cleanup()
    {
        Navigator::instance().popToFirst();
        AppWindow::settle();
        clearStores();
        server.clearRawResponses();
        w.resize(1300, 800);
    }

    void cleanupTestCase() { w.close(); }

    void gridColumns()
    {
        QCOMPARE(HistoryTabModel::columns(1000), 3);
        QCOMPARE(WatchLaterTabModel::columns(1000), 5);
        QCOMPARE(HistoryTabModel::columns(400), 2);
        QCOMPARE(WatchLaterTabModel::columns(4000), 10);
        // At 1000 wide there are 3 columns and so 2 gaps of 14: (1000 - 32 - 28) / 3 is about
        // 313.3 wide, 176.25 high at 16:9, and 232.25 with the fixed 56. If the column count
        // changes, the divisor and the number of gaps change together.
        QCOMPARE(HistoryTabModel::cellHeight(1000), (1000 - 32 - 2 * 14) / 3.0 * 9 / 16 + 56);
        // Five columns leave 4 gaps of 12: (1000 - 32 - 48) / 5 = 184 wide, 276 high at 2:3, and
        // 322 with the fixed 46.
        QCOMPARE(WatchLaterTabModel::cellHeight(1000), (1000 - 32 - 4 * 12) / 5.0 * 3 / 2 + 46);
    }

    // A card reopens the player on the server and episode last watched (the position
    // is the player's to find); a second quick click opens nothing more; the tab
    // reloads once the player is closed.
    void historyOpensThePlayerAndReloadsAfter()
    {
        const VideoDetail &video = *series.video;
        const ServerEpisode &second = series.serverEpisodes[1];
        // Saved first, so the film is the older row and the series saved next becomes card 0.
        QCoro::waitFor(store().saveProgress(entry(*film.video, film.serverEpisodes[0].serverId,
                                                  film.serverEpisodes[0].serverData[0], 0, 0)));
        // 60000 of 240000 ms is 25%, with 180000 ms or 3:00 left, and reads as 1:00 / 4:00; the
        // labels checked below follow from these numbers. Episode index 2 on the second server is
        // what the player must be given back.
        QCoro::waitFor(store().saveProgress(entry(video, second.serverId, second.serverData[2], 60000, 240000)));
        openHistory();
        QCOMPARE(history()->count(), 2);
        QVERIFY(w.text(video.title));
        QVERIFY(w.text(history()->list()[0].episodeLabel() + " · 25% · Còn 3:00"));
        QVERIFY(w.text("1:00 / 4:00"));
        w.hover(w.item("historyCard0"));
        QTRY_COMPARE(history()->hoveredIndex(), 0);
        QVERIFY(w.item("historyCard0") && findItem(w.item("historyCard0"), "hoverVeil")->isVisible());
        w.shot("library-history-hover");
        // Parks the pointer away from the cards; -1 means that no card is hovered.
        QTest::mouseMove(w.view.get(), QPoint(5, 5));
        QTRY_COMPARE(history()->hoveredIndex(), -1);
        w.shot("library-history-wide");
        // At 500 wide the entries are shown as rows instead of cards, so the window is widened
        // again before a card is clicked.
        w.resize(500, 800);
        QTRY_VERIFY(w.item("historyRow0") && w.item("historyRow0")->isVisible());
        w.shot("library-history-narrow");
        w.resize(1300, 800);
        QTRY_VERIFY(w.item("historyCard0") && w.item("historyCard0")->isVisible());
        AppWindow::settle();

        // Created after the first load and the resizing, so only changes from the click onwards
        // are counted.
        QSignalSpy reloads(history(), &LibraryTabModel::entriesChanged);
        w.click(w.item("historyCard0"));
        w.click(w.item("historyCard0"));
        QTRY_COMPARE(Navigator::instance().top()->screenId, QString("player"));
        // Gives a second player time to appear if the second click had been accepted; checking the
        // depth at once could miss it.
        QTest::qWait(300);
        QCOMPARE(Navigator::instance().depth(), 3); // the shell, the library, one player
        const PlayerRequest request = pushedRequest();
        QCOMPARE(request.video.slug, video.slug);
        QCOMPARE(request.server.serverId, second.serverId);
        QCOMPARE(request.initialIndex, 2);
        QCOMPARE(reloads.count(), 0);

        QVERIFY(Navigator::instance().maybePop());
        // At least one, since a reload may announce its entries more than once.
        QTRY_VERIFY(reloads.count() >= 1); // reloaded after the player closed
        QVERIFY(!history()->isOpening());
    }

    // The saved server is gone and the first server has no episodes: the chooser takes
    // the first server that has some. With none at all: "Không thể mở trình phát".
    void serversWithoutEpisodesAreNeverChosen()
    {
        const QString detailPath = "/api/sites/phim/videos/";
        const std::string video = R"("video":{"id":7,"slug":"SLUG","title":"Phim SLUG","thumb":"","poster":""})";
        auto body = [&](const std::string &slug, const std::string &servers) {
            std::string v = video;
            // Fills both places that hold SLUG, the slug and the title. The search restarts from
            // the beginning each time, so a slug that itself contained SLUG would never let the
            // loop end.
            for (size_t at; (at = v.find("SLUG")) != std::string::npos;)
                v.replace(at, 4, slug);
            return R"({"success":true,)" + v + R"(,"server_episodes":)" + servers + "}";
        };
        const std::string link = server.origin() + "/media/hls/ts/index.m3u8";
        // The empty server comes first on purpose: taking simply the first server would give "a",
        // while the right choice is "b", whose episodes are named 1 and 2.
        server.setRawResponse((detailPath + "mot-phan").toStdString(), 200, "application/json",
            body("mot-phan", R"([{"server_name":"Trống","server_id":"a","server_data":[]},)"
                             R"({"server_name":"Có","server_id":"b","server_data":[{"name":"1","slug":"tap-1","link_m3u8":")" + link
                                 + R"(","link_embed":"","thumb":""},{"name":"2","slug":"tap-2","link_m3u8":")" + link
                                 + R"(","link_embed":"","thumb":""}]}])"));
        server.setRawResponse((detailPath + "rong").toStdString(), 200, "application/json",
            body("rong", R"([{"server_name":"Trống","server_id":"a","server_data":[]}])"));
        // Neither the server id nor the episode slug exists in the canned answers, so the name is
        // the only thing left to match. For "mot-phan" the name 2 is at index 1 of server "b".
        auto saved = [](const QString &slug, const QString &episodeName) {
            return WatchEntry({.videoSlug = slug, .title = "Phim " + slug, .serverId = "gone",
                               .episodeSlug = "doi-ten", .episodeName = episodeName});
        };
        // The failing title is saved first and so ends as card 2, after "mot-phan" at 0 and "rong"
        // at 1.
        server.setRawResponse((detailPath + "loi-mang").toStdString(), 500, "application/json", "{}");
        QCoro::waitFor(store().saveProgress(saved("loi-mang", "1")));
        QCoro::waitFor(store().saveProgress(saved("rong", "1")));
        QCoro::waitFor(store().saveProgress(saved("mot-phan", "2"))); // newest: card 0
        openHistory();
        QCOMPARE(history()->list()[0].videoSlug(), QString("mot-phan"));

        w.click(w.item("historyCard0"));
        QTRY_COMPARE(Navigator::instance().top()->screenId, QString("player"));
        QCOMPARE(pushedRequest().server.serverId, QString("b"));
        QCOMPARE(pushedRequest().initialIndex, 1); // the episode found by its name
        QVERIFY(Navigator::instance().maybePop());
        AppWindow::settle();
        // The next card is clicked only once this opening is over, as a click during an opening is
        // ignored.
        QTRY_VERIFY(!history()->isOpening());

        w.click(w.item("historyCard1"));
        QTRY_COMPARE(AppNotify::instance().message(), QString("Không thể mở trình phát"));
        QCOMPARE(AppNotify::instance().type(), int(AppNotify::Error));
        QTRY_VERIFY(!history()->isOpening());
        QCOMPARE(Navigator::instance().top()->screenId, QString("library"));

        // A detail that cannot be fetched (a title not fetched before: answers are cached).
        w.click(w.item("historyCard2"));
        // A different text from the one for a title without episodes, so the two failures are told
        // apart by their message.
        QTRY_COMPARE(AppNotify::instance().message(), QString("Không thể mở lịch sử xem"));
        QTRY_VERIFY(!history()->isOpening());
    }

    // Delete and Backspace act on the card under the mouse, and only then.
    void deleteKeyOnTheHoveredCard()
    {
        const ServerEpisode &s = series.serverEpisodes[0];
        QCoro::waitFor(store().saveProgress(entry(*film.video, film.serverEpisodes[0].serverId, film.serverEpisodes[0].serverData[0], 0, 0)));
        QCoro::waitFor(store().saveProgress(entry(*series.video, s.serverId, s.serverData[0], 1000, 2000)));
        QCoro::waitFor(store().saveProgress(entry(*series.video, s.serverId, s.serverData[1], 1000, 2000)));
        openHistory();
        QCOMPARE(history()->count(), 2); // one card per title
        // With no card under the pointer the key must do nothing. The wait below gives a wrong
        // removal time to show, and the depth of 2, shell and library, proves that no page was
        // opened or closed.
        QTest::mouseMove(w.view.get(), QPoint(5, 5));
        w.key(Qt::Key_Delete);
        QTest::qWait(200);
        QCOMPARE(history()->count(), 2);
        QCOMPARE(Navigator::instance().depth(), 2);

        w.hover(w.item("historyCard0"));
        QTRY_COMPARE(history()->hoveredIndex(), 0);
        w.key(Qt::Key_Delete);
        QTRY_COMPARE(history()->count(), 1);
        QTRY_COMPARE(AppNotify::instance().message(), "Đã xóa \"" + series.video->title + "\" khỏi lịch sử");
        // Every episode of the title left the history.
        const QList<WatchEntry> left = QCoro::waitFor(store().getHistory());
        // Asks the store rather than the model: two episodes of the series were saved under one
        // card, and both rows must be gone.
        QCOMPARE(left.size(), 1);
        QCOMPARE(left[0].videoSlug(), film.video->slug);

        // The film has moved up to index 0 after the removal, so the same item name now means
        // another title.
        w.hover(w.item("historyCard0"));
        QTRY_COMPARE(history()->hoveredIndex(), 0);
        w.key(Qt::Key_Backspace);
        QTRY_COMPARE(history()->count(), 0);
        QTRY_VERIFY(w.item("emptyView") && w.item("emptyView")->isVisible());
        QVERIFY(w.text("Chưa có lịch sử xem"));
        w.shot("library-history-empty");
    }

    // A store that cannot write: an error toast, and the list as the store still holds it.
    void storeFailureDuringRemoval()
    {
        QCoro::waitFor(store().saveProgress(entry(*film.video, film.serverEpisodes[0].serverId, film.serverEpisodes[0].serverData[0], 0, 0)));
        QCoro::waitFor(store().addWatchLater(WatchLaterEntry({.videoSlug = film.video->slug, .title = film.video->title})));
        openHistory();
        QCOMPARE(history()->count(), 1);

        sqlite3 *other = nullptr;
        QCOMPARE(sqlite3_open(Preferences::instance().databasePath().toUtf8().constData(), &other), SQLITE_OK);
        // A second connection holds the write lock, so the app's own writes fail. In SQLite's WAL
        // mode other connections can still read meanwhile, which the history check below relies on
        // if it reads the file; other journal modes would block reads as well.
        QCOMPARE(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        bool locked = true;
        // std::exchange lets the rollback run once only, whether it is called in the middle of the
        // test or by the guard at its end.
        auto unlock = [&] {
            if (std::exchange(locked, false))
                sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        };
        const auto release = qScopeGuard([&] { unlock(); sqlite3_close(other); }); // also when a check fails
        w.hover(w.item("historyCard0"));
        QTRY_VERIFY(findItem(w.item("historyCard0"), "hoverRemove")->isVisible());
        w.click(findItem(w.item("historyCard0"), "hoverRemove"));
        // The longer limit leaves room for a store that waits on the lock before it gives up.
        QTRY_COMPARE_WITH_TIMEOUT(AppNotify::instance().message(), QString("Không thể xóa khỏi lịch sử"), 10000);
        QCOMPARE(AppNotify::instance().type(), int(AppNotify::Error));
        QTRY_COMPARE(history()->count(), 1);
        QCOMPARE(QCoro::waitFor(store().getHistory()).size(), 1);

        // The same on the watch-later tab.
        w.click(w.item("tabButton1"));
        QTRY_VERIFY(later() && !later()->isLoading());
        // Called on the model directly, without going through a card; the index is the position in
        // the list.
        later()->remove(0);
        QTRY_COMPARE_WITH_TIMEOUT(AppNotify::instance().message(), QString("Không thể xóa khỏi xem sau"), 10000);
        QCOMPARE(later()->count(), 1);
        unlock();

        // Writable again: the removal goes through.
        later()->remove(0);
        // Index 0 is still the film, because the failed attempt left it in the list.
        QTRY_COMPARE(later()->count(), 0);
        QTRY_COMPARE(AppNotify::instance().message(), "Đã xóa \"" + film.video->title + "\" khỏi xem sau");
    }

    // "/library/later" opens the watch-later tab; a card opens the title's detail
    // screen with its hero tag and poster.
    void watchLaterFromItsRoute()
    {
        // The film is saved before the series, so the series is entry 0 and the film entry 1.
        QCoro::waitFor(store().addWatchLater(WatchLaterEntry({.videoId = film.video->id, .videoSlug = film.video->slug,
                                                              .title = film.video->title, .thumb = film.video->poster})));
        QCoro::waitFor(store().addWatchLater(WatchLaterEntry({.videoId = series.video->id, .videoSlug = series.video->slug,
                                                              .title = series.video->title, .thumb = series.video->poster})));
        QVERIFY(Navigator::instance().pushNamed("/library/later"));
        QTRY_VERIFY(later());
        QTRY_VERIFY(!later()->isLoading());
        QVERIFY(!history()); // the history tab is built only when first shown
        QCOMPARE(w.item("libraryTabs")->property("currentIndex").toInt(), 1);
        AppWindow::settle();
        QVERIFY(w.text(series.video->title));
        w.hover(w.item("watchLaterCard1"));
        QTRY_COMPARE(later()->hoveredIndex(), 1);
        w.shot("library-later-hover");
        QTest::mouseMove(w.view.get(), QPoint(5, 5));
        w.shot("library-later-wide");
        w.resize(500, 800);
        QTRY_VERIFY(w.item("watchLaterRow0") && w.item("watchLaterRow0")->isVisible());
        w.shot("library-later-narrow");

        w.click(w.item("watchLaterRow0"));
        QTRY_COMPARE(Navigator::instance().top()->screenId, QString("detail"));
        const PageRoute *detail = Navigator::instance().top();
        QCOMPARE(detail->properties.value("slug").toString(), series.video->slug);
        QCOMPARE(detail->properties.value("heroTag").toString(), "lib_" + series.video->slug);
        // The route carries the resolved address, not the poster as it is stored.
        QCOMPARE(detail->properties.value("posterUrl").toString(), resolveMediaUrl(series.video->poster));
        QCOMPARE(detail->transition, PageRoute::Transition::Expand);
        QVERIFY(Navigator::instance().maybePop());
        AppWindow::settle();

        // Empty, both layouts.
        QCoro::waitFor(store().clearWatchLater());
        // The rows were deleted in the store directly, so load() makes the open tab read it again.
        later()->load();
        QTRY_VERIFY(w.text("Chưa có phim xem sau"));
        w.shot("library-later-empty-narrow");
        w.resize(1300, 800);
        w.shot("library-later-empty-wide");
    }
};

// Supplies main and runs the private slots in the order they are declared. The moc include after
// it is needed because a class with Q_OBJECT is defined in this .cpp.
QTEST_MAIN(TestLibraryScreen)
#include "test_library_screen.moc"
