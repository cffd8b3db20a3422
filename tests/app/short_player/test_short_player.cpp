// The short player in a real window on the sample catalogue's short dramas and
// vertical clips, in real mpv: the feed by keys, wheel and drag with players
// released beyond the neighbours and reused on the way back; the title ahead
// opened paused, shown by the step and released when the feed turns back; views counted only
// for titles that played; an episode's end starting the next; a short ad at
// every step with the feed still growing; the save guard; a retry after a
// failed detail; a hanging manifest; the keys; the overlay timer and the
// sheets; the hand-over to the full player. Saves screenshots when
// TAVELO_SCREENSHOT_DIR is set.
#include "qml_support.h"

#include "short_player_fixture.h"

#include "data/dto/video_detail_response.h"
#include "playback/player_request.h"
#include "playback/track_choice.h"
#include "platform/video/video_controller.h"
#include "services/download_service.h"

#include <QSignalSpy>

namespace {

constexpr int kPlayMs = 20000;

bool playing(ShortPlayerModel *vm, int index)
{
    return vm->currentIndex() == index && vm->currentController() && vm->currentController()->isInitialized()
           && vm->currentController()->isPlaying() && !vm->loadingEpisode();
}

// The player of the title at `index`, as its page has it.
AbstractVideoController *playerOf(ShortPlayerModel *vm, int index)
{
    const QVariant controller = vm->feed()->data(vm->feed()->index(index), ShortFeedModel::ControllerRole);
    return qobject_cast<AbstractVideoController *>(controller.value<QObject *>());
}

// The title at `index` is open ahead: its player has opened and waits, paused.
bool openAhead(ShortPlayerModel *vm, int index)
{
    AbstractVideoController *video = playerOf(vm, index);
    return vm->phaseOf(index) == ShortTitleState::Phase::Playing && video && video->isInitialized()
           && !video->isPlaying() && video != vm->currentController();
}

} // namespace

class TestShortPlayer : public QObject
{
    Q_OBJECT

    ShortPlayerFixture f;

    QString slugAt(int index) const { return f.browser->titles()->at(index)->slug; }
    qint64 idAt(int index) const { return f.browser->titles()->at(index)->id; }

    int viewPosts(qint64 id) const
    {
        const std::string path = "/api/v1/videos/" + std::to_string(id) + "/view";
        int count = 0;
        for (const auto &request : f.server.requests())
            count += request.method == "POST" && request.path == path ? 1 : 0;
        return count;
    }

    std::optional<WatchEntry> historyOf(const QString &slug) const
    {
        const QList<WatchEntry> history = QCoro::waitFor(WatchStore::instance().getHistory());
        for (const WatchEntry &entry : history)
            if (entry.videoSlug() == slug)
                return entry;
        return std::nullopt;
    }

    // A sheet (a popup, not an item) is up.
    bool sheetOpen(const char *name) const
    {
        QObject *sheet = f.currentPage() ? f.currentPage()->findChild<QObject *>(QString::fromLatin1(name)) : nullptr;
        return sheet && sheet->property("visible").toBool();
    }
    // Up, its slide in over: what it holds is where it stays.
    bool sheetSettled(const char *name) const
    {
        QObject *sheet = f.currentPage() ? f.currentPage()->findChild<QObject *>(QString::fromLatin1(name)) : nullptr;
        return sheet && sheet->property("opened").toBool();
    }

private slots:
    void initTestCase() { QVERIFY(f.start()); }
    void cleanupTestCase() { f.stop(); }

    void init()
    {
        f.server.clearFaults();
        f.server.clearRequests();
        SiteApiService::instance().clearCache();
    }

    void cleanup()
    {
        f.popToFirst();
        QTRY_COMPARE_WITH_TIMEOUT(f.alive(), 0, 5000); // closing released every player
        f.useAds(std::nullopt);
        f.resize(1300, 860);
    }

