/*
 * Drives PrerollAdState and PosterAdState directly, with no QML involved. A test calls start(),
 * waits for loading to end, then plays clock and viewer itself through tick(), requestSkip() or
 * pressClose() and counts the signals that come out. Scripted controllers let pre-roll tests set
 * the position and failures by hand, while one test plays a real stream and the poster tests fetch
 * from the sample server. Console output is collected per test so that failure messages can be
 * compared exactly.
 */
#include "test_temp.h"
#include "config/app_config.h"
#include "core/console.h"
#include "platform/video/video_controller.h"
#include "poster_ad_state.h"
#include "preroll_ad_state.h"
#include "sample_server.h"
#include "widgets/player/scripted_video_controller.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// The pre-roll and poster ad rules: fill geometry, skip countdown, completion,
// failures, and the poster's countdown, image request and self-closing.
class TestAdViews : public QObject
{
    Q_OBJECT

    sample::SampleServer server;
    QStringList lines;
    // Removed with its contents when the test object is destroyed, so no cached picture survives
    // into another run.
    QTemporaryDir profile{testTemplate("ads")};

    // A pre-roll whose video the test scripts; `opened` receives it.
    static void script(PrerollAdState &ad, ScriptedVideoController *&opened, bool initialised = true)
    {
        // The lambda keeps a reference to the caller's pointer, so that variable must still exist
        // when the ad calls the factory. The address is taken before the move because ownership
        // then passes to the ad; the pointer must not be used once the ad has dropped its
        // controller.
        ad.setFactory([&opened, initialised](const QString &) {
            auto video = std::make_unique<ScriptedVideoController>();
            video->initialized = initialised;
            video->durationS = 30;
            opened = video.get();
            return std::unique_ptr<AbstractVideoController>(std::move(video));
        });
    }

private slots:
    void initTestCase()
    {
        QVERIFY(profile.isValid());
        // Has to come before the first poster loads, otherwise pictures could be read from or
        // written to another profile's cache.
        AppConfig::setProfileDir(profile.path()); // the image cache of this run only
        QVERIFY(server.start());
    }
    void init()
    {
        lines.clear();
        // Runs before every test function and every data row, so a check on the number of lines
        // counts that row's output alone. The sink captures this, which is why cleanup() replaces
        // it with an empty one.
        Console::setSink([this](const QString &line) { lines << line; });
    }
    void cleanup() { Console::setSink({}); }

