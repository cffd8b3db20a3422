// The whole offline journey in a real window, as a user makes it: the player screen's
// download button, the downloads screen showing the episode completed, the sample
// server stopped, and the offline player drawing the episode's first frame from disk.
#include "../qml_support.h"
#include "../app_window.h"

#include "data/repository/video_repository.h"
#include "playback/player_request.h"
#include "sample_server.h"
#include "screens/offline_player/offline_player_model.h"
#include "playback/player_route.h"
#include "services/download_service.h"
#include "widgets/player/video_surface.h"

#include <QSet>
#include <QSignalSpy>

class TestOfflineJourney : public QObject
{
    Q_OBJECT

    sample::SampleServer server;
    AppWindow w;

private slots:
    void initTestCase()
    {
        QVERIFY(server.start());
        w.prepare(QString::fromStdString(server.origin()));
        DownloadService::setPlatform(DownloadService::Platform{.documentsDir = w.documents()});
        QVERIFY(w.open(1300, 820));
    }

    void cleanupTestCase() { w.close(); }

    void downloadThenWatchOffline()
    {
        // A title of the sample catalogue whose first server has an HLS episode.
        VideoRepository repository;
        std::optional<PlayerRequest> request;
        for (const VideoItem &item : QCoro::waitFor(repository.getLatestVideos())) {
            const VideoDetailResponse detail = QCoro::waitFor(repository.getVideoDetail(item.slug));
            for (const ServerEpisode &server : detail.serverEpisodes)
                if (!request && detail.video && !server.serverData.isEmpty() && !server.serverData[0].linkM3u8.isEmpty())
                    request = PlayerRequest{*detail.video, server, 0};
            if (request)
                break;
        }
        QVERIFY(request);
        const QString id = DownloadTask::makeId(request->video.slug, request->server.serverData[0].slug);

        // The player screen: its download button queues the episode.
        Navigator::instance().pushRoute(playerRoute(*request));
        QTRY_VERIFY_WITH_TIMEOUT(w.item("downloadButton") && w.item("downloadButton")->isVisible(), 15000);
        // The click waits for the page's entrance to be over: the navigator drops
        // input until then, and with the shell's tabs building in the background
        // the entrance can last several times its duration.
        w.click(w.item("downloadButton"));
        QTRY_VERIFY_WITH_TIMEOUT(DownloadService::instance().getTask(request->video.slug, request->server.serverData[0].slug),
                                 10000);
        QTRY_COMPARE_WITH_TIMEOUT(DownloadService::instance().getTask(request->video.slug, request->server.serverData[0].slug)->status,
                                  DownloadStatus::completed, 60000);

        // Back to the shell, then the downloads screen: the episode is there, completed.
        Navigator::instance().popToFirst();
        AppWindow::settle();
        w.click(w.item("actionItem3"));
        QTRY_VERIFY(w.item("taskRow_" + id));
        AppWindow::settle();
        QQuickItem *row = w.item("taskRow_" + id);
        QCOMPARE(findItem(row, "statusLabel")->property("text").toString(), QString("Hoàn thành"));

        // Offline: the server is gone, the episode plays from disk.
        server.stop();
        w.click(findItem(row, "thumb"));
        QTRY_VERIFY(w.item("offlinePlayerScreen"));
        auto *surface = w.currentPage()->findChild<VideoSurface *>();
        QVERIFY(surface);
        QSignalSpy frames(surface, &VideoSurface::frameRendered);
        auto *player = w.currentPage()->property("model").value<OfflinePlayerModel *>();
        QTRY_VERIFY_WITH_TIMEOUT(!player->isLoading(), 15000);
        QCOMPARE(player->error(), QString());
        QTRY_VERIFY_WITH_TIMEOUT(frames.count() > 0, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(player->videoController()->isPlaying(), 10000);
        QVERIFY(player->videoController()->videoSize().width() > 0);
        QVERIFY(w.text(request->video.title + " - " + DownloadService::instance().tasks().first().episodeLabel()));
        QSet<QRgb> colours;
        const QImage shot = w.view->grabWindow();
        for (int y = 200; y < 600; y += 8)
            for (int x = 300; x < 1000; x += 8)
                colours.insert(shot.pixel(x, y));
        QVERIFY(colours.size() > 20); // a picture, not black
        w.shot("offline-journey");
    }
};

QTEST_MAIN(TestOfflineJourney)
#include "test_offline_journey.moc"
