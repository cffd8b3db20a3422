// Time from open to the first decoded frame of the sample server's HLS stream:
// our controller (created, opened, first frame, released) against the mpv
// command-line player (started, first frame, exit) on the same stream, taken in
// alternating rounds. Both decode without a picture or sound output.
#include "platform/video/video_controller.h"
#include "sample_server.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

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

// Milliseconds from starting the mpv player until it logs its first shown frame;
// -1 on failure. The process is then ended: its exit is not part of the figure.
double throughMpv(const QString &url)
{
    QElapsedTimer clock;
    clock.start();
    QProcess mpv;
    mpv.setProcessChannelMode(QProcess::MergedChannels);
    mpv.start(QStringLiteral("mpv"), {QStringLiteral("--no-config"), QStringLiteral("--vo=null"), QStringLiteral("--ao=null"),
                                      QStringLiteral("--ytdl=no"), QStringLiteral("--demuxer=lavf"),
                                      QStringLiteral("--msg-level=all=no,cplayer=v"), url});
    QByteArray output;
    double shown = -1;
    while (shown < 0 && mpv.waitForReadyRead(20000)) {
        output += mpv.readAll();
        if (output.contains("first video frame after restart shown"))
            shown = clock.nsecsElapsed() / 1e6;
    }
    mpv.kill();
    mpv.waitForFinished(5000);
    return shown;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    sample::SampleServer server;
    if (!server.start()) {
        std::fprintf(stderr, "sample server did not start\n");
        return 1;
    }
    const QString url = QString::fromStdString(server.origin()) + QStringLiteral("/media/hls/ts/index.m3u8");
    const int rounds = 15;
    std::vector<double> ours;
    std::vector<double> theirs;
    throughController(url); // warm the caches of both once
    throughMpv(url);
    for (int round = 0; round < rounds; ++round) {
        const double a = throughController(url);
        const double b = throughMpv(url);
        if (a < 0 || b < 0) {
            std::fprintf(stderr, "round %d failed (controller %.1f, mpv %.1f)\n", round, a, b);
            return 1;
        }
        ours.push_back(a);
        theirs.push_back(b);
    }
    const double tavelo = median(ours);
    const double mpv = median(theirs);
    std::printf("open to first frame, median of %d rounds: tavelo %.1f ms, mpv command line %.1f ms\n", rounds, tavelo, mpv);
    std::printf("playback: tavelo/mpv %.2f\n", tavelo / mpv);
    return 0;
}