    void fillRule_data()
    {
        QTest::addColumn<QSizeF>("area");
        QTest::addColumn<QSize>("video");
        QTest::addColumn<QRectF>("expected");
        QTest::newRow("size unknown: stretched") << QSizeF(800, 450) << QSize() << QRectF(0, 0, 800, 450);
        // Covering needs a scale of 1000/1080, giving a width of 1777.78; the surplus 177.78 is
        // split over both sides, hence x = -88.89.
        QTest::newRow("16:9 in 16:10: zoomed, cropped at the sides")
            << QSizeF(1600, 1000) << QSize(1920, 1080) << QRectF(-88.888889, 0, 1777.777778, 1000);
        QTest::newRow("4:3 in 16:9: zoomed, cropped above and below")
            << QSizeF(1600, 900) << QSize(640, 480) << QRectF(0, -150, 1600, 1200);
        // The scale is 900/320 = 2.8125, so the width is 506.25 and each side bar is (1600 -
        // 506.25) / 2 = 546.875.
        QTest::newRow("9:16 in landscape: letter-boxed, no zoom")
            << QSizeF(1600, 900) << QSize(180, 320) << QRectF(546.875, 0, 506.25, 900);
        QTest::newRow("16:9 in portrait: letter-boxed") << QSizeF(900, 1600) << QSize(1920, 1080) << QRectF(0, 546.875, 900, 506.25);
        QTest::newRow("same ratio: exact") << QSizeF(1280, 720) << QSize(320, 180) << QRectF(0, 0, 1280, 720);
        // Fitted inside, the video is 100x10. Covering the area would take a zoom of 10, but the
        // limit of 4 gives 400x40, centred at x = -150 and y = 30: cropped at the sides, with bars
        // above and below.
        QTest::newRow("zoom held at 4x") << QSizeF(100, 100) << QSize(1000, 100) << QRectF(-150, 30, 400, 40);
    }
    void fillRule()
    {
        QFETCH(QSizeF, area);
        QFETCH(QSize, video);
        QFETCH(QRectF, expected);
        const QRectF rect = PrerollAdState::fillRect(area, video);
        // The tolerance allows for the rounded decimals in the table, and the message prints the
        // actual rectangle because a bare QVERIFY would not show it.
        QVERIFY2(qAbs(rect.x() - expected.x()) < 1e-3 && qAbs(rect.y() - expected.y()) < 1e-3
                     && qAbs(rect.width() - expected.width()) < 1e-3 && qAbs(rect.height() - expected.height()) < 1e-3,
                 qPrintable(QString("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height())));
    }

    void skipCountdown()
    {
        PrerollAdState ad;
        ScriptedVideoController *video = nullptr;
        script(ad, video);
        ad.setSkipAfterSeconds(5);
        ad.start();
        QTRY_VERIFY(!ad.isLoading());
        QCOMPARE(video->commands, QStringList{"play"});
        QList<int> shown;
        // Each value is read before its tick, so five ticks record 5, 4, 3, 2, 1 and the loop ends
        // with skipping allowed at 5 elapsed seconds.
        while (!ad.canSkip()) {
            shown << ad.skipCountdown();
            ad.tick();
        }
        QCOMPARE(shown, (QList<int>{5, 4, 3, 2, 1}));
        QCOMPARE(ad.elapsedSeconds(), 5);
        QSignalSpy skipped(&ad, &PrerollAdState::skip);
        ad.requestSkip();
        QCOMPARE(skipped.count(), 1);

        // No skip time is set here. Even 40 ticks, more than the 30 s length of the video, must
        // not allow skipping, and a countdown of 0 must therefore not be read as "can skip".
        PrerollAdState unskippable;
        script(unskippable, video);
        unskippable.start();
        QTRY_VERIFY(!unskippable.isLoading());
        for (int i = 0; i < 40; ++i)
            unskippable.tick();
        QVERIFY(!unskippable.canSkip());
        QCOMPARE(unskippable.skipCountdown(), 0);
    }

    void completesAtTheAdLength_data()
    {
        QTest::addColumn<int>("durationSeconds");
        QTest::addColumn<double>("end");
        QTest::newRow("duration_seconds 15 on a 30 s video") << 15 << 15.0;
        QTest::newRow("duration_seconds 0: the video's own length") << 0 << 30.0;
    }
    void completesAtTheAdLength()
    {
        QFETCH(int, durationSeconds);
        QFETCH(double, end);
        PrerollAdState ad;
        ScriptedVideoController *video = nullptr;
        script(ad, video);
        ad.setDurationSeconds(durationSeconds);
        QSignalSpy complete(&ad, &PrerollAdState::complete);
        ad.start();
        QTRY_VERIFY(ad.showVideo());
        video->setPosition(end / 2);
        QCOMPARE(complete.count(), 0);
        // Progress is measured against the ad's length, not the video's: with 15 s set, position
        // 7.5 gives 0.5 although the video lasts 30 s.
        QCOMPARE(ad.progress(), 0.5);
        video->setPosition(end - 0.01);
        QCOMPARE(complete.count(), 0);
        video->setPosition(end);
        // At least one, not exactly one: the test accepts a repeated signal, so a receiver should
        // not count on a single one.
        QVERIFY(complete.count() >= 1);
        QCOMPARE(ad.progress(), 1.0);
    }

    void playbackErrorCompletesAtOnce()
    {
        PrerollAdState ad;
        ScriptedVideoController *video = nullptr;
        script(ad, video);
        QSignalSpy complete(&ad, &PrerollAdState::complete);
        ad.start();
        QTRY_VERIFY(ad.showVideo());
        video->fail("decoder error");
        // Checked with no wait in between, so the signal must be emitted within the fail() call
        // itself.
        QCOMPARE(complete.count(), 1);
    }

    void openingFailureCompletesAfterTheDelay()
    {
        PrerollAdState ad;
        ScriptedVideoController *video = nullptr;
        script(ad, video, false);
        ad.setVideoUrl("http://127.0.0.1:9/ad.mp4");
        QSignalSpy complete(&ad, &PrerollAdState::complete);
        ad.start();
        // The pointer is used straight after start(), which relies on start() calling the factory
        // before it returns. The scripted factory ignores the address, so it matters here just for
        // the log line.
        video->fail("loading failed");
        QTRY_VERIFY(ad.isFailed());
        QVERIFY(!ad.isLoading());
        QCOMPARE(lines, QStringList{"[PrerollAd] load failed: http://127.0.0.1:9/ad.mp4 error=loading failed"});
        QCOMPARE(complete.count(), 0); // only after the delay
        // Calls the delay's handler directly, which keeps the test from waiting in real time.
        ad.failureDelayPassed();
        QCOMPARE(complete.count(), 1);
    }

    // The sample server's HLS ad in real mpv, ended early by "duration_seconds".
    void realAdEndsAtItsLength()
    {
        PrerollAdState ad;
        ad.setFactory([](const QString &url) {
            auto video = std::make_unique<VideoController>(VideoController::Options::headless());
            video->openUrl(url);
            return std::unique_ptr<AbstractVideoController>(std::move(video));
        });
        ad.setVideoUrl(QString::fromStdString(server.origin()) + "/media/ads/hls/index.m3u8");
        ad.setDurationSeconds(2);
        QSignalSpy complete(&ad, &PrerollAdState::complete);
        ad.start();
        // Real decoding needs real time, hence the long limit; the wait ends as soon as the signal
        // arrives.
        QTRY_VERIFY_WITH_TIMEOUT(complete.count() >= 1, 15000);
        QVERIFY(ad.controller()->position() >= 2.0);
        QCOMPARE(ad.controller()->videoSize(), QSize(320, 180));
    }

    void posterCountdownAndClose()
    {
        server.clearRequests();
        PosterAdState poster;
        poster.setImageUrl(QString::fromStdString(server.origin()) + "/images/logo.jpg");
        QSignalSpy closed(&poster, &PosterAdState::close);
        poster.start();
        QTRY_VERIFY_WITH_TIMEOUT(!poster.isLoading(), 5000);
        QVERIFY(!poster.isFailed());
        QVERIFY(!poster.image().isNull());
        bool sawAgent = false;
        // The request list was cleared at the start, so a match must come from this poster's own
        // download.
        for (const auto &request : server.requests())
            sawAgent = sawAgent || (request.path == "/images/logo.jpg" && request.header("User-Agent") == "Mozilla/5.0");
        QVERIFY(sawAgent);

        QList<int> shown;
        while (!poster.canClose()) {
            shown << poster.countdown();
            poster.pressClose(); // does nothing during the countdown
            poster.tick();
        }
        QCOMPARE(shown, (QList<int>{5, 4, 3, 2, 1}));
        QCOMPARE(closed.count(), 0);
        poster.pressClose();
        QCOMPARE(closed.count(), 1);

        // The picture went through the image cache: the next poster finds it on disk.
        server.clearRequests();
        PosterAdState again;
        again.setImageUrl(poster.imageUrl());
        again.start();
        QTRY_VERIFY_WITH_TIMEOUT(!again.isLoading(), 5000);
        QCOMPARE(again.image().size(), poster.image().size());
        // Zero requests since the clearing above proves the second picture did not come from the
        // server.
        QCOMPARE(server.requests().size(), size_t(0));
    }

    // A poster closed while its picture is still on the way is not a failure.
    void closedWhileLoadingReportsNothing()
    {
        sample::FaultRule slow;
        slow.pathPattern = "^/images/ads/poster-2\\.jpg$";
        // Far longer than the 200 ms wait below, so the poster is destroyed at the end of the
        // inner block with its request still unanswered.
        slow.delayMs = 3000;
        const int rule = server.addFault(slow);
        {
            PosterAdState poster;
            poster.setImageUrl(QString::fromStdString(server.origin()) + "/images/ads/poster-2.jpg");
            poster.start();
            QTest::qWait(200);
            QVERIFY(poster.isLoading());
        }
        // Lets the event loop run, so that an error reported after the destruction would reach the
        // lines before they are compared.
        QTest::qWait(50);
        server.removeFault(rule);
        QCOMPARE(lines, QStringList());
    }

    void brokenPosterClosesItself_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("error");
        QTest::newRow("empty address") << "" << "empty image address";
        // An empty error column means the reason is not compared; the row still checks the prefix
        // and the address.
        QTest::newRow("404") << "/images/posters/missing.jpg" << "";
        QTest::newRow("not an image") << "/api/sites/phim/videos" << "not an image";
    }
    void brokenPosterClosesItself()
    {
        QFETCH(QString, path);
        QFETCH(QString, error);
        PosterAdState poster;
        const QString url = path.isEmpty() ? QString() : QString::fromStdString(server.origin()) + path;
        poster.setImageUrl(url);
        QSignalSpy closed(&poster, &PosterAdState::close);
        poster.start();
        QTRY_VERIFY_WITH_TIMEOUT(poster.isFailed(), 5000);
        QCOMPARE(lines.size(), 1);
        QVERIFY(lines[0].startsWith("[PosterAd] load failed: " + url + " error="));
        if (!error.isEmpty())
            QCOMPARE(lines[0], "[PosterAd] load failed: " + url + " error=" + error);
        QCOMPARE(poster.countdown(), 5); // long before the countdown ends
        // Showing the failure must not close the poster yet; the close signal is expected from the
        // delay handler called next.
        poster.failureShown();
        QCOMPARE(closed.count(), 0);
        poster.failedCloseDelayPassed();
        QCOMPARE(closed.count(), 1);
    }
};

// Supplies main() with the application object that the event loop, timers and network need. The
// moc include has to follow because the Q_OBJECT class is declared in a source file, not a header.
QTEST_MAIN(TestAdViews)
#include "test_ad_views.moc"
