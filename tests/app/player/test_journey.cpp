// The whole journey in a real window on the sample catalogue, driven as a user
// would: the program's root, a card on home, the detail screen, its first server,
// the pre-roll (the manifest's rule fires), the first drawn frame, back, the
// same episode again with the resume sheet at the saved place, and back home to
// the title in continue watching.
#include "qml_support.h"

#include "app_window.h"
#include "journey_driver.h"

#include "data/local/watch_store.h"
#include "platform/window_manager.h"
#include "sample_server.h"
#include "services/manifest_service.h"
#include "startup/service_wiring.h"
#include "visible_text.h"

#include <QCoro/QCoroTask>

class TestJourney : public QObject
{
    Q_OBJECT

    sample::SampleServer _server;
    AppWindow w;

    std::optional<WatchEntry> savedPlace(const QString &videoSlug)
    {
        for (const WatchEntry &entry : QCoro::waitFor(WatchStore::instance().getHistory()))
            if (entry.videoSlug() == videoSlug)
                return entry;
        return std::nullopt;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(_server.start());
        // The pre-roll rule fires on every opening (a 3-second ad); no announcement over home.
        const std::string ad = "{\"id\":\"journey\",\"video_url\":\"" + _server.origin()
                               + "/media/ads/preroll.mp4\",\"skip_after_seconds\":1,\"duration_seconds\":3}";
        QVERIFY(_server.patchManifest("{\"announcement\":{\"enabled\":false},\"ads\":{\"enabled\":true,"
                                      "\"preroll_chance\":100,\"video_ads\":[" + ad + "]}}"));
        w.prepare(QString::fromStdString(_server.origin()));
        ServiceWiring::installDownloadIndicator();
        QVERIFY(w.load(1300, 860));
        WindowManager::instance().setWindow(w.view.get());
        QVERIFY(w.show());
    }

    void cleanupTestCase()
    {
        w.popToFirst();
        WindowManager::instance().setWindow(nullptr);
        w.close();
    }

    void homeToPlaybackAndBack()
    {
        JourneyDriver user(*w.view);
        QVERIFY2(user.openDetailFromHome(), "no card on home opened the detail screen");
        QCoro::waitFor(ManifestService::instance().loadManifest()); // home has loaded it by now
        QVERIFY(ManifestService::instance().manifest());

        QElapsedTimer clicked;
        QVERIFY2(user.openPlayerFromDetail(&clicked), "the first server did not open the player");
        PlayerScreenModel *player = user.player();
        QCOMPARE(player->area(), PlayerScreenModel::Preroll); // the manifest's rule fired
        QTRY_VERIFY_WITH_TIMEOUT(findVisibleText(user.currentPage(), "Quảng cáo"), 10000);
        QVERIFY(user.waitForFirstFrame(clicked) > 0);
        QCOMPARE(player->area(), PlayerScreenModel::Ready);
        const QString title = player->videoTitle();
        const QString slug = player->request().value<PlayerRequest>().video.slug;
        // Past the save at 5 s, then leave: the exit saves the place.
        QTRY_VERIFY_WITH_TIMEOUT(player->videoController()->position() >= 6.5, 20000);
        QVERIFY(user.back("videoDetailScreen"));
        // The screen saves on its way out (past the periodic save at 5 s).
        QTRY_VERIFY_WITH_TIMEOUT(savedPlace(slug) && savedPlace(slug)->positionMs() >= 6000, 5000);
        const qint64 savedMs = savedPlace(slug)->positionMs();

        // The same server again: a second screen, the pre-roll again, then the sheet.
        QVERIFY(user.openPlayerFromDetail());
        player = user.player();
        QTRY_VERIFY_WITH_TIMEOUT(player->isResumeOffered(), 30000);
        const QString question = QStringLiteral("Tiếp tục xem từ ") + WatchEntry::formatMs(savedMs) + "?";
        QTRY_VERIFY(findVisibleText(w.view->contentItem(), question));
        QVERIFY(user.tap(findItem(w.view->contentItem(), "resumeContinue")));
        QTRY_VERIFY_WITH_TIMEOUT(player->videoController()->position() >= savedMs / 1000.0 - 2, 10000);

        QVERIFY(user.back("videoDetailScreen"));
        QVERIFY(user.back("mainShell"));
        QTRY_VERIFY_WITH_TIMEOUT(findItem(user.currentPage(), "continueCard0"), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(findVisibleText(findItem(user.currentPage(), "continueWatchingRow"), title), 10000);
    }
};

QTEST_MAIN(TestJourney)
#include "test_journey.moc"
