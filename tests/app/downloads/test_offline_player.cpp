// The offline player in a real window: episodes downloaded by the real engine
// (MPEG-TS, AES-128 with its extension-less key, fMP4) play from disk with the
// sample server stopped; a playlist that cannot play shows the error and "Thử lại",
// and no opening leaves a video controller behind.
#include "../qml_support.h"
#include "../app_window.h"

#include "platform/video/video_controller.h"
#include "sample_server.h"
#include "screens/offline_player/offline_player_model.h"
#include "services/download_service.h"
#include "navigation/screen_table.h"
#include "widgets/player/video_surface.h"

#include <QFile>
#include <QSet>
#include <QSignalSpy>

namespace {

// Distinct colours in a region: a decoded test picture has many, black has one.
int colourCount(const QImage &image, const QRect &region)
{
    QSet<QRgb> colours;
    for (int y = region.top(); y < region.bottom(); y += 4)
        for (int x = region.left(); x < region.right(); x += 4)
            colours.insert(image.pixel(x, y));
    return colours.size();
}

} // namespace

class TestOfflinePlayer : public QObject
{
    Q_OBJECT

    sample::SampleServer server;
    AppWindow w;
    int liveControllers = 0;
    int madeControllers = 0;

    DownloadService &engine() { return DownloadService::instance(); }
    OfflinePlayerModel *player() const
    {
        return w.currentPage() ? w.currentPage()->property("model").value<OfflinePlayerModel *>() : nullptr;
    }
    QString local(const QString &slug) { return engine().getTask(slug, "tap-1")->downloadPath + "/local.m3u8"; }
    void openPlayer(const QString &title, const QString &path)
    {
        Navigator::instance().pushRoute(ScreenTable::route("offline_player", {{"title", title}, {"filePath", path}}));
        QTRY_VERIFY(player());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(server.start());
        w.prepare(QString::fromStdString(server.origin()));
        DownloadService::setPlatform(DownloadService::Platform{.documentsDir = w.documents()});
        // Real mpv controllers, without sound, counted while they live.
        OfflinePlayerModel::setControllerFactory([this](const QString &path) {
            VideoOptions options;
            options.audioOutput = QStringLiteral("null");
            auto video = std::make_unique<VideoController>(options);
            ++liveControllers;
            ++madeControllers;
            connect(video.get(), &QObject::destroyed, this, [this] { --liveControllers; });
            video->openLocalPlaylist(path);
            return std::unique_ptr<AbstractVideoController>(std::move(video));
        });
        QVERIFY(w.open(1000, 640));

        const QString origin = QString::fromStdString(server.origin());
        for (const auto &[slug, path] : QList<std::pair<QString, QString>>{
                 {"ts", "/media/hls/ts/index.m3u8"}, {"aes", "/media-root/hls/aes/index.m3u8"}, {"fmp4", "/media/hls/fmp4/index.m3u8"}})
            QCoro::waitFor(engine().enqueue(DownloadRequest{.videoSlug = slug, .videoTitle = "Phim " + slug,
                                                            .episodeSlug = "tap-1", .episodeName = "1",
                                                            .m3u8Url = origin + path, .serverName = "s"}));
        for (const QString slug : {"ts", "aes", "fmp4"})
            QTRY_COMPARE_WITH_TIMEOUT(engine().getTask(slug, "tap-1")->status, DownloadStatus::completed, 30000);
        server.stop(); // offline from here on
    }

    void cleanup()
    {
        Navigator::instance().popToFirst();
        AppWindow::settle();
        QTRY_COMPARE(liveControllers, 0);
    }

    void cleanupTestCase() { w.close(); }

    // From the downloads screen, a finished row plays with the network gone: the first
    // frame is drawn with the desktop controls over it; back closes the player.
    void playsFromDisk_data()
    {
        QTest::addColumn<QString>("slug");
        QTest::newRow("MPEG-TS") << "ts";
        QTest::newRow("AES-128") << "aes";
        QTest::newRow("fMP4") << "fmp4";
    }
    void playsFromDisk()
    {
        QFETCH(QString, slug);
        w.click(w.item("actionItem3")); // "Tải xuống"
        QTRY_VERIFY(w.item("taskRow_" + slug + "_tap-1"));
        AppWindow::settle();
        w.click(findItem(w.item("taskRow_" + slug + "_tap-1"), "thumb"));
        QTRY_VERIFY(player());
        auto *surface = w.currentPage()->findChild<VideoSurface *>();
        QVERIFY(surface);
        QSignalSpy frames(surface, &VideoSurface::frameRendered);
        QTRY_VERIFY_WITH_TIMEOUT(!player()->isLoading(), 15000);
        QCOMPARE(player()->error(), QString());
        QTRY_VERIFY_WITH_TIMEOUT(frames.count() > 0, 10000);
        AbstractVideoController *video = player()->videoController();
        QVERIFY(video);
        QTRY_VERIFY_WITH_TIMEOUT(video->isPlaying() && video->position() > 1.0, 10000);
        QCOMPARE(video->videoSize(), QSize(320, 180));
        QVERIFY(w.text("Phim " + slug + " - Tập 1"));
        QVERIFY(w.text("1x")); // the desktop controls with their speed menu
        const QImage shot = w.view->grabWindow();
        QVERIFY(colourCount(shot, QRect(300, 200, 400, 250)) > 20); // the picture, not black
        if (slug == "ts")
            w.shot("offline-player");

        // fMP4 plays through mpv's seekable form: a seek lands where asked.
        if (slug == "fmp4") {
            video->seek(15.0);
            QTRY_VERIFY_WITH_TIMEOUT(video->position() >= 14.5 && video->position() < 18, 10000);
        }
        w.click(w.item("backButton"));
        AppWindow::settle();
        QCOMPARE(Navigator::instance().top()->screenId, QString("downloads"));
    }

