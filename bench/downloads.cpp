// Throughput of the download engine on HLS playlists served by the sample server, in
// two scenarios:
//  - loopback: 300 segments as fast as the machine serves them, against
//    `ffmpeg -i URL -c copy` and against a plain sequential fetch of the same addresses
//    over one keep-alive connection (curl), the practical limit;
//  - latency: 120 segments, each answer's first byte 50 ms late and each answer paced to
//    2 MB/s (the server's fault rules), against `yt-dlp -N 4` (its own HLS downloader,
//    four segments in flight) and `ffmpeg -c copy`.
// Each contender runs RUNS times, in interleaved rounds; the best run counts. Contenders
// of a scenario are rated on the same payload: the bytes of the playlist's segments.
//
//   bench_downloads [SEGMENTS] [RUNS] [engine]   ("engine": the engine alone on loopback, for profiling)
//   TAVELO_SEGMENTS_IN_FLIGHT=N   the engine with N segments in flight instead of its default

#include "data/local/download_store.h"
#include "data/local/preferences.h"
#include "sample_server.h"
#include "services/download_service.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <QCoro/QCoroTask>

#include <algorithm>
#include <cstdio>

namespace {

void print(const QString &line)
{
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

// Seconds, or a negative number when the download did not complete.
double runEngine(const QString &url, qint64 &bytes)
{
    QTemporaryDir profile;
    Preferences preferences(profile.path() + "/prefs.sqlite");
    DownloadStore store(preferences);
    DownloadService::Dependencies deps;
    deps.store = &store;
    deps.documentsDir = profile.path() + "/documents";
    // The engine's own default unless another window is asked for.
    if (const int inFlight = qEnvironmentVariableIntValue("TAVELO_SEGMENTS_IN_FLIGHT"); inFlight > 0)
        deps.segmentsInFlight = inFlight;
    DownloadService service(std::move(deps));
    QCoro::waitFor(service.ensureLoaded());

    QEventLoop loop;
    bool done = false;
    service.addListener([&] {
        const auto tasks = service.tasks();
        if (!tasks.isEmpty() && (tasks[0].status == DownloadStatus::completed || tasks[0].status == DownloadStatus::failed)) {
            done = tasks[0].status == DownloadStatus::completed;
            bytes = tasks[0].totalBytes;
            loop.quit();
        }
    });
    QElapsedTimer timer;
    timer.start();
    service.enqueue(DownloadRequest{.videoSlug = "bench", .videoTitle = "Bench", .thumb = "", .episodeSlug = "1",
                                    .episodeName = "1", .m3u8Url = url, .serverName = "bench"});
    loop.exec();
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    while (service.isBusy())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done ? seconds : -1;
}

double runProcess(const QString &program, const QStringList &arguments, const QString &expectedFile = {})
{
    QElapsedTimer timer;
    timer.start();
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(600'000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return -1;
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    if (!expectedFile.isEmpty() && QFileInfo(expectedFile).size() <= 0)
        return -1;
    return seconds;
}

// Keeps the best run; a failed run marks the contender failed.
void best(double &current, double seconds)
{
    current = seconds < 0 || current < 0 ? -1 : std::min(current, seconds);
}

QStringList ffmpegCopy(const QString &playlist, const QString &output)
{
    return {"-nostdin", "-hide_banner", "-loglevel", "error", "-y", "-i", playlist, "-c", "copy", "-f", "mpegts", output};
}

// The latency scenario: engine, yt-dlp -N 4 and ffmpeg on 120 slow segments. Returns
// false when a contender failed; else sets engine/yt-dlp and engine/ffmpeg.
bool runLatencyScenario(sample::SampleServer &server, int runs, const QString &work, double &ytdlpRatio,
                        double &ffmpegRatio)
{
    constexpr int kSegments = 120;
    sample::FaultRule slow;
    slow.pathPattern = "^/media/bench/";
    slow.delayMs = 50;
    slow.throttleBytesPerSecond = 2 * 1024 * 1024;
    const int rule = server.addFault(slow);
    const QString playlist = QString::fromStdString(server.origin()) + QString("/media/bench/%1.m3u8").arg(kSegments);
    const QString ytdlpFile = work + "/ytdlp.ts";

    qint64 bytes = 0;
    double engine = 1e9, ytdlp = 1e9, ffmpeg = 1e9;
    for (int round = 0; round < runs; ++round) {
        best(engine, runEngine(playlist, bytes));
        QFile::remove(ytdlpFile);
        best(ytdlp, runProcess("yt-dlp", {"--ignore-config", "--no-cache-dir", "--quiet", "--no-warnings", "--no-progress",
                                          "--no-part", "--fixup", "never", "--downloader", "m3u8:native", "-N", "4",
                                          "-o", ytdlpFile, playlist},
                               ytdlpFile));
        best(ffmpeg, runProcess("ffmpeg", ffmpegCopy(playlist, work + "/ffmpeg-latency.ts")));
    }
    server.removeFault(rule);
    if (engine <= 0 || ytdlp <= 0 || ffmpeg <= 0 || bytes <= 0) {
        print(QString("latency: a contender failed (engine %1 s, yt-dlp %2 s, ffmpeg %3 s)").arg(engine).arg(ytdlp).arg(ffmpeg));
        return false;
    }
    auto rate = [bytes](double seconds) { return double(bytes) / seconds / 1048576.0; };
    print(QString("latency payload: %1 segments, %2 MB, 50 ms to the first byte, 2 MB/s per answer, best of %3 runs")
              .arg(kSegments)
              .arg(double(bytes) / 1048576.0, 0, 'f', 1)
              .arg(runs));
    print(QString("latency engine: %1 s, %2 MB/s").arg(engine, 0, 'f', 3).arg(rate(engine), 0, 'f', 1));
    print(QString("latency yt-dlp -N 4: %1 s, %2 MB/s").arg(ytdlp, 0, 'f', 3).arg(rate(ytdlp), 0, 'f', 1));
    print(QString("latency ffmpeg -c copy: %1 s, %2 MB/s").arg(ffmpeg, 0, 'f', 3).arg(rate(ffmpeg), 0, 'f', 1));
    ytdlpRatio = ytdlp / engine;
    ffmpegRatio = ffmpeg / engine;
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int segments = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;

    sample::SampleServer server;
    if (!server.start()) {
        print("downloads: the sample server did not start");
        return 1;
    }
    const QString origin = QString::fromStdString(server.origin());
    const QString playlist = origin + QString("/media/bench/%1.m3u8").arg(segments);

    // One curl process, one connection: the playlist, then every segment in order.
    QTemporaryDir work;
    QFile config(work.path() + "/curl.conf");
    if (!config.open(QIODevice::WriteOnly))
        return 1;
    QTextStream out(&config);
    out << "url = \"" << playlist << "\"\noutput = \"" << work.path() << "/curl.m3u8\"\n";
    for (int i = 0; i < segments; ++i)
        out << "url = \"" << origin << QString("/media/bench/%1/seg_%2.ts").arg(segments).arg(i) << "\"\noutput = \""
            << work.path() << QString("/curl_%1.ts").arg(i) << "\"\n";
    out.flush();
    config.close();

    // Rounds interleave the three, so a change in the machine's load hits all of them.
    qint64 bytes = 0;
    double engine = 1e9, ffmpeg = 1e9, limit = 1e9;
    const bool engineOnly = argc > 3 && QByteArray(argv[3]) == "engine";
    for (int round = 0; round < runs; ++round) {
        best(engine, runEngine(playlist, bytes));
        if (engineOnly)
            continue;
        best(ffmpeg, runProcess("ffmpeg", ffmpegCopy(playlist, work.path() + "/ffmpeg.ts")));
        best(limit, runProcess("curl", {"--silent", "--show-error", "--fail", "--config", config.fileName()}));
    }

    if (engineOnly) {
        print(QString("engine: %1 s").arg(engine, 0, 'f', 3));
        return engine > 0 ? 0 : 1;
    }
    if (engine <= 0 || ffmpeg <= 0 || limit <= 0 || bytes <= 0) {
        print(QString("downloads: a contender failed (engine %1 s, ffmpeg %2 s, curl %3 s)").arg(engine).arg(ffmpeg).arg(limit));
        return 1;
    }
    auto rate = [bytes](double seconds) { return double(bytes) / seconds / 1048576.0; };
    print(QString("payload: %1 segments, %2 MB, best of %3 runs").arg(segments).arg(double(bytes) / 1048576.0, 0, 'f', 1).arg(runs));
    print(QString("engine: %1 s, %2 MB/s").arg(engine, 0, 'f', 3).arg(rate(engine), 0, 'f', 1));
    print(QString("ffmpeg -c copy: %1 s, %2 MB/s").arg(ffmpeg, 0, 'f', 3).arg(rate(ffmpeg), 0, 'f', 1));
    print(QString("curl keep-alive (limit): %1 s, %2 MB/s").arg(limit, 0, 'f', 3).arg(rate(limit), 0, 'f', 1));
    print(QString("loopback engine/ffmpeg: %1").arg(ffmpeg / engine, 0, 'f', 2));

    double ytdlpRatio = 0, ffmpegRatio = 0;
    if (!runLatencyScenario(server, runs, work.path(), ytdlpRatio, ffmpegRatio))
        return 1;
    print(QString("downloads: engine/limit %1 engine/ytdlp %2 engine/ffmpeg %3")
              .arg(limit / engine, 0, 'f', 2)
              .arg(ytdlpRatio, 0, 'f', 2)
              .arg(ffmpegRatio, 0, 'f', 2));
    return 0;
}