    // Keys, wheel and drag through titles: only the page on screen plays; the
    // one left stays while it is a neighbour and restarts from the beginning
    // when the user comes back, the one ahead in the feed's direction waits
    // opened and paused, further ones are released.
    void feedByKeysWheelAndDrag()
    {
        ShortPlayerModel *vm = f.open(0);
        QVERIFY(vm);
        QTRY_VERIFY_WITH_TIMEOUT(playing(vm, 0), kPlayMs);
        QTRY_VERIFY_WITH_TIMEOUT(openAhead(vm, 1), kPlayMs); // once title 0 plays
        QCOMPARE(f.alive(), 2);
        f.shot("short_player_playing_wide");

        // The step shows the player opened ahead; the next one opens ahead in turn.
        AbstractVideoController *ahead = playerOf(vm, 1);
        f.key(Qt::Key_Down);
        QTRY_VERIFY_WITH_TIMEOUT(playing(vm, 1), kPlayMs);
        QCOMPARE(vm->currentController(), ahead);
        QTRY_VERIFY_WITH_TIMEOUT(openAhead(vm, 2), kPlayMs);
        QCOMPARE(vm->liveControllers(), 3); // title 0 kept, title 1 playing, title 2 ahead
        QVERIFY(vm->phaseOf(0) == ShortTitleState::Phase::Playing); // kept, paused
        QVERIFY(!playerOf(vm, 0)->isPlaying());
        QVERIFY(!vm->phaseOf(9));
        QCOMPARE(f.alive(), 3);

        QTest::qWait(400); // the slide has ended: a notch during it is not a second step
        f.wheel(-120);
        QTRY_VERIFY2_WITH_TIMEOUT(playing(vm, 2), qPrintable(QStringLiteral("index %1 loading %2 controller %3 error %4")
            .arg(vm->currentIndex()).arg(vm->loadingEpisode()).arg(vm->currentController() != nullptr).arg(vm->errorOf(2))), kPlayMs);
        QTRY_VERIFY_WITH_TIMEOUT(openAhead(vm, 3), kPlayMs);
        QTRY_COMPARE(f.alive(), 3); // title 0 released: two pages away
        QCOMPARE(vm->liveControllers(), 3);
        QVERIFY(vm->phaseOf(0) == ShortTitleState::Phase::Fetched);

        // Back up by the wheel: title 1's kept player restarts; the title ahead
        // is now above (title 0 opens again), and title 3, two pages away, goes.
        const auto madeBefore = f.made.size();
        AbstractVideoController *kept = playerOf(vm, 1);
        const QPointer<AbstractVideoController> below = playerOf(vm, 3);
        QVERIFY(kept && below);
        QTest::qWait(1500);
        f.wheel(120);
        QTRY_VERIFY_WITH_TIMEOUT(playing(vm, 1), kPlayMs);
        QCOMPARE(vm->currentController(), kept);
        QVERIFY(kept->position() < 1.0);
        QTRY_VERIFY(!below);
        QTRY_VERIFY_WITH_TIMEOUT(openAhead(vm, 0), kPlayMs);
        QCOMPARE(f.made.size(), madeBefore + 1); // title 0's, and none for title 1

        // A drag up by most of a page settles on the next title (once the wheel's
        // slide has ended: the title plays before its page has slid in).
        QQuickItem *feed = f.item("shortFeed");
        QVERIFY(feed);
        QTRY_COMPARE(feed->property("contentY").toReal() - feed->property("originY").toReal(), feed->height());
        AbstractVideoController *behind = playerOf(vm, 2);
        QVERIFY(behind);
        f.drag(0, -int(f.view->height() * 0.6));
        QTRY_VERIFY_WITH_TIMEOUT(playing(vm, 2), kPlayMs);
        QCOMPARE(vm->currentController(), behind); // title 2's player was still there
        f.key(Qt::Key_PageDown);
        QTRY_VERIFY_WITH_TIMEOUT(playing(vm, 3), kPlayMs);
        QTRY_VERIFY_WITH_TIMEOUT(openAhead(vm, 4), kPlayMs);
        QTRY_COMPARE(f.alive(), 3);

        // Views: counted for the titles that played, never for one only opened ahead.
        for (int i = 0; i <= 3; ++i)
            QTRY_VERIFY2(viewPosts(idAt(i)) >= 1, qPrintable(QString::number(i)));
        QCOMPARE(viewPosts(idAt(4)), 0);
    }

