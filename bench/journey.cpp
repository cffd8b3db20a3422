// The journey, 30 times: the program's window on the sample catalogue (ads off)
// driven through home → detail → episode → first drawn frame → back → back.
// Figures: the time from the click on the episode (the detail's first server) to
// the player's first drawn frame, against the mpv command-line player opening the
// same stream in the same run (its own window, first frame shown; it pays for its
// process start) and against the floor, the bare libmpv program opening it with
// the program's options (bench_playback_libmpv, one warm process), and the
// resident memory growth per cycle after the fifth (the slope of a least-squares
// line through cycles 6…30).
#include "bench_support.h"
#include <QtQml/qqmlextensionplugin.h>

#include "config/app_config.h"
#include "malloc_tuning.h"
#include "journey_driver.h"
#include "platform/window_manager.h"
#include "sample_server.h"
#include "startup/app_root.h"
#include "startup/service_wiring.h"
#include "theme/app_theme.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QQuickStyle>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

Q_IMPORT_QML_PLUGIN(TaveloPlugin)

namespace {

using bench::median;
using bench::residentMb;
using bench::throughMpv;

constexpr int kCycles = 30;
constexpr int kSettledAfter = 5;

// Least-squares slope of y over its index.
double slope(const std::vector<double> &y)
{
    const double n = double(y.size());
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (size_t i = 0; i < y.size(); ++i) {
        sx += double(i);
        sy += y[i];
        sxx += double(i) * double(i);
        sxy += double(i) * y[i];
    }
    return (n * sxy - sx * sy) / (n * sxx - sx * sx);
}

} // namespace

