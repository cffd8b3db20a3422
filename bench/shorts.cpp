// The short player stepping through every short drama of the sample catalogue
// by the Down key, in a real window with real mpv:
// - step to frame: from the key press to the first frame the window shows with
//   a decoded picture of the new title's episode on it (while the page slides
//   in), against the mpv command-line player opening the same episode's stream
//   (started, first frame shown, ended) and against the floor, the bare libmpv
//   program opening it with the program's options (one warm process); medians;
// - memory: the resident set after the last step against after five steps
//   (players beyond the neighbours are released, so it should stay flat), with
//   the allocator set as the program sets it after its start-up.
// Headline: "shorts: step/mpv X step/libmpv Y rss_40/rss_5 Z".
#include "bench_support.h"
#include "qml_support.h"

#include "malloc_tuning.h"
#include "platform/images/network_image_provider.h"
#include "short_player_fixture.h"
#include "video_surface.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <map>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

using bench::median;
using bench::residentMb;
using bench::throughMpv;

VideoSurface *surfaceOf(QQuickItem *page)
{
    return page ? page->findChild<VideoSurface *>(QStringLiteral("shortVideoSurface")) : nullptr;
}

} // namespace

int main(int argc, char **argv)
{
    tuneMallocForLongRun(); // as the program runs after its start-up
    QGuiApplication app(argc, argv);
    setlocale(LC_NUMERIC, "C");
    ShortPlayerFixture f;
    if (!f.start()) {
        std::fprintf(stderr, "the window or the sample catalogue did not start\n");
        return 1;
    }
    // Each player's stream, for the peers (read here, not from mpv: a synchronous
    // property read can wait on the picture's render thread).
    std::map<const AbstractVideoController *, QString> streams;
    PlaybackServices services = f.services();
    services.openVideo = [&streams, open = services.openVideo](const QString &url) {
        auto video = open(url);
        streams[video.get()] = url;
        return video;
    };
    ShortPlayerModel::setServices(services);
    // Every short drama in the feed: the browser pages until none is left.
    while (f.browser->hasMore()) {
        QSignalSpy finished(f.browser.get(), &ShortDramaModel::loadFinished);
        f.browser->loadMore();
        if (!finished.wait(10000))
            break;
    }
    const int titles = f.browser->titles()->count();
    ShortPlayerModel *vm = f.open(0);
    if (!vm || !QTest::qWaitFor([&] { return vm->currentController() && vm->currentController()->isPlaying(); }, 20000)) {
        std::fprintf(stderr, "the feed did not start\n");
        return 1;
    }
    QQuickItem *feed = findItem(f.currentPage(), QStringLiteral("shortFeed"));

    QList<double> steps;
    QList<double> settles;
    QStringList urls;
    double rss5 = 0;
    const QRectF window(QPointF(0, 0), QSizeF(f.view->size()));
    for (int target = 1; target < titles; ++target) {
        QTest::qWait(400); // the title plays a moment, as a viewer's would
        QQuickItem *next = nullptr;
        QMetaObject::invokeMethod(feed, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, next), Q_ARG(int, target));
        QPointer<VideoSurface> surface = surfaceOf(next);
        if (!surface) {
            std::fprintf(stderr, "no page for title %d\n", target);
            return 1;
        }
        // The first frame swapped onto the screen with the new title's picture
        // drawn on the page (it may be sliding in still).
        double shown = -1;
        QElapsedTimer clock;
        auto connection = QObject::connect(f.view.get(), &QQuickWindow::frameSwapped, surface, [&] {
            if (shown >= 0 || !surface || !surface->controller() || surface->controller() != vm->currentController()
                || !surface->hasDrawnFrame())
                return;
            if (surface->mapRectToScene(surface->boundingRect()).intersects(window))
                shown = double(clock.nsecsElapsed()) / 1e6;
        });
        clock.start();
        f.key(Qt::Key_Down);
        const bool ok = QTest::qWaitFor([&] { return shown >= 0; }, 20000);
        QObject::disconnect(connection);
        if (!ok) {
            std::fprintf(stderr, "title %d: no frame\n", target);
            return 1;
        }
        // And the page at rest (its slide over).
        (void)QTest::qWaitFor([&] { return next && qAbs(next->mapToScene(QPointF(0, 0)).y()) < 0.5; }, 5000);
        settles.append(double(clock.nsecsElapsed()) / 1e6);
        steps.append(shown);
        if (const auto stream = streams.find(vm->currentController()); stream != streams.end())
            urls.append(stream->second);
        if (qEnvironmentVariableIsSet("TAVELO_BENCH_VERBOSE")) {
            // Where the resident memory is: the heap's blocks in use and free, and its mapped blocks.
            double used = 0, free = 0, mapped = 0;
#ifdef __GLIBC__
            const struct mallinfo2 heap = mallinfo2();
            used = double(heap.uordblks) / 1048576.0;
            free = double(heap.fordblks) / 1048576.0;
            mapped = double(heap.hblkhd) / 1048576.0;
#endif
            std::fprintf(stderr,
                         "step %d: %.1f ms (at rest %.1f ms), %.1f MB (heap: %.1f in use, %.1f free, %.1f mapped; "
                         "decoded pictures %.1f), %d players\n",
                         target, shown, settles.last(), residentMb(), used, free, mapped,
                         double(DecodedImageCache::instance().bytes()) / 1048576.0, f.alive());
        }
        if (target == 5) {
            QTest::qWait(1000);
            rss5 = residentMb();
        }
    }
    QTest::qWait(1000);
    const double rssLast = residentMb();
    const int players = f.alive();
    f.stop();

    QList<double> theirs;
    QList<double> floors;
    VideoOptions options = VideoOptions::fromBackend(); // as the fixture's players: no sound
    options.audioOutput = QStringLiteral("null");
    bench::LibmpvFloor floor(QStringLiteral(TAVELO_PLAYBACK_FLOOR), bench::mpvArguments(options));
    for (int i = 0; i < 3 && !urls.isEmpty(); ++i) // its first openings pay for what the program's first ones paid
        floor.open(urls.first());
    for (const QString &url : urls) {
        if (const double ms = throughMpv(url); ms > 0)
            theirs.append(ms);
        if (const double ms = floor.open(url); ms > 0)
            floors.append(ms);
    }

    const double ours = median(steps);
    const double mpv = median(theirs);
    const double bare = median(floors);
    std::printf("%d steps through %d titles; step to first drawn frame, median: short player %.1f ms "
                "(page at rest %.1f ms), mpv command line opening the same clips %.1f ms (%d runs), "
                "bare libmpv %.1f ms (%d runs)\n",
                int(steps.size()), titles, ours, median(settles), mpv, int(theirs.size()), bare, int(floors.size()));
    std::printf("resident memory: %.1f MB after 5 steps, %.1f MB after %d steps; %d players alive at the end\n", rss5,
                rssLast, int(steps.size()), players);
    std::printf("shorts: step/mpv %.2f step/libmpv %.2f rss_40/rss_5 %.2f\n", mpv > 0 ? ours / mpv : 0.0,
                bare > 0 ? ours / bare : 0.0, rss5 > 0 ? rssLast / rss5 : 0.0);
    return 0;
}
