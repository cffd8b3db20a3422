// The player screen in a real window on the sample catalogue, opened through its
// route as the detail screen opens it: the pre-roll, the first frame, the resume
// sheet and the save guard, auto-advance, stale openings, the episode grid and
// its filter, the download button live from the engine, full screen and back,
// and the embed-only fallback.
#include "qml_support.h"

#include "player_fixture.h"

#include "data/local/watch_store.h"
#include "platform/wake_lock.h"
#include "playback/desktop_controls_model.h"
#include "playback/player_route.h"
#include "services/download_service.h"
#include "navigation/swipe_navigation.h"

#include <QDesktopServices>
#include <QScopeGuard>
#include <QSignalSpy>

// Records what the system browser would have been asked to open.
class BrowserRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened << url; }
};

class TestPlayerScreen : public QObject
{
    Q_OBJECT

    PlayerFixture f;

    // Opens the screen as a click does: the route first (which may begin opening
    // the stream: `_openedAtClick`), then the page.
    PlayerScreenModel *openPlayer(const PlayerRequest &request)
    {
        const qsizetype before = f.made.size();
        PageRoute route = playerRoute(request);
        _openedAtClick = f.made.size() > before ? f.made.last() : nullptr;
        Navigator::instance().pushRoute(std::move(route));
        PlayerScreenModel *model = nullptr;
        [&] {
            QTRY_VERIFY_WITH_TIMEOUT((model = f.model()) != nullptr, 5000);
            QTRY_COMPARE(f.currentPage()->opacity(), 1.0); // the page has faded in
        }();
        return model;
    }