int main(int argc, char **argv)
{
    tuneMallocForLongRun(); // as the program runs after its start-up
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    AppTheme::loadFonts();

    sample::SampleServer server;
    QTemporaryDir profile;
    if (!server.start() || !profile.isValid()) {
        std::fprintf(stderr, "sample server or profile folder unavailable\n");
        return 1;
    }
    server.patchManifest(R"({"announcement":{"enabled":false},"ads":{"enabled":false}})");
    AppConfig::setOrigin(QString::fromStdString(server.origin()));
    AppConfig::setProfileDir(profile.path());
    ServiceWiring::installDownloadIndicator();

    QQuickView view;
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.resize(1300, 860);
    AppRoot root(AppRoot::Options{});
    if (!root.load(view))
        return 1;
    WindowManager::instance().setWindow(&view);
    view.show();
    view.requestActivate();
    if (!QTest::qWaitForWindowActive(&view))
        return 1;

    JourneyDriver user(view);
    std::vector<double> ours;
    std::vector<double> theirs;
    std::vector<double> floors;
    std::vector<double> memory;
    // The floor with the options the program's players run with (the registered
    // back end's, the decoding switch, the system's sound output).
    bench::LibmpvFloor floor(QStringLiteral(TAVELO_PLAYBACK_FLOOR), bench::mpvArguments(VideoOptions::fromBackend()));
    bool floorWarm = false;
    for (int cycle = 1; cycle <= kCycles; ++cycle) {
        if (!user.openDetailFromHome()) {
            QQuickItem *page = user.currentPage();
            std::fprintf(stderr, "cycle %d: no detail screen (page %s, card %s)\n", cycle,
                         page ? qPrintable(page->objectName()) : "none",
                         user.onPage("latestCard0") ? "found" : "not found");
            if (QQuickItem *card = user.onPage("latestCard0")) {
                const QPointF c = card->mapToScene(QPointF(card->width() / 2, card->height() / 2));
                std::fprintf(stderr, "latestCard0 at %.0f,%.0f visible %d size %.0fx%.0f\n", c.x(), c.y(), card->isVisible(),
                             card->width(), card->height());
            }
            if (const QString shot = qEnvironmentVariable("TAVELO_JOURNEY_FAILURE_SHOT"); !shot.isEmpty())
                view.grabWindow().save(shot);
            return 1;
        }
        QElapsedTimer clicked; // started at the click, not while the page is scrolled to the server
        // With TAVELO_BENCH_VERBOSE: where the time goes, from the click to the
        // route (the navigator asked for the page), the page built, the stream
        // opened (file loaded), started (unpaused), its first picture decoded and drawn.
        const bool verbose = qEnvironmentVariableIsSet("TAVELO_BENCH_VERBOSE");
        double routed = -1, built = -1, loaded = -1, started = -1, decoded = -1;
        const auto since = [&] { return double(clicked.nsecsElapsed()) / 1e6; };
        QList<QMetaObject::Connection> traces;
        if (verbose) {
            traces << QObject::connect(&Navigator::instance(), &Navigator::pushRequested, [&] { routed = since(); });
            traces << QObject::connect(&Navigator::instance(), &Navigator::depthChanged, [&] {
                built = since();
                AbstractVideoController *video = user.player() ? user.player()->videoController() : nullptr;
                if (!video)
                    return;
                traces << QObject::connect(video, &AbstractVideoController::changed, [&, video] {
                    if (loaded < 0 && video->isInitialized())
                        loaded = since();
                    if (started < 0 && video->isPlaying())
                        started = since();
                    if (decoded < 0 && !video->videoSize().isEmpty())
                        decoded = since();
                });
            });
        }
        if (!user.openPlayerFromDetail(&clicked)) {
            std::fprintf(stderr, "cycle %d: no player\n", cycle);
            return 1;
        }
        const double play = user.waitForFirstFrame(clicked);
        for (const auto &trace : std::as_const(traces))
            QObject::disconnect(trace);
        if (verbose)
            std::fprintf(stderr,
                         "cycle %d: routed %.1f, page built %.1f, opened %.1f, started %.1f, decoded %.1f, drawn %.1f ms\n",
                         cycle, routed, built, loaded, started, decoded, play);
        const QString stream = user.currentStream();
        if (play < 0 || !user.back(QStringLiteral("videoDetailScreen")) || !user.back(QStringLiteral("mainShell"))) {
            std::fprintf(stderr, "cycle %d: no first frame or no way back\n", cycle);
            return 1;
        }
        QTest::qWait(300); // the pages' deferred deletions run
        const double mpv = throughMpv(stream, {QStringLiteral("--geometry=960x540")}); // its own window, as ours
        if (mpv < 0) {
            std::fprintf(stderr, "cycle %d: mpv showed no frame of %s\n", cycle, qPrintable(stream));
            return 1;
        }
        if (!floorWarm) { // its first openings pay for what the program's first ones paid
            for (int i = 0; i < 3; ++i)
                floor.open(stream);
            floorWarm = true;
        }
        const double bare = floor.open(stream);
        if (bare < 0) {
            std::fprintf(stderr, "cycle %d: the bare libmpv program showed no frame of %s\n", cycle, qPrintable(stream));
            return 1;
        }
        ours.push_back(play);
        theirs.push_back(mpv);
        floors.push_back(bare);
        memory.push_back(residentMb());
        std::printf("cycle %2d: click to first frame %.1f ms, mpv %.1f ms, libmpv %.1f ms, resident %.1f MB\n", cycle,
                    play, mpv, bare, memory.back());
        std::fflush(stdout);
    }
    Navigator::instance().popToFirst();
    WindowManager::instance().setWindow(nullptr);

    const std::vector<double> settled(memory.begin() + kSettledAfter, memory.end());
    const double growth = slope(settled);
    const double play = median(ours);
    const double mpv = median(theirs);
    const double bare = median(floors);
    std::printf("click on episode to first frame, median of %d cycles: tavelo %.1f ms, mpv command line %.1f ms, "
                "bare libmpv %.1f ms\n",
                kCycles, play, mpv, bare);
    std::printf("resident memory: %.1f MB after cycle %d, %.1f MB after cycle %d\n", memory[kSettledAfter - 1],
                kSettledAfter, memory.back(), kCycles);
    std::printf("journey: play/mpv %.2f play/libmpv %.2f growth_mb_per_cycle %.2f\n", play / mpv, play / bare, growth);
    return 0;
}
