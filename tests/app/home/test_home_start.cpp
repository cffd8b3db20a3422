// The home screen's start in a real window: the manifest check (update offer,
// announcement) waits for the screen's first frame, and the narrow header's
// download icon follows the real download engine.
#include "../qml_support.h"
#include "test_temp.h"

#include "config/app_config.h"
#include "sample_server.h"
#include "screens/home/home_screen_model.h"
#include "services/download/download_fixture.h"
#include "startup/app_root.h"
#include "startup/service_wiring.h"
#include "theme/app_theme.h"
#include "widgets/find_item.h"
#include "widgets/manifest_dialogs/manifest_dialog_presenter.h"

#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTest>

class TestHomeStart : public QObject
{
    Q_OBJECT

    sample::SampleServer _server;
    QTemporaryDir _profile{testTemplate("home-start")};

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
        QVERIFY(_profile.isValid());
        QVERIFY(_server.start());
        AppConfig::setOrigin(QString::fromStdString(_server.origin()));
        AppConfig::setProfileDir(_profile.path());
        AppTheme::loadFonts();
    }

    void theManifestCheckWaitsForTheFirstFrame()
    {
        QQuickView view;
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        view.resize(1000, 700);
        AppRoot root(AppRoot::Options{});
        QVERIFY(root.load(view));
        ServiceWiring::mountManifestDialogs(view);
        QQuickItem *home = findItem(view.rootObject(), "homeScreen");
        QVERIFY(home);

        // Built and loading, but nothing drawn yet: no check.
        QTest::qWait(800);
        QCOMPARE(manifestRequests(), 0);
        QVERIFY(!ManifestDialogPresenter::instance().announcementOpen());

        // The first frame: the manifest is fetched once and its announcement opens.
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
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

        QQuickView view;
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        view.resize(500, 800); // narrow: the header carries the actions
        AppRoot root(AppRoot::Options{});
        QVERIFY(root.load(view));
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QQuickItem *screen = findItem(view.rootObject(), "homeScreen");
        auto *home = qobject_cast<HomeScreenModel *>(screen->property("model").value<QObject *>());
        QVERIFY(home);
        QTRY_VERIFY_WITH_TIMEOUT(findItem(screen, "sliderHeader"), 5000);
        QQuickItem *icon = findItem(findItem(screen, "sliderHeader"), "headerDownloads");
        QVERIFY(icon && icon->isVisible());
        QCOMPARE(icon->property("color").value<QColor>(), QColor("white"));

        const QString url = QString::fromStdString(_server.origin()) + "/media/hls/ts/index.m3u8";
        QCoro::waitFor(engine.service->enqueue(DownloadFixture::request("phim", "tap-1", url)));
        QTRY_VERIFY(home->activeDownloads());
        QTRY_COMPARE(icon->property("color").value<QColor>(), QColor(AppTheme::kDownloadActive));

        QCoro::waitFor(engine.service->pause("phim_tap-1"));
        QTRY_VERIFY(!home->activeDownloads());
        QTRY_COMPARE(icon->property("color").value<QColor>(), QColor("white"));
        DownloadIndicator::setEngineHooks({});
    }
};

QTEST_MAIN(TestHomeStart)
#include "test_home_start.moc"
