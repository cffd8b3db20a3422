#include "platform/video/video_backend.h"
#include "platform/video/video_controller.h"
#include "sample_server.h"

#include <QSignalSpy>
#include <QTest>

#include <qcoro/qcorotask.h>

using namespace std::chrono_literals;

Q_DECLARE_METATYPE(sample::FaultRule)

// The libmpv controller on the sample server's HLS (no picture, no sound).
class TestVideoController : public QObject
{
    Q_OBJECT

    sample::SampleServer server;
    QString origin;

    // QCoro's waitFor does not carry exceptions out: catch inside the coroutine.
    static QCoro::Task<QString> tryInitialize(VideoController &player, std::chrono::milliseconds limit, QString timeoutText)
    {
        try {
            co_await player.initialize(limit, timeoutText);
        } catch (const VideoOpenError &error) {
            co_return QString::fromStdString(error.what());
        }
        co_return QString();
    }
    QString openError(VideoController &player, std::chrono::milliseconds limit, const QString &timeoutText = "timeout")
    {
        return QCoro::waitFor(tryInitialize(player, limit, timeoutText));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(server.start());
        origin = QString::fromStdString(server.origin());
    }
    void init() { server.clearFaults(); }

    void openPlaySeekEnd()
    {
        VideoController player(VideoController::Options::headless());
        QSignalSpy changed(&player, &AbstractVideoController::changed);
        player.openUrl(origin + "/media/hls/ts/index.m3u8");
        QCOMPARE(openError(player, 10s), QString());
        QVERIFY(player.isInitialized());
        QTRY_VERIFY_WITH_TIMEOUT(player.isPlaying() && player.position() > 0.2, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(player.videoSize(), QSize(320, 180), 5000);
        QCOMPARE(qRound(player.duration()), 48);
        QVERIFY(changed.count() > 3);

        player.setSpeed(2.0);
        player.setVolume(0.4);
        QTRY_COMPARE(player.speed(), 2.0);
        QTRY_COMPARE(player.volume(), 0.4);
        player.setVolume(3.0); // held to the range
        QTRY_COMPARE(player.volume(), 1.0);

        player.seek(20);
        QTRY_VERIFY_WITH_TIMEOUT(player.position() >= 19 && player.position() < 24, 10000);
        player.pause();
        QTRY_VERIFY(!player.isPlaying());

        player.seek(player.duration() - 1);
        player.play();
        QTRY_VERIFY_WITH_TIMEOUT(player.isCompleted(), 10000);
        QVERIFY(!player.isPlaying());
        QCOMPARE(player.error(), QString());

        // Playing again after the end starts over.
        player.play();
        QTRY_VERIFY_WITH_TIMEOUT(player.isPlaying() && player.position() < 5, 10000);
        QVERIFY(!player.isCompleted());
    }

    void loopingNeverCompletes()
    {
        VideoController player(VideoController::Options::headless());
        player.openUrl(origin + "/media/ads/hls/index.m3u8");
        QCOMPARE(openError(player, 10s), QString());
        player.setLooping(true);
        QVERIFY(player.isLooping());
        QSignalSpy looped(&player, &AbstractVideoController::looped);
        QTRY_VERIFY_WITH_TIMEOUT(player.duration() > 10, 5000);
        player.seek(player.duration() - 1.0);
        QTRY_VERIFY_WITH_TIMEOUT(player.position() > player.duration() - 2.0, 10000); // the seek took effect
        QTRY_COMPARE_WITH_TIMEOUT(looped.count(), 1, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(player.position() > 0.1 && player.position() < 3, 10000); // playing from the start
        QVERIFY(player.isPlaying());
        QVERIFY(!player.isCompleted());
    }

    void openFailures_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<QString>("expected");
        QTest::newRow("404") << "/media/hls/missing/index.m3u8" << 0 << "";
        QTest::newRow("not a video") << "/api/sites/phim/videos" << 0 << "";
        QTest::newRow("slower than the limit") << "/media/hls/ts/index.m3u8" << 4000 << "Ad load timeout";
    }
    void openFailures()
    {
        QFETCH(QString, path);
        QFETCH(int, delayMs);
        QFETCH(QString, expected);
        if (delayMs > 0)
            server.addFault({.pathPattern = "index\\.m3u8", .delayMs = delayMs});
        VideoController player(VideoController::Options::headless());
        player.openUrl(origin + path);
        const QString error = openError(player, 1500ms, "Ad load timeout");
        QVERIFY(!error.isEmpty());
        if (!expected.isEmpty())
            QCOMPARE(error, expected);
        QVERIFY(!player.isInitialized() && !player.isPlaying());
    }

    int requestsFor(const std::string &path) const
    {
        int count = 0;
        for (const auto &request : server.requests())
            count += request.path == path ? 1 : 0;
        return count;
    }

    // One segment lost on the way is fetched again by the reconnects: playback
    // goes on past it without an error.
    void shortDropIsRiddenOut_data()
    {
        QTest::addColumn<sample::FaultRule>("fault");
        const std::string segment = "seg_005\\.ts";
        QTest::newRow("503 once") << sample::FaultRule{.pathPattern = segment, .status = 503, .failNext = 1};
        QTest::newRow("closed mid-segment") << sample::FaultRule{.pathPattern = segment, .closeAfterBytes = 30000, .failNext = 1};
        QTest::newRow("no answer for 8 s") << sample::FaultRule{.pathPattern = segment, .delayMs = 8000, .failNext = 1};
    }
    void shortDropIsRiddenOut()
    {
        QFETCH(sample::FaultRule, fault);
        server.addFault(fault);
        server.clearRequests();
        VideoController player(VideoController::Options::headless());
        player.openUrl(origin + "/media/hls/ts/index.m3u8");
        QCOMPARE(openError(player, 10s), QString());
        player.seek(7);
        player.play();
        QTRY_VERIFY_WITH_TIMEOUT(player.position() > 13 || !player.error().isEmpty(), 30000);
        QCOMPARE(player.error(), QString());
        QVERIFY(player.isPlaying() && !player.isCompleted());
        QVERIFY(requestsFor("/media/hls/ts/seg_005.ts") >= 2); // the fault was met and the segment asked for again
    }

    // A failure that lasts is an error at the place it happened, never the end:
    // retried answers stall playback until the stall limit; answers that are not
    // retried make FFmpeg skip every segment left, so the stream "ends" early
    // (a looping one does not start over either).
    void lastingFailureIsAnError_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("looping");
        QTest::newRow("503 from 0:08, retried, stalls") << 503 << false;
        QTest::newRow("404 from 0:08, skipped, ends early") << 404 << true;
    }
    void lastingFailureIsAnError()
    {
        QFETCH(int, status);
        QFETCH(bool, looping);
        server.addFault({.pathPattern = "seg_0(0[4-9]|[1-9][0-9])\\.ts", .status = status});
        VideoController player(VideoController::Options::headless());
        QSignalSpy looped(&player, &AbstractVideoController::looped);
        player.openUrl(origin + "/media/hls/ts/index.m3u8");
        QCOMPARE(openError(player, 10s), QString());
        player.setLooping(looping);
        player.seek(4);
        player.play();
        QTRY_VERIFY_WITH_TIMEOUT(!player.error().isEmpty(), 30000);
        QVERIFY2(player.position() > 6 && player.position() < 9, qPrintable(QString::number(player.position())));
        QVERIFY(!player.isCompleted() && !player.isPlaying());
        QCOMPARE(looped.count(), 0);
    }

