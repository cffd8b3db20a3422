// Idle: the program's window on the sample catalogue, each main screen in turn
// left alone once it has settled, counting the frames the window draws (its
// swapped frames) and the processor time the process takes meanwhile.
// - home is measured over two whole cycles of its featured slider (from one
//   auto-advance to the second after it): the slide and the cross-fade are its
//   frames, the 6 s between them should draw none;
// - every other screen for 10 s: top views, explore, the short drama browser,
//   schedule, search with results, library, downloads with a completed task,
//   settings, a detail page, the player paused, the short player paused and the
//   offline player paused. The detail page is measured as it opens, where its
//   country flags wave (an animation asked for while they can be seen, reported
//   on its own like home's), and scrolled past its header, where nothing moves.
// A screen has settled when its page is in place, its data has come and it has
// then drawn nothing for a second (or after 15 s of trying: what still draws is
// what the measurement shows).
// Goals: 0 frames per second on every still screen (a stray frame allowed:
// 0.2), home at most 10 per second. Headline "idle: worst_static_fps X home_fps Y"
// (the worst still screen, then home).
#include "bench_support.h"
#include "qml_support.h"

#include "playback_window.h"

#include "data/repository/video_repository.h"
#include "offline_player_model.h"
#include "playback/player_route.h"
#include "player_screen_model.h"
#include "screens/home/featured_slider.h"
#include "screens/home/home_screen_model.h"
#include "services/download_service.h"
#include "services/manifest_service.h"
#include "short_drama_model.h"
#include "short_player_model.h"
#include "navigation/screen_table.h"

#include <QCoro/QCoroTask>

#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QTimer>

#include <atomic>
#include <clocale>
#include <cstdio>
#include <functional>
#include <unistd.h>

namespace {

constexpr int kStaticMs = 10000;
constexpr int kQuietMs = 1000;     // a second without a frame: settled
constexpr int kSettleMaxMs = 15000; // or, at most, this long after the data came (a text cursor blinks 10 s)
constexpr int kHomeCycles = 2;
constexpr double kStaticGoal = 0.2;
constexpr double kHomeGoal = 10;

// Processor time of this process (all its threads) in seconds.
double processorSeconds()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray text = stat.readAll();
    // Fields after the command name (which may hold spaces): state is the first,
    // utime the 12th and stime the 13th.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return 0;
    return double(fields[11].toLongLong() + fields[12].toLongLong()) / double(sysconf(_SC_CLK_TCK));
}

// Runs the event loop for `ms`, as the program's own loop runs while nobody acts.
void idleFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

struct Figure
{
    QString screen;
    double fps = 0;
    double cpu = 0; // percent of one core
    double seconds = 0;
    int settleMs = 0;
};

struct IdleBench : PlaybackWindow
{
    std::atomic<int> frames{0};
    QList<Figure> figures;

    bool start()
    {
        if (!startServer())
            return false;
        // No ads (a pre-roll would play before the player) and no announcement.
        server.patchManifest(R"({"announcement":{"enabled":false},"ads":{"enabled":false}})");
        ManifestService::instance().reset();
        QCoro::waitFor(ManifestService::instance().loadManifest());
        DownloadService::setPlatform(DownloadService::Platform{.documentsDir = documents()});
        PlayerScreenModel::setServices(services());
        ShortPlayerModel::setServices(services());
        OfflinePlayerModel::setControllerFactory([](const QString &path) {
            VideoOptions options;
            options.audioOutput = QStringLiteral("null");
            auto video = std::make_unique<VideoController>(options);
            video->openLocalPlaylist(path);
            return std::unique_ptr<AbstractVideoController>(std::move(video));
        });
        if (!open(1300, 860))
            return false;
        // Counted on the render thread, where the frame is swapped.
        QObject::connect(view.get(), &QQuickWindow::frameSwapped, view.get(), [this] { ++frames; },
                         Qt::DirectConnection);
        return true;
    }

    void stop()
    {
        popToFirst();
        close();
        PlayerScreenModel::setServices({});
        ShortPlayerModel::setServices({});
        OfflinePlayerModel::setControllerFactory({});
    }

