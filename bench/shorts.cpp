// The short player stepping through every short drama of the sample catalogue
// by the Down key, in a real window with real mpv:
// - step to frame: from the key press to the first drawn frame of the new
//   title's episode, against the mpv command-line player opening the same
//   episode's stream (started, first frame shown, ended), median of each;
// - memory: the resident set after the last step against after five steps
//   (players beyond the neighbours are released, so it should stay flat).
// Headline: "shorts: step/mpv X rss_40/rss_5 Y".
#include "bench_support.h"
#include "qml_support.h"

#include "short_player_fixture.h"
#include "video_surface.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>

#include <algorithm>
#include <cstdio>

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
    QGuiApplication app(argc, argv);
    setlocale(LC_NUMERIC, "C");
    ShortPlayerFixture f;
    if (!f.start()) {
        std::fprintf(stderr, "the window or the sample catalogue did not start\n");
        return 1;
    }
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
    QStringList urls;
    double rss5 = 0;
    for (int target = 1; target < titles; ++target) {
        QTest::qWait(400); // the title plays a moment, as a viewer's would
        QQuickItem *next = nullptr;
        QMetaObject::invokeMethod(feed, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, next), Q_ARG(int, target));
        VideoSurface *surface = surfaceOf(next);
        if (!surface) {
            std::fprintf(stderr, "no page for title %d\n", target);
            return 1;
        }
        double shown = -1;
        QElapsedTimer clock;
        auto connection = QObject::connect(surface, &VideoSurface::frameRendered, [&] {
            if (shown < 0 && surface->controller() == vm->currentController())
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
        steps.append(shown);
        const auto *item = f.browser->titles()->at(target);
        Q_UNUSED(item);
        if (auto *video = qobject_cast<VideoController *>(vm->currentController()))
            urls.append(video->propertyText("path"));
        if (qEnvironmentVariableIsSet("TAVELO_BENCH_VERBOSE"))
            std::fprintf(stderr, "step %d: %.1f ms, %.1f MB, %d players\n", target, shown, residentMb(), f.alive());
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
    for (const QString &url : urls)
        if (!url.isEmpty())
            if (const double ms = throughMpv(url); ms > 0)
                theirs.append(ms);

    const double ours = median(steps);
    const double mpv = median(theirs);
    std::printf("%d steps through %d titles; step to first drawn frame, median: short player %.1f ms, "
                "mpv command line opening the same clips %.1f ms (%d runs)\n",
                int(steps.size()), titles, ours, mpv, int(theirs.size()));
    std::printf("resident memory: %.1f MB after 5 steps, %.1f MB after %d steps; %d players alive at the end\n", rss5,
                rssLast, int(steps.size()), players);
    std::printf("shorts: step/mpv %.2f rss_40/rss_5 %.2f\n", mpv > 0 ? ours / mpv : 0.0, rss5 > 0 ? rssLast / rss5 : 0.0);
    return 0;
}