    // Back to the shell, the player's page destroyed at the end of its exit.
    void leavePlayer()
    {
        const QPointer<QQuickItem> page = f.currentPage();
        f.popToFirst();
        QTRY_VERIFY_WITH_TIMEOUT(f.model() == nullptr, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(page.isNull(), 5000);
    }

    VideoSurface *surface() const
    {
        auto *view = f.item("playerView");
        return view ? view->findChild<VideoSurface *>() : nullptr;
    }

    QList<WatchEntry> history() { return QCoro::waitFor(WatchStore::instance().getHistory()); }

    std::optional<WatchEntry> saved(const QString &videoSlug, const QString &episodeSlug)
    {
        for (const WatchEntry &entry : history())
            if (entry.videoSlug() == videoSlug && entry.episodeSlug() == episodeSlug)
                return entry;
        return std::nullopt;
    }

    void seedHistory(const PlayerRequest &request, int index, qint64 positionMs, qint64 durationMs)
    {
        const EpisodeInput &episode = request.server.serverData[index];
        QCoro::waitFor(WatchStore::instance().saveProgress(WatchEntry({.videoId = request.video.id,
                                                                        .videoSlug = request.video.slug,
                                                                        .title = request.video.title,
                                                                        .serverId = "another-server",
                                                                        .episodeSlug = episode.slug,
                                                                        .episodeName = episode.name,
                                                                        .positionMs = positionMs,
                                                                        .durationMs = durationMs})));
    }

    // A server of `count` episodes named 1…count on the sample TS stream (or `links`).
    PlayerRequest syntheticRequest(int count, const QStringList &links = {})
    {
        PlayerRequest request = PlayerFixture::sampleRequest();
        request.video.slug = QStringLiteral("synthetic-%1").arg(++_synthetic);
        request.server.serverId = QStringLiteral("syn");
        request.server.serverName = QStringLiteral("Server Thử");
        request.server.serverData.clear();
        for (int i = 0; i < count; ++i) {
            const QString link = i < links.size() ? links[i] : f.origin() + "/media/hls/ts/index.m3u8";
            request.server.serverData.append(
                EpisodeInput{QString::number(i + 1), QStringLiteral("tap-%1").arg(i + 1), link, {}});
        }
        return request;
    }
    int _synthetic = 0;
    QPointer<AbstractVideoController> _openedAtClick; // the player the last click made, before the page

private slots:
    void initTestCase()
    {
        QVERIFY(f.start());
        f.useAds(false);
    }

    void cleanupTestCase() { f.stop(); }

    void cleanup()
    {
        if (f.model())
            leavePlayer();
        QTRY_COMPARE_WITH_TIMEOUT(f.alive(), 0, 5000); // nothing of a closed player stays
        QTRY_COMPARE(SwipeNavigation::holdCount(), 0); // given back when the page goes
        QTRY_COMPARE(WakeLock::instance().holdCount(), 0);
        QVERIFY(!WindowManager::instance().isFullScreen());
    }

    // The pre-roll shows when the manifest's rule fires, and only once per
    // screen; the episode opens after it, to its first frame; the swipe-back
    // gesture and the wake lock are held while the player is open and playing.
    void prerollThenFirstFrame()
    {
        f.useAds(true);
        PlayerScreenModel *model = openPlayer(PlayerFixture::sampleRequest());
        QVERIFY(model);
        QCOMPARE(model->area(), PlayerScreenModel::Preroll);
        QVERIFY(!_openedAtClick); // with a pre-roll due, nothing opens before it
        QCOMPARE(f.alive(), 0);
        QVERIFY(!SwipeNavigation::isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(findVisibleText(f.currentPage(), "Quảng cáo"), 5000);
        // The ad ends by itself after its 3 seconds; repeated end reports open the episode once.
        QSignalSpy opened(model, &PlayerScreenModel::videoControllerChanged);
        QTRY_VERIFY_WITH_TIMEOUT(model->area() != PlayerScreenModel::Preroll, 15000);
        model->prerollFinished();
        model->prerollFinished();
        QTRY_COMPARE_WITH_TIMEOUT(model->area(), PlayerScreenModel::Ready, 15000);
        QVERIFY(surface());
        QSignalSpy frames(surface(), &VideoSurface::frameRendered);
        QTRY_VERIFY_WITH_TIMEOUT(frames.count() > 0 || model->videoController()->position() > 0.5, 15000);
        QTRY_VERIFY_WITH_TIMEOUT(model->videoController()->isPlaying(), 15000);
        QCOMPARE(f.alive(), 1);
        QVERIFY(WakeLock::instance().isHeld());
        QCOMPARE(findVisibleText(f.currentPage(), "Ánh Trăng Đã Mất - Tập 1") != nullptr, true);
        f.shot("player_playing_wide", 1500);

        // Another episode: no second pre-roll.
        model->next();
        QCOMPARE(model->currentIndex(), 1);
        QVERIFY(model->area() != PlayerScreenModel::Preroll);
        QTRY_COMPARE_WITH_TIMEOUT(model->area(), PlayerScreenModel::Ready, 15000);
        QVERIFY(opened.count() >= 2);
        f.useAds(false);
    }

    // Without a pre-roll due, the click opens the stream before the page exists:
    // the player opens with no picture item on screen (its render context is
    // made ahead), paused; a route dropped unshown lets it go.
    void streamOpensAtTheClick()
    {
        QPointer<AbstractVideoController> video;
        {
            const qsizetype before = f.made.size();
            const PageRoute route = playerRoute(PlayerFixture::sampleRequest());
            QCOMPARE(f.made.size(), before + 1);
            video = f.made.last();
            QTRY_VERIFY_WITH_TIMEOUT(video && video->isInitialized(), 15000);
            QVERIFY(video->error().isEmpty());
            QVERIFY(!video->isPlaying());
            QVERIFY(!surface()); // no player page
        }
        QTRY_VERIFY(!video);
        QCOMPARE(f.alive(), 0);
    }

    // Under the pre-roll a tap on another episode only chooses what opens
    // when the ad ends: nothing plays under it, and it opens once, after.
    void episodeTapUnderThePrerollWaitsForIt()
    {
        f.useAds(true);
        const auto adsOff = qScopeGuard([this] { f.useAds(false); });
        PlayerScreenModel *model = openPlayer(syntheticRequest(6));
        QVERIFY(model);
        QCOMPARE(model->area(), PlayerScreenModel::Preroll);
        QTRY_VERIFY(f.item("episodeCell3"));
        f.click(f.item("episodeCell3"));
        QTRY_COMPARE(model->currentIndex(), 3);
        f.click(f.item("nextButton"));
        QTRY_COMPARE(model->currentIndex(), 4);
        QTest::qWait(300);
        QCOMPARE(model->area(), PlayerScreenModel::Preroll);
        QVERIFY(model->videoController() == nullptr);
        QVERIFY(!model->isResumeOffered());
        const qsizetype madeBefore = f.made.size();

        model->prerollFinished();
        QTRY_COMPARE_WITH_TIMEOUT(model->area(), PlayerScreenModel::Ready, 15000);
        QCOMPARE(model->currentIndex(), 4);
        QCOMPARE(f.made.size(), madeBefore + 1); // one opening, of the episode chosen
    }

    // Opened on episode 40 of a long server, the grid shows that episode once
    // it is laid out, in a wide and a narrow window.
    void episodeGridShowsTheCurrentEpisode_data()
    {
        QTest::addColumn<QSize>("openedAt");
        QTest::addColumn<QSize>("size");
        QTest::newRow("wide") << QSize(1300, 860) << QSize(1300, 860);
        QTest::newRow("narrow") << QSize(500, 860) << QSize(500, 860);
        // Opened with no room for the grid: it scrolls once it has its size.
        QTest::newRow("laid out later") << QSize(500, 300) << QSize(500, 860);
    }
    void episodeGridShowsTheCurrentEpisode()
    {
        QFETCH(QSize, openedAt);
        QFETCH(QSize, size);
        f.resize(openedAt.width(), openedAt.height());
        const auto wide = qScopeGuard([this] { f.resize(1300, 860); });
        PlayerRequest request = syntheticRequest(200);
        request.initialIndex = 150; // rows below the grid's first screen at every size
        PlayerScreenModel *model = openPlayer(request);
        QCOMPARE(model->currentIndex(), 150);
        if (size != openedAt) {
            QVERIFY(f.item("episodeGrid")->height() <= 0);
            f.resize(size.width(), size.height());
        }
        QQuickItem *grid = f.item("episodeGrid");
        QVERIFY(grid);
        QTRY_VERIFY_WITH_TIMEOUT(f.item("episodeCell150"), 5000);
        const auto inView = [&] {
            QQuickItem *cell = f.item("episodeCell150");
            if (!cell || !cell->isVisible())
                return false;
            const QRectF shown = cell->mapRectToItem(grid, QRectF(0, 0, cell->width(), cell->height()));
            return shown.top() >= 0 && shown.bottom() <= grid->height();
        };
        QTRY_VERIFY_WITH_TIMEOUT(inView(), 5000);
    }

    // A saved place produces the sheet (from another server too); leaving before
    // answering keeps it; "Tiếp tục" seeks there; "Xem từ đầu" overwrites it at 0.
    void resumeSheetAndSaveGuard()
    {
        const PlayerRequest request = PlayerFixture::sampleRequest();
        seedHistory(request, 0, 20000, 48000);

        PlayerScreenModel *model = openPlayer(request);
        // The stream opened at the click is the screen's, and it waits, paused, for the answer.
        QVERIFY(_openedAtClick);
        QTRY_VERIFY_WITH_TIMEOUT(model->isResumeOffered(), 15000);
        QCOMPARE(model->videoController(), _openedAtClick.data());
        QVERIFY(!model->videoController()->isPlaying());
        QCOMPARE(f.alive(), 1);
        QTRY_VERIFY(findVisibleText(f.view->contentItem(), "Tiếp tục xem từ 0:20?"));
        QVERIFY(findVisibleText(f.view->contentItem(), "Tập 1 · Đã xem 41%"));
        QVERIFY(findVisibleText(f.view->contentItem(), "Tiếp tục (0:20)"));
        f.shot("player_resume_sheet");
        // A tap outside the sheet does not close it.
        f.clickAt(f.view->contentItem(), QPointF(20, 20));
        QVERIFY(model->isResumeOffered());
        // The screen closing before an answer writes nothing over the saved place.
        leavePlayer();
        QCOMPARE(saved(request.video.slug, "tap-1")->positionMs(), 20000);

        model = openPlayer(request);
        QTRY_VERIFY_WITH_TIMEOUT(model->isResumeOffered(), 15000);
        f.click(f.item("resumeContinue"));
        QTRY_VERIFY(!model->isResumeOffered());
        QTRY_VERIFY_WITH_TIMEOUT(model->videoController()->position() >= 19.0, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(model->videoController()->isPlaying(), 15000);
        leavePlayer();
        const qint64 kept = saved(request.video.slug, "tap-1")->positionMs();
        QVERIFY2(kept >= 19000, qPrintable(QString::number(kept)));

        model = openPlayer(request);
        QTRY_VERIFY_WITH_TIMEOUT(model->isResumeOffered(), 15000);
        f.click(f.item("resumeFromStart"));
        QTRY_VERIFY_WITH_TIMEOUT(saved(request.video.slug, "tap-1")->positionMs() < 5000, 10000);
        leavePlayer();

        // No sheet for a place at 4 s, at 93 %, or without a duration.
        for (auto [position, duration] : {std::pair<qint64, qint64>{4000, 48000}, {44700, 48000}, {20000, 0}}) {
            seedHistory(request, 0, position, duration);
            model = openPlayer(request);
            QTRY_VERIFY_WITH_TIMEOUT(model->videoController() && model->videoController()->isPlaying(), 15000);
            QVERIFY(!model->isResumeOffered());
            leavePlayer();
        }
    }

    // Leaving during the pre-roll or while the stream still opens saves nothing.
    void leavingEarlySavesNothing()
    {
        const PlayerRequest request = PlayerFixture::sampleRequest(1);
        seedHistory(request, 1, 30000, 48000);
        f.useAds(true);
        PlayerScreenModel *model = openPlayer(request);
        QCOMPARE(model->area(), PlayerScreenModel::Preroll);
        leavePlayer();
        f.useAds(false);
        const int delay = f.server.addFault({.pathPattern = "/media-root/hls/ts/index.m3u8", .delayMs = 1500});
        model = openPlayer(request);
        QCOMPARE(model->area(), PlayerScreenModel::Loading);
        QTest::qWait(300);
        leavePlayer();
        f.server.removeFault(delay);
        QCOMPARE(saved(request.video.slug, "tap-2")->positionMs(), 30000);
        QCOMPARE(saved(request.video.slug, "tap-2")->serverId(), QStringLiteral("another-server"));
    }

    // At the end of a 2-second media the next episode in server order opens
    // (also while the grid is shown descending); the last one does not advance.
    void autoAdvanceAtTheEnd()
    {
        const QString shortMedia = f.origin() + "/media/bench/1.m3u8";
        PlayerRequest request = syntheticRequest(2, {shortMedia, shortMedia});
        PlayerScreenModel *model = openPlayer(request);
        model->toggleOrder();
        QVERIFY(!model->ascending());
        QTRY_COMPARE_WITH_TIMEOUT(model->currentIndex(), 1, 20000);
        QVERIFY(saved(request.video.slug, "tap-1")); // the finished episode was saved
        QTRY_VERIFY_WITH_TIMEOUT(model->videoController() && model->videoController()->isCompleted(), 20000);
        QTest::qWait(500);
        QCOMPARE(model->currentIndex(), 1);
        QVERIFY(!WakeLock::instance().isHeld()); // nothing plays at the end
    }

    // A switch while the earlier episode still opens: the earlier opening is
    // dropped and its controller released; only the latest plays.
    void staleOpeningIsDisposed()
    {
        PlayerRequest request = syntheticRequest(3);
        request.server.serverData[0].linkM3u8 = f.origin() + "/media-abs/hls/ts/index.m3u8";
        const int slow = f.server.addFault({.pathPattern = "/media-abs/hls/ts/index.m3u8", .delayMs = 2000});
        PlayerScreenModel *model = openPlayer(request);
        QTest::qWait(200);
        model->switchTo(2);
        QTRY_COMPARE_WITH_TIMEOUT(model->area(), PlayerScreenModel::Ready, 15000);
        QTRY_COMPARE_WITH_TIMEOUT(f.alive(), 1, 5000);
        QCOMPARE(model->currentIndex(), 2);
        QTest::qWait(2200); // the slow playlist arrives: it changes nothing
        QCOMPARE(model->currentIndex(), 2);
        QCOMPARE(f.alive(), 1);
        f.server.removeFault(slow);
    }

    // The grid: order toggle, filter dialog ("1" on 1…20 leaves 1 and 10…19),
    // previous / next, and a grid tap switching episodes.
    void episodeGridAndFilter()
    {
        PlayerScreenModel *model = openPlayer(syntheticRequest(20));
        QTRY_COMPARE_WITH_TIMEOUT(model->area(), PlayerScreenModel::Ready, 15000);
        QCOMPARE(model->gridEpisodes().size(), 20);
        QVERIFY(findVisibleText(f.currentPage(), "Server Thử - Chọn tập"));
        QVERIFY(findVisibleText(f.currentPage(), "1 / 20 tập"));
        f.click(f.item("episodeCell4"));
        QTRY_COMPARE(model->currentIndex(), 4);
        f.click(f.item("previousButton"));
        QTRY_COMPARE(model->currentIndex(), 3);
        f.click(f.item("orderCell"));
        QCOMPARE(model->ascending(), false);
        QCOMPARE(model->gridEpisodes().first().toMap().value("index").toInt(), 19);
        f.shot("player_episode_grid_wide");
        f.resize(500, 860);
        f.shot("player_episode_grid_narrow");
        f.resize(1300, 860);

        f.click(f.item("filterCell"));
        QTRY_VERIFY(f.item("filterField") && f.item("filterField")->isVisible());
        f.activate(); // focus is active only in the active window
        QTRY_VERIFY(f.item("filterField")->hasActiveFocus());
        f.key(Qt::Key_1);
        f.shot("player_filter_dialog");
        f.key(Qt::Key_Return);
        QTRY_COMPARE(model->filter(), QStringLiteral("1"));
        QStringList names;
        for (const QVariant &cell : model->gridEpisodes())
            names << cell.toMap().value("name").toString();
        QCOMPARE(names, (QStringList{"19", "18", "17", "16", "15", "14", "13", "12", "11", "10", "1"}));
        f.click(f.item("filterCell"));
        QTRY_VERIFY(f.item("filterClearAll") && f.item("filterClearAll")->isVisible());
        f.click(f.item("filterClearAll"));
        QTRY_COMPARE(model->gridEpisodes().size(), 20);
        QCOMPARE(model->filter(), QString());
    }

    // The download button follows the engine live: download → ring → paused
    // (a tap resumes, with its toast) → done.
    void downloadButtonFollowsTheEngine()
    {
        DownloadService &engine = DownloadService::instance();
        const int throttle = f.server.addFault({.pathPattern = "/media/hls/ts/seg", .throttleBytesPerSecond = 30000});
        PlayerRequest request = syntheticRequest(2, {f.origin() + "/media/hls/ts/index.m3u8", f.origin() + "/media/bench/1.m3u8"});
        request.server.serverData.append(EpisodeInput{"3", "tap-3", "", f.origin() + "/embed/x/tap-3"});
        PlayerScreenModel *model = openPlayer(request);
        QTRY_COMPARE_WITH_TIMEOUT(model->downloadKind(), int(DownloadButtonState::Kind::Download), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(model->area(), PlayerScreenModel::Ready, 15000);
        f.shot("player_download_button_download");

        f.click(f.item("downloadButton"));
        QTRY_COMPARE_WITH_TIMEOUT(model->downloadKind(), int(DownloadButtonState::Kind::Active), 5000);
        QTRY_VERIFY(findVisibleText(f.view->rootObject(), "Đã thêm Tập 1 phim Ánh Trăng Đã Mất vào danh sách tải!"));
        f.shot("player_download_button_active");

        const QString id = DownloadTask::makeId(request.video.slug, "tap-1");
        QCoro::waitFor(engine.pause(id));
        QTRY_COMPARE_WITH_TIMEOUT(model->downloadKind(), int(DownloadButtonState::Kind::Paused), 5000);
        f.shot("player_download_button_paused");
        f.click(f.item("downloadButton"));
        QTRY_VERIFY(model->downloadKind() == int(DownloadButtonState::Kind::Active));
        QTRY_VERIFY(findVisibleText(f.view->rootObject(), "Tiếp tục tải Tập 1 phim Ánh Trăng Đã Mất!"));
        QCoro::waitFor(engine.cancel(id));
        QTRY_COMPARE(model->downloadKind(), int(DownloadButtonState::Kind::Download));
        f.server.removeFault(throttle);

        // A one-segment episode completes: "done", and a tap says so.
        model->next();
        f.click(f.item("downloadButton"));
        QTRY_COMPARE_WITH_TIMEOUT(model->downloadKind(), int(DownloadButtonState::Kind::Done), 15000);
        f.shot("player_download_button_done");
        f.click(f.item("downloadButton"));
        QTRY_VERIFY(findVisibleText(f.view->rootObject(), "Tập này đã được tải xuống"));
        QCoro::waitFor(engine.cancel(DownloadTask::makeId(request.video.slug, "tap-2")));

        // No HLS link: no button.
        model->next();
        QTRY_COMPARE(model->downloadKind(), int(DownloadButtonState::Kind::Hidden));
        QVERIFY(!f.item("downloadButton")->isVisible());
    }

    // F enters full screen and the window follows; back (Alt+Left, the mouse's
    // back button, Escape) leaves full screen first and only then the screen.
    // A stream with two audio renditions and a subtitle rendition: the controls offer
    // both choices, a subtitle line shows on the picture, and the title's next
    // episode opens with the choice made.
    void trackChoicesInTheControls()
    {
        const QString tracks = f.origin() + "/media/hls/tracks/master.m3u8";
        PlayerScreenModel *model = openPlayer(syntheticRequest(2, {tracks, tracks}));
        QTRY_COMPARE_WITH_TIMEOUT(model->area(), PlayerScreenModel::Ready, 15000);
        TrackChoice *choice = model->viewController()->tracks();
        QTRY_VERIFY_WITH_TIMEOUT(choice->hasAudioChoice() && choice->hasSubtitleChoice(), 10000);
        QQuickItem *audioMenu = f.item("audioTrackMenu");
        QQuickItem *subtitleMenu = f.item("subtitleTrackMenu");
        QVERIFY(audioMenu && subtitleMenu);
        QTRY_VERIFY(audioMenu->isVisible() && subtitleMenu->isVisible());

        model->videoController()->pause();
        f.hover(audioMenu); // the bar shows again, and stays while paused
        QTest::qWait(400); // its fade
        f.click(audioMenu);
        QTRY_VERIFY(f.text("Gốc"));
        QTest::qWait(400); // the menu's opening
        f.shot("player_audio_menu_wide", 300);
        f.click(f.text("Gốc"));
        QTRY_COMPARE_WITH_TIMEOUT(choice->audioLabel(), "Gốc", 5000);

        f.click(subtitleMenu);
        QTRY_VERIFY(f.text("Tắt"));
        QTest::qWait(400);
        f.shot("player_subtitle_menu_wide", 300);
        QQuickItem *on = nullptr;
        QTRY_VERIFY((on = f.text("Tiếng Việt")) != nullptr);
        f.click(on);
        QTRY_COMPARE_WITH_TIMEOUT(choice->subtitleLabel(), "Tiếng Việt", 5000);

        auto *video = qobject_cast<VideoController *>(model->videoController());
        QVERIFY(video);
        video->seek(1.5);
        QTRY_COMPARE_WITH_TIMEOUT(video->subtitleText(), QString("Xin chào, đây là phụ đề"), 10000);
        f.shot("player_subtitle_line_wide", 800);

        // The line keeps clear of the bar while the bar shows, and goes back down once it hides.
        auto *controls = f.item("desktopControls")->property("model").value<DesktopControlsModel *>();
        QVERIFY(controls && controls->isBarVisible());
        QTRY_VERIFY(video->propertyText("sub-margin-y").toInt() > VideoController::kSubtitleMargin);
        video->play();
        QTRY_VERIFY_WITH_TIMEOUT(video->isPlaying(), 5000);
        controls->hideTimerFired();
        QVERIFY(!controls->isBarVisible());
        QTRY_COMPARE(video->propertyText("sub-margin-y").toInt(), VideoController::kSubtitleMargin);
        f.shot("player_subtitle_line_bar_hidden", 800);

        model->next();
        QTRY_COMPARE_WITH_TIMEOUT(model->area(), PlayerScreenModel::Ready, 15000);
        QTRY_VERIFY_WITH_TIMEOUT(choice->audioLabel() == "Gốc" && choice->subtitleLabel() == "Tiếng Việt", 10000);
    }

    void backLeavesFullScreenFirst()
    {
        PlayerScreenModel *model = openPlayer(syntheticRequest(1));
        QTRY_COMPARE_WITH_TIMEOUT(model->area(), PlayerScreenModel::Ready, 15000);
        QVERIFY(!f.item("episodeNavBar")->isVisible()); // one episode: no previous / next
        const int depth = Navigator::instance().depth();

        f.key(Qt::Key_F);
        QTRY_VERIFY(model->viewController()->isFullScreen());
        QTRY_VERIFY(WindowManager::instance().isFullScreen());
        f.shot("player_full_screen");
        f.key(Qt::Key_Left, Qt::AltModifier);
        QTRY_VERIFY(!model->viewController()->isFullScreen());
        QTRY_VERIFY(!WindowManager::instance().isFullScreen());
        QCOMPARE(Navigator::instance().depth(), depth);

        f.key(Qt::Key_F);
        QTRY_VERIFY(model->viewController()->isFullScreen());
        QTRY_VERIFY(WindowManager::instance().isFullScreen());
        f.clickAt(f.view->contentItem(), QPointF(200, 200), Qt::BackButton);
        QTRY_VERIFY(!model->viewController()->isFullScreen());
        QCOMPARE(Navigator::instance().depth(), depth);
        QTRY_VERIFY(!WindowManager::instance().isFullScreen());

        // Back through the navigator while full screen (the shell's own path).
        f.key(Qt::Key_F);
        QTRY_VERIFY(model->viewController()->isFullScreen());
        QVERIFY(Navigator::instance().maybePop());
        QTRY_VERIFY(!model->viewController()->isFullScreen());
        QCOMPARE(Navigator::instance().depth(), depth);

        f.key(Qt::Key_Escape);
        QTRY_COMPARE(Navigator::instance().depth(), depth - 1);
    }

    // Embed-only episodes never stay loading: a panel offers the page in the
    // system browser (http/https only); a failed native opening with an embed
    // link does the same; anything else gets the error text.
    void embedFallback()
    {
        BrowserRecorder browser;
        QDesktopServices::setUrlHandler("http", &browser, "open");
        const auto unset = qScopeGuard([] { QDesktopServices::unsetUrlHandler("http"); });
        PlayerRequest request = syntheticRequest(3);
        request.server.serverData[0] = EpisodeInput{"1", "tap-1", "", f.origin() + "/embed/x/tap-1"};
        request.server.serverData[1] = EpisodeInput{"2", "tap-2", f.origin() + "/media/missing.m3u8", f.origin() + "/embed/x/tap-2"};
        request.server.serverData[2] = EpisodeInput{"3", "tap-3", "", "javascript:alert(1)"};
        PlayerScreenModel *model = openPlayer(request);
        QTRY_COMPARE(model->area(), PlayerScreenModel::Embed);
        QVERIFY(findVisibleText(f.currentPage(), "Tập này chỉ xem được trên trang phát của nguồn."));
        f.shot("player_embed_fallback");
        f.click(f.item("openEmbedButton"));
        QTRY_COMPARE(browser.opened, QList<QUrl>{QUrl(f.origin() + "/embed/x/tap-1")});

        model->next();
        QTRY_COMPARE_WITH_TIMEOUT(model->area(), PlayerScreenModel::Embed, 15000);
        QCOMPARE(model->embedUrl(), f.origin() + "/embed/x/tap-2");

        model->next();
        QTRY_COMPARE(model->area(), PlayerScreenModel::Error);
        QCOMPARE(model->errorText(), QStringLiteral("Không tìm thấy nguồn phát cho tập này"));
        QVERIFY(findVisibleText(f.currentPage(), "Thử lại"));
    }

    // A stream that breaks after it opened. A connection closed in the middle
    // of a segment is fetched again and playback goes on past it; segments that
    // keep failing show "Lỗi phát video" (not the episode's end: no advance to
    // the next one), with the place saved; "Thử lại", once the server answers
    // again, goes on from that place without the resume sheet.
    void playbackFailsAfterOpening()
    {
        PlayerRequest request = syntheticRequest(2);
        f.server.clearRequests();
        f.server.addFault({.pathPattern = "ts/seg_003\\.ts", .closeAfterBytes = 30000, .failNext = 1});
        const int down = f.server.addFault({.pathPattern = "ts/seg_0(0[6-9]|[1-9][0-9])\\.ts", .status = 503});
        const auto removeFault = qScopeGuard([&] { f.server.removeFault(down); });
        PlayerScreenModel *model = openPlayer(request);
        QTRY_COMPARE_WITH_TIMEOUT(model->area(), PlayerScreenModel::Ready, 15000);
        model->videoController()->seek(5);

        QTRY_VERIFY_WITH_TIMEOUT(model->videoController() && model->videoController()->position() > 9, 15000);
        QCOMPARE(model->area(), PlayerScreenModel::Ready); // past the dropped segment
        int asked = 0;
        for (const auto &record : f.server.requests())
            asked += record.path == "/media/hls/ts/seg_003.ts" ? 1 : 0;
        QVERIFY(asked >= 2);

        QTRY_COMPARE_WITH_TIMEOUT(model->area(), PlayerScreenModel::Error, 20000);
        QCOMPARE(model->errorText(), QStringLiteral("Lỗi phát video"));
        QVERIFY(findVisibleText(f.currentPage(), "Lỗi phát video"));
        QVERIFY(f.item("playerRetry") && f.item("playerRetry")->isVisible());
        QCOMPARE(model->currentIndex(), 0);
        const auto kept = saved(request.video.slug, "tap-1");
        QVERIFY(kept && kept->positionMs() >= 10000 && kept->positionMs() < 13000);
        f.shot("player_playback_error_wide");
        f.resize(500, 860);
        f.shot("player_playback_error_narrow");
        f.resize(1300, 860);

        f.server.removeFault(down);
        f.click(f.item("playerRetry"));
        QTRY_COMPARE_WITH_TIMEOUT(model->area(), PlayerScreenModel::Ready, 15000);
        QVERIFY(!model->isResumeOffered());
        QTRY_VERIFY_WITH_TIMEOUT(model->videoController()->isPlaying() && model->videoController()->position() > 10, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(model->videoController()->position() > 13, 10000);
        QCOMPARE(model->area(), PlayerScreenModel::Ready);
    }
};

QTEST_MAIN(TestPlayerScreen)
#include "test_player_screen.moc"