    // Waits until the window has drawn nothing for a second (at most kSettleMaxMs).
    int settle()
    {
        waitIdle();
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < kSettleMaxMs) {
            const int before = frames;
            idleFor(kQuietMs);
            if (frames == before)
                break;
        }
        return int(clock.elapsed());
    }

    Figure measure(const QString &screen, int ms, int settleMs)
    {
        const int before = frames;
        const double cpuBefore = processorSeconds();
        QElapsedTimer clock;
        clock.start();
        idleFor(ms);
        return record(screen, frames - before, processorSeconds() - cpuBefore, clock.nsecsElapsed() / 1e9, settleMs);
    }

    Figure record(const QString &screen, int drawn, double cpuSeconds, double seconds, int settleMs)
    {
        Figure figure{screen, drawn / seconds, 100 * cpuSeconds / seconds, seconds, settleMs};
        std::printf("%-28s %6.2f frames/s  %5.1f %% processor  (%d frames in %.1f s; settled after %.1f s)\n",
                    qPrintable(screen), figure.fps, figure.cpu, drawn, seconds, settleMs / 1000.0);
        std::fflush(stdout);
        figures.append(figure);
        return figure;
    }

    // A screen left alone: settled, then measured for kStaticMs.
    bool still(const QString &screen, const std::function<bool()> &ready = {})
    {
        if (ready && !QTest::qWaitFor(ready, 20000)) {
            std::fprintf(stderr, "%s: not ready\n", qPrintable(screen));
            return false;
        }
        const int settled = settle();
        measure(screen, kStaticMs, settled);
        return true;
    }

    QObject *pageObject(const QString &name) const
    {
        return currentPage() ? currentPage()->findChild<QObject *>(name) : nullptr;
    }
    bool notLoading(const QString &modelName) const
    {
        QObject *model = pageObject(modelName);
        return model && !model->property("loading").toBool();
    }
    QObject *tabModel(int tab, const QString &modelName) const
    {
        QQuickItem *loader = findItem(view->rootObject(), QStringLiteral("tab%1").arg(tab));
        return loader ? loader->findChild<QObject *>(modelName) : nullptr;
    }
    bool tab(int index, const QString &modelName)
    {
        click(findItem(view->rootObject(), QStringLiteral("tabItem%1").arg(index)));
        return QTest::qWaitFor([&] {
            QObject *model = tabModel(index, modelName);
            return model && !model->property("loading").toBool();
        }, 20000);
    }

    // Home: from one auto-advance of the featured slider to the kHomeCycles-th after it.
    bool home()
    {
        QQuickItem *screen = findItem(view->rootObject(), QStringLiteral("homeScreen"));
        auto *model = screen ? screen->property("model").value<HomeScreenModel *>() : nullptr;
        if (!model || !QTest::qWaitFor([&] { return model->titlesDrawn(); }, 20000)) {
            std::fprintf(stderr, "home: no titles drawn\n");
            return false;
        }
        waitForTab(4, 2000); // the other tabs are built in the background: not part of home's figure
        FeaturedSlider *slider = model->slider();
        int advances = 0;
        auto counting = QObject::connect(slider, &FeaturedSlider::advanceRequested, [&] { ++advances; });
        const bool started = QTest::qWaitFor([&] { return advances > 0; }, 3 * FeaturedSlider::kAdvanceMs);
        if (!started) {
            std::fprintf(stderr, "home: the featured slider does not advance\n");
            QObject::disconnect(counting);
            return false;
        }
        const int before = frames;
        const double cpuBefore = processorSeconds();
        QElapsedTimer clock;
        clock.start();
        const bool cycled = QTest::qWaitFor([&] { return advances > kHomeCycles; },
                                            (kHomeCycles + 2) * FeaturedSlider::kAdvanceMs);
        QObject::disconnect(counting);
        record(QStringLiteral("home (slider cycles)"), frames - before, processorSeconds() - cpuBefore,
               clock.nsecsElapsed() / 1e9, 0);
        if (!cycled)
            std::fprintf(stderr, "home: the featured slider stopped advancing\n");
        return cycled;
    }

    bool pushed(const QString &id, const QString &pageName, const QVariantMap &properties = {})
    {
        pushScreen(id, pageName, properties);
        return currentPage() && currentPage()->objectName() == pageName;
    }

    static PlayerRequest sampleRequest()
    {
        VideoRepository repository;
        const VideoDetailResponse answer = QCoro::waitFor(repository.getVideoDetail(QStringLiteral("anh-trang-da-mat")));
        PlayerRequest request;
        request.video = *answer.video;
        for (const ServerEpisode &server : answer.serverEpisodes)
            if (server.serverId == QLatin1String("hd"))
                request.server = server;
        request.initialIndex = 0;
        return request;
    }

    // Plays until `controller` runs, then pauses by the Space key as a user does.
    bool pauseByKey(const std::function<AbstractVideoController *()> &controller)
    {
        if (!QTest::qWaitFor([&] { return controller() && controller()->isPlaying(); }, 20000))
            return false;
        idleFor(1500); // it plays a moment, as a viewer's would
        key(Qt::Key_Space);
        return QTest::qWaitFor([&] { return controller() && !controller()->isPlaying(); }, 5000);
    }
};

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    setlocale(LC_NUMERIC, "C");
    IdleBench b;
    if (!b.start()) {
        std::fprintf(stderr, "the window or the sample catalogue did not start\n");
        return 1;
    }
    std::printf("frames drawn per second and processor use (%% of one core) on each screen left alone\n");

    bool ok = b.home();
    ok = ok && b.tab(1, QStringLiteral("topViewsModel")) && b.still(QStringLiteral("top views"));
    ok = ok && b.tab(2, QStringLiteral("exploreModel")) && b.still(QStringLiteral("explore"));
    ok = ok && b.tab(3, QStringLiteral("shortDramaModel"))
         && b.still(QStringLiteral("short drama browser"), [&] {
                QObject *model = b.tabModel(3, QStringLiteral("shortDramaModel"));
                return model && model->property("hasMore").toBool() && !model->property("loadingMore").toBool();
            });
    ok = ok && b.tab(4, QStringLiteral("scheduleModel")) && b.still(QStringLiteral("schedule"));

    if (ok) {
        b.pushScreen(QStringLiteral("search"), QStringLiteral("searchScreen"));
        b.type(QStringLiteral("mua"));
        ok = b.still(QStringLiteral("search with results"), [&] {
            QObject *model = b.pageObject(QStringLiteral("searchModel"));
            return model && model->property("bodyState").toInt() == 2; // results
        });
        b.popToFirst();
    }
    ok = ok && b.pushed(QStringLiteral("library"), QStringLiteral("libraryScreen")) && b.still(QStringLiteral("library"));
    if (ok)
        b.popToFirst();

    // A completed download of the sample title's first episode.
    const PlayerRequest request = IdleBench::sampleRequest();
    QString localPlaylist;
    if (ok) {
        const EpisodeInput episode = request.server.serverData.value(0);
        DownloadService &engine = DownloadService::instance();
        QCoro::waitFor(engine.enqueue(DownloadRequest{.videoSlug = request.video.slug, .videoTitle = request.video.title,
                                                      .thumb = request.video.thumb, .episodeSlug = episode.slug,
                                                      .episodeName = episode.name, .m3u8Url = episode.linkM3u8,
                                                      .serverName = request.server.serverName}));
        ok = QTest::qWaitFor([&] {
            const auto task = engine.getTask(request.video.slug, episode.slug);
            return task && task->status == DownloadStatus::completed;
        }, 60000);
        if (ok)
            localPlaylist = engine.getTask(request.video.slug, episode.slug)->downloadPath + "/local.m3u8";
        else
            std::fprintf(stderr, "the download did not complete\n");
    }
    ok = ok && b.pushed(QStringLiteral("downloads"), QStringLiteral("downloadScreen"))
         && b.still(QStringLiteral("downloads (completed task)"));
    if (ok)
        b.popToFirst();
    ok = ok && b.pushed(QStringLiteral("settings"), QStringLiteral("settingsScreen")) && b.still(QStringLiteral("settings"));
    if (ok)
        b.popToFirst();
    // The detail page as it opens: its country flags wave, as they are asked to
    // while they can be seen; scrolled past its header, nothing moves.
    ok = ok && b.pushed(QStringLiteral("detail"), QStringLiteral("videoDetailScreen"), {{"slug", request.video.slug}});
    if (ok) {
        const bool flags = QTest::qWaitFor([&] { return b.notLoading(QStringLiteral("detailModel")); }, 20000)
                           && !b.pageObject(QStringLiteral("detailModel"))->property("firstFlag").toString().isEmpty();
        ok = b.still(flags ? QStringLiteral("detail (flags waving)") : QStringLiteral("detail"));
        QQuickItem *scroller = b.pageItem(QStringLiteral("detailScroller"));
        if (ok && scroller) {
            scroller->setProperty("contentY", 1200);
            ok = b.still(QStringLiteral("detail (below its header)"));
        }
        b.popToFirst();
    }

    if (ok) {
        Navigator::instance().pushRoute(playerRoute(request));
        auto controller = [&]() -> AbstractVideoController * {
            auto *model = b.currentPage() ? b.currentPage()->property("model").value<PlayerScreenModel *>() : nullptr;
            return model ? model->videoController() : nullptr;
        };
        ok = b.pauseByKey(controller) && b.still(QStringLiteral("player paused"));
        if (!ok)
            std::fprintf(stderr, "player: did not play and pause\n");
        b.popToFirst();
    }

    if (ok) {
        ShortDramaModel browser;
        QSignalSpy loaded(&browser, &ShortDramaModel::loadFinished);
        browser.load();
        ok = loaded.wait(10000) && browser.titles()->count() > 0;
        const int before = int(ShortPlayerModel::instances().size());
        Navigator::instance().pushRoute(shortPlayerRoute(
            ShortFeedRequest{browser.titles()->items(), 0, ShortFeedRequest::moreFrom(&browser, &browser)}));
        ok = ok && QTest::qWaitFor([&] { return int(ShortPlayerModel::instances().size()) > before; }, 5000);
        ShortPlayerModel *vm = ok ? ShortPlayerModel::instances().last() : nullptr;
        ok = ok && b.pauseByKey([&] { return vm->currentController(); }) && vm->pausedByUser()
             && b.still(QStringLiteral("short player paused"));
        if (!ok)
            std::fprintf(stderr, "short player: did not play and pause\n");
        b.popToFirst();
    }

    if (ok) {
        Navigator::instance().pushRoute(ScreenTable::route(
            QStringLiteral("offline_player"), {{QStringLiteral("title"), request.video.title}, {QStringLiteral("filePath"), localPlaylist}}));
        auto controller = [&]() -> AbstractVideoController * {
            auto *model = b.currentPage() ? b.currentPage()->property("model").value<OfflinePlayerModel *>() : nullptr;
            return model ? model->videoController() : nullptr;
        };
        ok = b.pauseByKey(controller) && b.still(QStringLiteral("offline player paused"));
        if (!ok)
            std::fprintf(stderr, "offline player: did not play and pause\n");
        b.popToFirst();
    }
    b.stop();
    if (!ok)
        return 1;

    // The worst still screen: every one but home and the waving flags, which
    // are asked to move (their figures are above, for what they cost).
    double worst = 0;
    QString worstScreen;
    double home = 0;
    for (const Figure &figure : b.figures) {
        if (figure.screen.startsWith(QLatin1String("home"))) {
            home = figure.fps;
        } else if (!figure.screen.contains(QLatin1String("waving")) && figure.fps >= worst) {
            worst = figure.fps;
            worstScreen = figure.screen;
        }
    }
    std::printf("goals: every still screen <= %.1f frames/s (worst: %s, %.2f), home <= %.0f frames/s (%.2f)\n",
                kStaticGoal, qPrintable(worstScreen), worst, kHomeGoal, home);
    std::printf("idle: worst_static_fps %.2f home_fps %.2f\n", worst, home);
    return 0;
}
