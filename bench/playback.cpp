// Time from open to the first frame of the sample server's HLS stream, like for
// like, in alternating rounds on the same stream (nothing plays sound):
// - decoded, no picture: our controller (created, opened, first frame, released)
//   against the mpv command-line player (started, first frame, exit; it pays for
//   its own process start);
// - drawn: our controller with the program's picture item (VideoSurface in a Qt
//   Quick window, mpv's render API) against the floor, a minimal program of ours
//   on libmpv's render API with no Qt around it (bench_playback_libmpv; timed from
//   creating the player, in one process that
//   stays running, after warm-up openings).
#include "bench_support.h"
#include "platform/video/video_controller.h"
#include "sample_server.h"
#include "video_surface.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using bench::median;
using bench::throughMpv;

// Milliseconds from creating a controller until mpv reports the size of the first
// decoded frame; -1 on failure.
double throughController(const QString &url)
{
    QElapsedTimer clock;
    clock.start();
    VideoController video(VideoController::Options::headless());
    QEventLoop loop;
    QObject::connect(&video, &AbstractVideoController::changed, &loop, [&] {
        if (!video.videoSize().isEmpty() || !video.error().isEmpty())
            loop.quit();
    });
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    video.openUrl(url);
    loop.exec();
    return video.videoSize().isEmpty() ? -1 : clock.nsecsElapsed() / 1e6;
}

// Milliseconds from creating a controller until the program's picture item has
// drawn its first decoded frame; -1 on failure. The window stays between rounds,
// as the program's does.
double throughPicture(QQuickWindow &window, const QString &url)
{
    QElapsedTimer clock;
    clock.start();
    VideoOptions options = VideoOptions::fromBackend();
    options.audioOutput = QStringLiteral("null");
    VideoController video(options);
    VideoSurface surface(window.contentItem());
    surface.setSize(window.size());
    QEventLoop loop;
    bool drawn = false;
    QObject::connect(&surface, &VideoSurface::frameRendered, &loop, [&] {
        drawn = true;
        loop.quit();
    });
    QObject::connect(&video, &AbstractVideoController::changed, &loop, [&] {
        if (!video.error().isEmpty())
            loop.quit();
    });
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    surface.setController(&video);
    video.openUrl(url);
    loop.exec();
    const double ms = drawn ? clock.nsecsElapsed() / 1e6 : -1;
    surface.setController(nullptr);
    return ms;
}

// Milliseconds from creating a bare libmpv player to its first rendered frame, in
// the floor program, which stays running between rounds as the program does;
// -1 on failure.
double throughLibmpv(QProcess &floor, const QString &url)
{
    floor.write(url.toUtf8() + "\n");
    while (!floor.canReadLine())
        if (!floor.waitForReadyRead(30000))
            return -1;
    bool ok = false;
    const double ms = floor.readLine().trimmed().toDouble(&ok);
    return ok ? ms : -1;
}

} // namespace

int main(int argc, char **argv)
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    QQuickWindow window;
    window.resize(960, 540);
    window.show();
    sample::SampleServer server;
    if (!server.start()) {
        std::fprintf(stderr, "sample server did not start\n");
        return 1;
    }
    const QString url = QString::fromStdString(server.origin()) + QStringLiteral("/media/hls/ts/index.m3u8");
    const int rounds = 25;
    std::vector<double> ours;
    std::vector<double> theirs;
    std::vector<double> pictures;
    std::vector<double> floors;
    throughController(url); // warm the caches of all four once
    throughMpv(url);
    throughPicture(window, url);
    QProcess floor;
    VideoOptions floorOptions = VideoOptions::fromBackend(); // as throughPicture's players
    floorOptions.audioOutput = QStringLiteral("null");
    floor.start(QStringLiteral(TAVELO_PLAYBACK_FLOOR), QStringList{QStringLiteral("-")} + bench::mpvArguments(floorOptions));
    for (int i = 0; i < 3; ++i) // its first openings pay for what the program's first ones paid above
        throughLibmpv(floor, url);
    for (int round = 0; round < rounds; ++round) {
        const double a = throughController(url);
        const double b = throughMpv(url);
        const double c = throughPicture(window, url);
        const double d = throughLibmpv(floor, url);
        if (a < 0 || b < 0 || c < 0 || d < 0) {
            std::fprintf(stderr, "round %d failed (controller %.1f, mpv %.1f, picture %.1f, libmpv %.1f)\n", round, a,
                         b, c, d);
            return 1;
        }
        ours.push_back(a);
        theirs.push_back(b);
        pictures.push_back(c);
        floors.push_back(d);
    }
    floor.closeWriteChannel();
    floor.waitForFinished(5000);
    const double tavelo = median(ours);
    const double mpv = median(theirs);
    const double drawn = median(pictures);
    const double libmpv = median(floors);
    std::printf("open to first decoded frame, median of %d rounds: tavelo %.1f ms, mpv command line %.1f ms\n", rounds,
                tavelo, mpv);
    std::printf("open to first drawn frame, median of %d rounds: tavelo %.1f ms, bare libmpv render API %.1f ms\n",
                rounds, drawn, libmpv);
    std::printf("playback: tavelo/mpv %.2f tavelo/libmpv %.2f\n", tavelo / mpv, drawn / libmpv);
    return 0;
}