    // The video layer reopens a looping episode at its end: the next episode
    // starts, and the place reached is saved for the short history.
    void episodeEndStartsTheNext()
    {
        ShortPlayerModel *vm = f.open(2);
        QVERIFY(vm);
        QTRY_VERIFY_WITH_TIMEOUT(playing(vm, 2), kPlayMs);
        QCOMPARE(vm->episodeIndex(), 0);
        QVERIFY(vm->episodeCount() > 1);
        QSignalSpy started(vm, &ShortPlayerModel::episodeStarted);
        const QPointer<AbstractVideoController> first = vm->currentController();
        QTRY_VERIFY_WITH_TIMEOUT(first->duration() > 5, 10000);
        first->seek(first->duration() - 1.5);
        QTRY_VERIFY_WITH_TIMEOUT(started.size() >= 1, kPlayMs);
        QCOMPARE(started.first().at(0).toString(), slugAt(2));
        QCOMPARE(started.first().at(1).toInt(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(playing(vm, 2), kPlayMs);
        QCOMPARE(vm->episodeIndex(), 1);
        QTRY_VERIFY(!first); // the ended episode's player is gone
        QTRY_COMPARE(vm->liveControllers(), 2); // the new episode's, and the title ahead's
        const auto saved = historyOf(slugAt(2));
        QVERIFY(saved);
        QVERIFY(saved->isShort());
    }

    // A short ad at every page change: the title starts after it, and its
    // neighbours and more titles are fetched while it shows.
    void shortAdAtEveryStep()
    {
        f.useAds(2);
        const int count = f.browser->titles()->count();
        const int start = count - 5;
        ShortPlayerModel *vm = f.open(start);
        QVERIFY(vm);
        QTRY_VERIFY_WITH_TIMEOUT(playing(vm, start), kPlayMs); // no ad for the first title
        QVERIFY(!vm->showingAd());
        for (int step = 1; step <= 3; ++step) {
            f.key(Qt::Key_Down);
            QTRY_VERIFY_WITH_TIMEOUT(vm->showingAd(), 5000);
            QVERIFY(f.visibleItem("shortAdLoader"));
            if (step == 1) {
                // Keys are held under the ad as wheel and drag are: the feed stays, nothing plays.
                for (const Qt::Key key : {Qt::Key_Up, Qt::Key_PageDown, Qt::Key_Right, Qt::Key_Space})
                    f.key(key);
                QTest::qWait(300);
                QVERIFY(vm->showingAd());
                QCOMPARE(vm->currentIndex(), start + 1);
                QCOMPARE(vm->episodeIndex(), 0);
            }
            if (step == 1 && !qEnvironmentVariableIsEmpty("TAVELO_SCREENSHOT_DIR")) {
                QTest::qWait(1200); // the ad's first frames
                f.shot("short_player_ad");
            }
            // Only the playback waits for the ad: nothing plays under it, not
            // even the title opened ahead that the step landed on.
            QTRY_VERIFY_WITH_TIMEOUT(vm->isLoaded(start + step + 1), 5000);
            QVERIFY(!vm->currentController() || !vm->currentController()->isPlaying());
            for (const auto &video : f.made)
                QVERIFY(!video || !video->isPlaying());
            QTRY_VERIFY_WITH_TIMEOUT(!vm->showingAd(), 15000);
            QTRY_VERIFY_WITH_TIMEOUT(playing(vm, start + step), kPlayMs);
        }
        // The step to count − 2 asked for more: the feed grew during the ads.
        QTRY_VERIFY_WITH_TIMEOUT(vm->feed()->count() > count, 10000);
    }

    // Titles swiped past before they could play write nothing over the history.
    void saveGuardKeepsRealProgress()
    {
        const QString slug = slugAt(5);
        const VideoItem *item = f.browser->titles()->at(5);
        QCoro::waitFor(WatchStore::instance().saveProgress(WatchEntry({.videoId = item->id,
                                                                       .videoSlug = slug,
                                                                       .title = item->title,
                                                                       .thumb = item->poster,
                                                                       .serverId = QStringLiteral("vip"),
                                                                       .episodeSlug = QStringLiteral("tap-3"),
                                                                       .episodeName = QStringLiteral("Tập 3"),
                                                                       .positionMs = 12000,
                                                                       .durationMs = 20000,
                                                                       .updatedAt = std::nullopt,
                                                                       .landscapeThumb = item->thumb,
                                                                       .isShort = true})));
        // Title 5's detail comes late: the user moves on before it could play.
        sample::FaultRule slow;
        slow.pathPattern = "/videos/" + slug.toStdString() + "$";
        slow.delayMs = 2500;
        f.server.addFault(slow);
        ShortPlayerModel *vm = f.open(4);
        QVERIFY(vm);
        QTRY_VERIFY_WITH_TIMEOUT(playing(vm, 4), kPlayMs);
        f.key(Qt::Key_Down);
        QTRY_COMPARE(vm->currentIndex(), 5);
        QTest::qWait(400);
        f.key(Qt::Key_Down);
        QTRY_VERIFY_WITH_TIMEOUT(playing(vm, 6), kPlayMs);
        QTest::qWait(3000); // title 5's detail has come meanwhile
        const auto saved = historyOf(slug);
        QVERIFY(saved);
        QCOMPARE(saved->positionMs(), 12000);
        QCOMPARE(saved->episodeSlug(), QStringLiteral("tap-3"));
    }

    // A failed detail shows the error card; "Thử lại" fetches the detail again.
    void retryAfterFailedDetail()
    {
        const QString slug = slugAt(7);
        sample::FaultRule failing;
        failing.pathPattern = "/videos/" + slug.toStdString() + "$";
        failing.status = 500;
        failing.failNext = 1;
        f.server.addFault(failing);
        ShortPlayerModel *vm = f.open(7);
        QVERIFY(vm);
        QTRY_VERIFY_WITH_TIMEOUT(!vm->errorOf(7).isEmpty(), 10000);
        QVERIFY(vm->phaseOf(7) == ShortTitleState::Phase::Failed);
        QQuickItem *card = nullptr;
        QTRY_VERIFY((card = f.visibleItem("shortErrorCard")));
        f.shot("short_player_error");
        f.click(f.visibleItem("shortRetry"));
        QTRY_VERIFY_WITH_TIMEOUT(playing(vm, 7), kPlayMs);
        QVERIFY(vm->errorOf(7).isEmpty());
        QVERIFY(vm->phaseOf(7) == ShortTitleState::Phase::Playing);
        QVERIFY(!f.visibleItem("shortErrorCard"));
    }

    // An episode whose segments stop coming while it plays: the card says
    // "Lỗi phát video" (the episode has not ended: the next one does not
    // start), and "Thử lại" once the server answers again goes on from there.
    void playbackFailsAfterOpening()
    {
        f.server.addFault({.pathPattern = "vertical[0-9]+/seg_00[4-9]\\.ts", .status = 503});
        ShortPlayerModel *vm = f.open(3);
        QVERIFY(vm);
        QTRY_VERIFY_WITH_TIMEOUT(playing(vm, 3), kPlayMs);
        const int episode = vm->episodeIndex();
        QTRY_VERIFY_WITH_TIMEOUT(vm->failedWhilePlaying(3), 30000);
        QCOMPARE(vm->errorOf(3), QStringLiteral("Lỗi phát video"));
        QTRY_VERIFY(f.visibleItem("shortErrorCard"));
        QVERIFY(findVisibleText(f.currentPage(), "Lỗi phát video"));
        QVERIFY(!findVisibleText(f.currentPage(), "Định dạng không tương thích"));
        QCOMPARE(vm->episodeIndex(), episode);
        f.shot("short_player_playback_error");

        f.server.clearFaults();
        f.click(f.visibleItem("shortRetry"));
        QTRY_VERIFY_WITH_TIMEOUT(playing(vm, 3), kPlayMs);
        QVERIFY(!f.visibleItem("shortErrorCard"));
        QTRY_VERIFY_WITH_TIMEOUT(vm->currentController() && vm->currentController()->position() > 6, 5000);
        QCOMPARE(vm->episodeIndex(), episode);
    }

    // A manifest that never answers does not keep the first title waiting.
    void hangingManifest()
    {
        sample::FaultRule hang;
        hang.pathPattern = "desktop-manifest";
        hang.delayMs = 30000;
        f.server.addFault(hang);
        ManifestService::instance().reset();
        ShortPlayerModel *vm = f.open(1);
        QVERIFY(vm);
        QTRY_VERIFY_WITH_TIMEOUT(playing(vm, 1), kPlayMs);
        QVERIFY(!ManifestService::instance().manifest()); // it played without the manifest
        f.server.clearFaults();
    }

    // Keys act on key-down (a held key steps once); Alt+Left is back, not the
    // previous episode.
    void keys()
    {
        ShortPlayerModel *vm = f.open(3);
        QVERIFY(vm);
        QTRY_VERIFY_WITH_TIMEOUT(playing(vm, 3), kPlayMs);
        f.keyHeld(Qt::Key_Right, 4);
        QTRY_VERIFY_WITH_TIMEOUT(playing(vm, 3) && vm->episodeIndex() == 1, kPlayMs);
        QTest::qWait(300);
        QCOMPARE(vm->episodeIndex(), 1);
        f.key(Qt::Key_Left);
        QTRY_VERIFY_WITH_TIMEOUT(playing(vm, 3) && vm->episodeIndex() == 0, kPlayMs);
        f.key(Qt::Key_Left); // before the first episode: nothing
        QTest::qWait(300);
        QCOMPARE(vm->episodeIndex(), 0);
        QVERIFY(!vm->loadingEpisode());

        f.key(Qt::Key_M);
        QVERIFY(vm->muted());
        QTRY_COMPARE(vm->currentController()->volume(), 0.0);
        f.key(Qt::Key_M);
        QVERIFY(!vm->muted());

        f.key(Qt::Key_Space);
        QVERIFY(vm->pausedByUser());
        QTRY_VERIFY(!vm->currentController()->isPlaying());
        QVERIFY(f.visibleItem("shortPausedSymbol"));
        f.key(Qt::Key_Space);
        QTRY_VERIFY(vm->currentController()->isPlaying());

        const int depth = Navigator::instance().depth();
        f.key(Qt::Key_Left, Qt::AltModifier);
        QTRY_COMPARE(Navigator::instance().depth(), depth - 1);
        QTRY_VERIFY(ShortPlayerModel::instances().isEmpty());
    }

    // The overlay hides on its timer; taps show it, pause and play; the sheets
    // hold it and start its five seconds again when they close.
    void overlayAndSheets()
    {
        ShortPlayerModel *vm = f.open(1);
        QVERIFY(vm);
        QTRY_VERIFY_WITH_TIMEOUT(playing(vm, 1), kPlayMs);
        f.shot("short_player_overlay");
        QVERIFY(vm->overlayVisible());
        QVERIFY(vm->overlayTimerActive());
        vm->fireOverlayTimer();
        QVERIFY(!vm->overlayVisible());
        QTRY_VERIFY(f.visibleItem("shortProgressLine"));

        // Hidden: a tap only shows it; a second tap pauses and it stays.
        f.click(f.visibleItem("shortStage"));
        QTRY_VERIFY(vm->overlayVisible());
        QVERIFY(vm->currentController()->isPlaying());
        QTest::qWait(600);
        f.click(f.visibleItem("shortStage"));
        QTRY_VERIFY(vm->pausedByUser());
        QVERIFY(!vm->overlayTimerActive());
        vm->fireOverlayTimer();
        QVERIFY(vm->overlayVisible());
        QTest::qWait(600); // not a double click
        f.click(f.visibleItem("shortStage"));
        QTRY_VERIFY(!vm->pausedByUser());
        QVERIFY(vm->overlayTimerActive());

        // Speed: the sheet cancels the timer; a chip applies and restarts it.
        f.click(f.visibleItem("shortSpeedChip"));
        QTRY_VERIFY(sheetOpen("shortSpeedSheet"));
        QVERIFY(!vm->overlayTimerActive());
        QTRY_VERIFY(sheetSettled("shortSpeedSheet"));
        f.shot("short_player_speed_sheet");
        f.click(f.visibleItem("shortSpeed_1.25x"));
        QTRY_VERIFY(!sheetOpen("shortSpeedSheet"));
        QCOMPARE(vm->speed(), 1.25);
        QCOMPARE(vm->speedText(), QStringLiteral("1.25x"));
        QTRY_COMPARE(vm->currentController()->speed(), 1.25);
        QVERIFY(vm->overlayTimerActive());

        // Volume: closing by Escape restarts the timer too.
        f.click(f.visibleItem("shortVolumeAction"));
        QTRY_VERIFY(sheetOpen("shortVolumeSheet"));
        QVERIFY(!vm->overlayTimerActive());
        QTRY_VERIFY(sheetSettled("shortVolumeSheet"));
        f.shot("short_player_volume_sheet");
        f.key(Qt::Key_Escape);
        QTRY_VERIFY(!sheetOpen("shortVolumeSheet"));
        QVERIFY(vm->overlayTimerActive());
        QCOMPARE(Navigator::instance().top()->screenId, QStringLiteral("short_player")); // Escape closed only the sheet

        // Episodes: the search narrows the grid; a cell switches the episode.
        f.click(f.visibleItem("shortEpisodesAction"));
        QTRY_VERIFY(sheetOpen("shortEpisodeSheet"));
        QTRY_VERIFY(sheetSettled("shortEpisodeSheet"));
        f.shot("short_player_episode_sheet");
        f.click(f.visibleItem("shortSearchCell"));
        QTRY_VERIFY(f.visibleItem("shortEpisodeSearchField"));
        f.activate(); // focus is active only in the active window
        QTRY_VERIFY(f.visibleItem("shortEpisodeSearchField")->hasActiveFocus());
        f.key(Qt::Key_2);
        f.key(Qt::Key_Return);
        QTRY_VERIFY(!f.visibleItem("shortEpisodeSearchField"));
        QVERIFY(f.visibleItem("shortEpisodeCell_1")); // "Tập 2"
        QVERIFY(!f.visibleItem("shortEpisodeCell_2"));
        f.shot("short_player_episode_search");
        f.click(f.visibleItem("shortEpisodeCell_1"));
        QTRY_VERIFY(!sheetOpen("shortEpisodeSheet"));
        QTRY_VERIFY_WITH_TIMEOUT(playing(vm, 1) && vm->episodeIndex() == 1, kPlayMs);
        QVERIFY(vm->overlayTimerActive());
        QCOMPARE(vm->currentController()->speed(), 1.25); // the speed holds across episodes
        vm->setSpeed(1.0);

        // A narrow window: the page's whole width is the video's.
        f.resize(500, 860);
        f.shot("short_player_narrow");
    }

    // Ctrl+wheel zooms the page; the label shows the zoom; a zoom below 1.05
    // settles back to none.
    void zoom()
    {
        ShortPlayerModel *vm = f.open(0);
        QVERIFY(vm);
        QTRY_VERIFY_WITH_TIMEOUT(playing(vm, 0), kPlayMs);
        f.wheel(400, Qt::ControlModifier);
        QQuickItem *label = nullptr;
        QTRY_VERIFY((label = f.visibleItem("shortZoomLabel")));
        QTest::qWait(400);
        f.shot("short_player_zoomed");
        QVERIFY(findVisibleTextIn(label).endsWith(QLatin1Char('x')));
        f.wheel(-380, Qt::ControlModifier); // back to about 1.03
        QTRY_VERIFY(!f.visibleItem("shortZoomLabel"));
        QTRY_COMPARE(f.visibleItem("shortZoomView")->scale(), 1.0);
        QCOMPARE(vm->currentIndex(), 0); // Ctrl+wheel never steps the feed
    }

    // Back from the detail: playback resumes only if it was playing.
    void detailKeepsPause()
    {
        ShortPlayerModel *vm = f.open(2);
        QVERIFY(vm);
        QTRY_VERIFY_WITH_TIMEOUT(playing(vm, 2), kPlayMs);
        f.key(Qt::Key_Space);
        QTRY_VERIFY(!vm->currentController()->isPlaying());
        f.click(f.visibleItem("shortDetailAction"));
        QTRY_COMPARE(Navigator::instance().top()->screenId, QStringLiteral("detail"));
        f.waitIdle();
        f.pop();
        QCOMPARE(Navigator::instance().top()->screenId, QStringLiteral("short_player"));
        QTest::qWait(600); // a resume would have come by now
        QVERIFY(!vm->currentController()->isPlaying());

        f.key(Qt::Key_Space);
        QTRY_VERIFY(vm->currentController()->isPlaying());
        f.click(f.visibleItem("shortDetailAction"));
        QTRY_COMPARE(Navigator::instance().top()->screenId, QStringLiteral("detail"));
        QTRY_VERIFY(!vm->currentController()->isPlaying());
        Navigator::instance().maybePop();
        QTRY_VERIFY_WITH_TIMEOUT(vm->currentController()->isPlaying(), 5000);
    }

    // The full player takes the short player's place with the title, its
    // server and the current episode.
    void handsOverToTheFullPlayer()
    {
        ShortPlayerModel *vm = f.open(1);
        QVERIFY(vm);
        QTRY_VERIFY_WITH_TIMEOUT(playing(vm, 1), kPlayMs);
        f.key(Qt::Key_Right);
        QTRY_VERIFY_WITH_TIMEOUT(playing(vm, 1) && vm->episodeIndex() == 1, kPlayMs);
        const int depth = Navigator::instance().depth();
        vm->openInFullPlayer();
        QTRY_COMPARE(Navigator::instance().top()->screenId, QStringLiteral("player"));
        QCOMPARE(Navigator::instance().depth(), depth);
        QTRY_VERIFY(ShortPlayerModel::instances().isEmpty());
        QTRY_COMPARE(f.alive(), 0);
        const auto request = Navigator::instance().top()->properties.value(QStringLiteral("request")).value<PlayerRequest>();
        QCOMPARE(request.video.slug, slugAt(1));
        QCOMPARE(request.initialIndex, 1);
    }

    // The download action: a tap adds the episode on screen, the action follows
    // the engine (percent while it runs), a paused task is resumed by the next
    // tap, each with its true toast.
    void downloadAction()
    {
        DownloadService &engine = DownloadService::instance();
        ShortPlayerModel *vm = f.open(2);
        QVERIFY(vm);
        QTRY_VERIFY_WITH_TIMEOUT(playing(vm, 2), kPlayMs);
        QTRY_VERIFY(vm->downloadTappable()); // once the engine's list has loaded
        QCOMPARE(vm->downloadIcon(), QStringLiteral("download"));
        QCOMPARE(vm->downloadLabel(), QStringLiteral("Tải"));
        // The first segments are slow, so the task is seen running and can be paused.
        f.server.addFault({.pathPattern = "/seg_00[0-3]\\.ts$", .throttleBytesPerSecond = 20000});

        // The controls are shown by a tap, with their five seconds ahead of them.
        const auto showControls = [&] {
            vm->fireOverlayTimer();
            QTRY_VERIFY(f.visibleItem("shortProgressLine")); // hidden: the slim line stands in for the bar
            f.click(f.visibleItem("shortStage"));
            QTRY_VERIFY(vm->overlayVisible());
        };
        showControls();
        f.click(f.visibleItem("shortDownloadAction"));
        std::optional<DownloadTask> task;
        QTRY_VERIFY_WITH_TIMEOUT((task = taskOf(engine, slugAt(2))).has_value(), 5000);
        const QString what = task->episodeName + QStringLiteral(" phim ") + task->videoTitle;
        QTRY_VERIFY(f.text(QStringLiteral("Đã thêm ") + what + QStringLiteral(" vào danh sách tải!")));
        QTRY_COMPARE(vm->downloadIcon(), QStringLiteral("downloading"));
        QVERIFY(vm->downloadLabel().endsWith(QLatin1Char('%')));
        QVERIFY(!vm->downloadTappable());
        f.shot("short_player_downloading");

        QCoro::waitFor(engine.pause(task->id));
        QTRY_COMPARE(vm->downloadIcon(), QStringLiteral("resume"));
        QCOMPARE(vm->downloadLabel(), QStringLiteral("Tải"));
        QVERIFY(vm->downloadTappable());
        showControls();
        f.click(f.visibleItem("shortDownloadAction"));
        QTRY_VERIFY(f.text(QStringLiteral("Tiếp tục tải ") + what + QStringLiteral("!")));
        QTRY_COMPARE(vm->downloadIcon(), QStringLiteral("downloading"));
        QCoro::waitFor(engine.cancel(task->id));
        QTRY_COMPARE(vm->downloadIcon(), QStringLiteral("download"));
    }

    // A short with two audio renditions and a subtitle: the overlay offers both,
    // each in its sheet; a choice applies to the player and is what the action shows.
    void trackSheets()
    {
        int index = -1;
        for (int i = 0; index < 0; ++i) {
            if (i == f.browser->titles()->count()) { // the browser's next page, as the feed would ask
                if (!f.browser->hasMore())
                    break;
                QSignalSpy finished(f.browser.get(), &ShortDramaModel::loadFinished);
                f.browser->loadMore();
                QVERIFY(finished.wait(10000));
                QVERIFY(i < f.browser->titles()->count());
            }
            const VideoDetailResponse detail = QCoro::waitFor(SiteApiService::instance().getVideoDetail(slugAt(i)));
            for (const ServerEpisode &server : detail.serverEpisodes)
                for (const EpisodeInput &episode : server.serverData)
                    if (episode.linkM3u8.contains(QLatin1String("/tracks-vertical/")))
                        index = i;
        }
        QVERIFY2(index >= 0, "no short with audio and subtitle renditions among the browser's titles");
        ShortPlayerModel *vm = f.open(index);
        QVERIFY(vm);
        QTRY_VERIFY_WITH_TIMEOUT(playing(vm, index), kPlayMs);
        TrackChoice *tracks = vm->tracks();
        QTRY_VERIFY_WITH_TIMEOUT(tracks->hasAudioChoice() && tracks->hasSubtitleChoice(), 10000);
        QCOMPARE(tracks->audioLabel(), QStringLiteral("Tiếng Việt"));
        QCOMPARE(tracks->subtitleLabel(), QStringLiteral("Tắt"));
        const auto idOf = [](const QVariantList &items, const QString &label) {
            for (const QVariant &item : items)
                if (item.toMap().value("label").toString() == label)
                    return item.toMap().value("id").toInt();
            return -1;
        };
        const int original = idOf(tracks->audioItems(), QStringLiteral("Gốc"));
        const int subtitle = idOf(tracks->subtitleItems(), QStringLiteral("Tiếng Việt"));
        QVERIFY(original > 0 && subtitle > 0);

        const auto showControls = [&] {
            if (vm->overlayVisible())
                return;
            f.click(f.visibleItem("shortStage"));
            QTRY_VERIFY(vm->overlayVisible());
        };
        const auto choose = [&](const char *action, const char *sheet, int id, const char *shot) {
            showControls();
            QQuickItem *button = f.visibleItem(QString::fromLatin1(action));
            QVERIFY2(button, action); // on screen, not below the window's edge
            f.click(button);
            QTRY_VERIFY(sheetSettled(sheet));
            QVERIFY(!vm->overlayTimerActive());
            f.shot(QString::fromLatin1(shot));
            // The chips are made again whenever the track list changes: found afresh each time.
            const auto chip = [&] { return f.visibleItem(QString::fromLatin1(sheet) + "_" + QString::number(id)); };
            const auto bottom = [&] { return chip() ? chip()->mapToScene(QPointF(0, chip()->height())).y() : 1e9; };
            // Wholly in the window: the sheet grew with its chips, however late they came.
            QTRY_VERIFY2(bottom() <= f.view->height(), qPrintable(QString::number(bottom())));
            f.click(chip());
            QTRY_VERIFY(!sheetOpen(sheet));
            QVERIFY(vm->overlayTimerActive());
        };

        choose("shortAudioAction", "shortAudioSheet", original, "short_player_audio_sheet");
        QTRY_COMPARE_WITH_TIMEOUT(tracks->audioLabel(), QStringLiteral("Gốc"), 5000);
        QTRY_VERIFY(f.text(QStringLiteral("Gốc"))); // the action's label

        // Subtitles on from the start of the line's time: mpv reports the sample's first line.
        choose("shortSubtitleAction", "shortSubtitleSheet", subtitle, "short_player_subtitle_sheet");
        QTRY_COMPARE_WITH_TIMEOUT(tracks->subtitleLabel(), QStringLiteral("Tiếng Việt"), 5000);
        auto *player = qobject_cast<VideoController *>(vm->currentController());
        QVERIFY(player);
        player->seek(1.0);
        QTRY_COMPARE_WITH_TIMEOUT(player->subtitleText(), QStringLiteral("Xin chào, đây là phụ đề"), 10000);
        vm->fireOverlayTimer();
        f.shot("short_player_subtitle_line");
    }

private:
    static std::optional<DownloadTask> taskOf(DownloadService &engine, const QString &videoSlug)
    {
        for (const DownloadTask &task : engine.tasks())
            if (task.videoSlug == videoSlug)
                return task;
        return std::nullopt;
    }

    static QString findVisibleTextIn(QQuickItem *item)
    {
        for (QQuickItem *child : item->childItems())
            if (const QVariant text = child->property("text"); text.isValid())
                return text.toString();
        return {};
    }
};

QTEST_MAIN(TestShortPlayer)
#include "test_short_player.moc"