    // A playlist that cannot play: the error and "Thử lại"; the failed controller is
    // released before the error shows, and a retry makes only one more.
    void errorAndRetry()
    {
        const QString broken = w.documents() + "/downloads/broken_tap-1";
        QVERIFY(QDir().mkpath(broken));
        QFile file(broken + "/local.m3u8");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("#EXTM3U\n#EXTINF:2.0,\nseg_0.ts\n#EXT-X-ENDLIST\n"); // its segment does not exist
        file.close();
        const int made = madeControllers;
        openPlayer("Phim hỏng - Tập 1", broken + "/local.m3u8");
        QTRY_VERIFY_WITH_TIMEOUT(!player()->isLoading(), 25000);
        QCOMPARE(player()->error(), QString("Không thể phát video offline"));
        QVERIFY(w.text("Không thể phát video offline"));
        QVERIFY(w.item("offlineRetry") && w.item("offlineRetry")->isVisible());
        QCOMPARE(player()->videoController(), nullptr);
        QCOMPARE(liveControllers, 0);
        w.shot("offline-player-error");

        // The retry has started (a click that lands before the button takes input is repeated).
        QTRY_VERIFY_WITH_TIMEOUT([&] {
            if (madeControllers < made + 2 && w.item("offlineRetry")->isVisible())
                w.click(w.item("offlineRetry"));
            return madeControllers == made + 2;
        }(), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!player()->isLoading(), 25000);
        QCOMPARE(player()->error(), QString("Không thể phát video offline"));
        QCOMPARE(madeControllers, made + 2);
        QCOMPARE(liveControllers, 0);
    }

    // Segments lost from disk after the download: the video stops where they
    // begin with "Lỗi phát video" (not the end), its controller released; with
    // the files back, "Thử lại" goes on from that place.
    void failsWhilePlaying()
    {
        const QDir source(engine().getTask("ts", "tap-1")->downloadPath);
        const QString damaged = w.documents() + "/downloads/damaged_tap-1";
        QVERIFY(QDir().mkpath(damaged));
        for (const QString &name : source.entryList(QDir::Files))
            QVERIFY(QFile::copy(source.filePath(name), damaged + "/" + name));
        for (int i = 4; QFile::exists(damaged + QStringLiteral("/seg_%1.ts").arg(i)); ++i) // from 0:08 on
            QVERIFY(QFile::remove(damaged + QStringLiteral("/seg_%1.ts").arg(i)));
        openPlayer("Phim hỏng - Tập 1", damaged + "/local.m3u8");
        QTRY_VERIFY_WITH_TIMEOUT(!player()->isLoading() && player()->videoController(), 15000);
        player()->videoController()->seek(5);
        QTRY_COMPARE_WITH_TIMEOUT(player()->error(), QString("Lỗi phát video"), 20000);
        QVERIFY(w.text("Lỗi phát video"));
        QVERIFY(w.item("offlineRetry") && w.item("offlineRetry")->isVisible());
        QCOMPARE(player()->videoController(), nullptr);
        QTRY_COMPARE(liveControllers, 0);

        for (const QString &name : source.entryList({"seg_*.ts"}, QDir::Files))
            if (!QFile::exists(damaged + "/" + name))
                QVERIFY(QFile::copy(source.filePath(name), damaged + "/" + name));
        w.click(w.item("offlineRetry"));
        QTRY_VERIFY2_WITH_TIMEOUT(!player()->isLoading() && player()->videoController(),
                                  qPrintable(QString("loading %1, error \"%2\"")
                                                 .arg(player()->isLoading()).arg(player()->error())),
                                  15000);
        QCOMPARE(player()->error(), QString());
        AbstractVideoController *video = player()->videoController();
        QTRY_VERIFY_WITH_TIMEOUT(video->isPlaying() && video->position() > 6, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(video->position() > 9, 10000); // on past the place it failed
        QCOMPARE(player()->error(), QString());
    }

    // Closed while it opens: the controller goes with the screen and nothing is shown.
    void closedWhileOpening()
    {
        const int made = madeControllers;
        openPlayer("Phim ts - Tập 1", local("ts"));
        QCOMPARE(madeControllers, made + 1);
        QVERIFY(player()->isLoading());
        QVERIFY(Navigator::instance().maybePop());
        QTRY_COMPARE(liveControllers, 0);
        AppWindow::settle();
        QCOMPARE(Navigator::instance().depth(), 1);
    }
};

QTEST_MAIN(TestOfflinePlayer)
#include "test_offline_player.moc"