    void reachedEnd_data()
    {
        QTest::addColumn<double>("position");
        QTest::addColumn<double>("duration");
        QTest::addColumn<bool>("reached");
        QTest::newRow("at the end") << 47.96 << 48.0 << true;
        QTest::newRow("within a segment of a short clip") << 44.0 << 48.0 << true;
        QTest::newRow("two segments short") << 43.0 << 48.0 << false;
        QTest::newRow("8 s of 48") << 8.0 << 48.0 << false;
        QTest::newRow("10 s short of 45 min") << 2690.0 << 2700.0 << true;
        QTest::newRow("11 s short of 45 min") << 2689.0 << 2700.0 << false;
        QTest::newRow("unknown duration") << 8.0 << 0.0 << true;
    }
    void reachedEnd()
    {
        QFETCH(double, position);
        QFETCH(double, duration);
        QFETCH(bool, reached);
        QCOMPARE(AbstractVideoController::reachedEnd(position, duration), reached);
    }

    // The registered options reach mpv: each mapped name is a real mpv option.
    void backendOptions()
    {
        const QVariantMap options{
            {"fastSeek", true},
            {"player", QVariantMap{{"buffer", "2000+60000"}, {"demux.buffer.ranges", "8"}, {"avformat.analyzeduration", "1000000"}}}};
        QStringList errors;
        const auto mapped = VideoBackend::mapOptions(options, &errors);
        QCOMPARE(errors, QStringList());
        const QList<std::pair<QString, QString>> expected{
            {"cache", "yes"}, {"cache-pause-wait", "2.000"}, {"cache-secs", "60.000"}, {"demuxer-readahead-secs", "60.000"},
            {"demuxer-seekable-cache", "yes"}, {"demuxer-lavf-analyzeduration", "1.000"}, {"hr-seek", "no"}};
        QCOMPARE(mapped, expected);

        VideoOptions videoOptions = VideoOptions::headless();
        videoOptions.mpvOptions = mapped;
        VideoController player(videoOptions);
        QCOMPARE(player.error(), QString());
        QCOMPARE(player.propertyText("cache-secs"), QString("60.000000"));
        QCOMPARE(player.propertyText("hr-seek"), QString("no"));
        QCOMPARE(player.propertyText("demuxer-lavf-analyzeduration"), QString("1.000000"));

        VideoBackend::instance().registerWith(options);
        QCOMPARE(VideoBackend::instance().options(), options); // kept unchanged
        QCOMPARE(VideoOptions::fromBackend().mpvOptions, expected);
    }

    void badOptionsAreReportedNotApplied()
    {
        QStringList errors;
        const auto mapped = VideoBackend::mapOptions(
            {{"player", QVariantMap{{"buffer", "lots"}, {"demux.buffer.ranges", "-1"}, {"avformat.analyzeduration", "x"}}}}, &errors);
        QVERIFY(mapped.isEmpty());
        QCOMPARE(errors, (QStringList{"buffer=lots", "demux.buffer.ranges=-1", "avformat.analyzeduration=x"}));
    }
};

QTEST_GUILESS_MAIN(TestVideoController)
#include "test_video_controller.moc"
