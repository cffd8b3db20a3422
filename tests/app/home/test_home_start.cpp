// The home screen's start in a real window: the manifest check (update offer,
// announcement) waits for the screen's first frame, and the narrow header's
// download icon follows the real download engine.
#include "../qml_support.h"
#include "../app_window.h"

#include "sample_server.h"
#include "screens/home/home_screen_model.h"
#include "services/download/download_fixture.h"
#include "startup/service_wiring.h"
#include "widgets/find_item.h"
#include "widgets/manifest_dialogs/manifest_dialog_presenter.h"

#include <QScopeGuard>
#include <QTest>

class TestHomeStart : public QObject
{
    Q_OBJECT

    sample::SampleServer _server;
    AppWindow w; // a new window in each case

    int manifestRequests() const
    {
        int count = 0;
        for (const auto &record : _server.requests())
            count += record.path.find("desktop-manifest") != std::string::npos;
        return count;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(_server.start());
        w.prepare(QString::fromStdString(_server.origin()));
    }

    void cleanup() { w.close(); }

    void theManifestCheckWaitsForTheFirstFrame()
    {
        QVERIFY(w.load(1000, 700));
        ServiceWiring::mountManifestDialogs(*w.view);
        QQuickItem *home = findItem(w.view->rootObject(), "homeScreen");
        QVERIFY(home);

        // Built and loading, but nothing drawn yet: no check.
        QTest::qWait(800);
        QCOMPARE(manifestRequests(), 0);
        QVERIFY(!ManifestDialogPresenter::instance().announcementOpen());

        // The first frame: the manifest is fetched once and its announcement opens.
        QVERIFY(w.show());
        QTRY_VERIFY_WITH_TIMEOUT(ManifestDialogPresenter::instance().announcementOpen(), 5000);
        QCOMPARE(manifestRequests(), 1);
        ManifestDialogPresenter::instance().closeAnnouncement();
        QTRY_VERIFY(!ManifestDialogPresenter::instance().announcementOpen());
    }

    void theHeaderDownloadIconFollowsTheEngine()
    {
        // Slow segments keep the download running while the test looks.
        _server.addFault({.pathPattern = "/media/hls/ts/seg", .throttleBytesPerSecond = 50000});
        DownloadFixture engine;
        engine.open();
        DownloadIndicator::setEngineHooks(ServiceWiring::downloadHooks(*engine.service));

        const auto closeBeforeTheEngine = qScopeGuard([this] { w.close(); });
        QVERIFY(w.open(500, 800)); // narrow: the header carries the actions
        QQuickItem *screen = findItem(w.view->rootObject(), "homeScreen");
        auto *home = qobject_cast<HomeScreenModel *>(screen->property("model").value<QObject *>());
        QVERIFY(home);
        QTRY_VERIFY_WITH_TIMEOUT(findItem(screen, "sliderHeader"), 5000);
        QQuickItem *icon = findItem(findItem(screen, "sliderHeader"), "headerDownloads");
        QVERIFY(icon && icon->isVisible());
        QCOMPARE(icon->property("tint").value<QColor>(), QColor("white"));

        const QString url = QString::fromStdString(_server.origin()) + "/media/hls/ts/index.m3u8";
        QCoro::waitFor(engine.service->enqueue(DownloadFixture::request("phim", "tap-1", url)));
        QTRY_VERIFY(home->activeDownloads());
        QTRY_COMPARE(icon->property("tint").value<QColor>(), QColor(AppTheme::kDownloadActive));

        QCoro::waitFor(engine.service->pause("phim_tap-1"));
        QTRY_VERIFY(!home->activeDownloads());
        QTRY_COMPARE(icon->property("tint").value<QColor>(), QColor("white"));
        DownloadIndicator::setEngineHooks({});
    }
};

QTEST_MAIN(TestHomeStart)
#include "test_home_start.moc"
