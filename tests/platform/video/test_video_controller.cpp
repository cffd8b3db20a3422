#include "platform/video/video_backend.h"
#include "platform/video/video_controller.h"
#include "sample_server.h"

#include <QSignalSpy>
#include <QTest>

#include <qcoro/qcorotask.h>

using namespace std::chrono_literals;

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
