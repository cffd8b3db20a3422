// The home screen's start in a real window: the manifest check (update offer,
// announcement) waits for the screen's first frame, back keys under its dialog,
// the shell's tabs kept from the first second on, clicks right after a page
// opens, and the narrow header's download icon follows the real download engine.
#include "../qml_support.h"
#include "../app_window.h"

#include "navigation/navigator.h"
#include "navigation/routes.h"
#include "sample_server.h"
#include "screens/home/home_screen_model.h"
#include "services/manifest_service.h"
#include "services/download/download_fixture.h"
#include "startup/service_wiring.h"
#include "widgets/find_item.h"
#include "widgets/manifest_dialogs/manifest_dialog_presenter.h"

#include <QPointer>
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

    int requestsTo(const std::string &part) const
    {
        int count = 0;
        for (const auto &record : _server.requests())
            count += record.path.find(part) != std::string::npos;
        return count;
    }

    // A key press as the window system sends it, auto-repeated or not.
    void keyPress(Qt::Key key, bool autoRepeat)
    {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, QString(), autoRepeat);
        QCoreApplication::sendEvent(w.view.get(), &event);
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

    // A page opened at start (as --route does) with the announcement over it:
    // back closes the dialog and leaves the page; then a held Escape goes back
    // one page, not page after page.
    void backKeysActOnTheDialogThenGoBackOnce()
    {
        ManifestService::instance().reset(); // the dialogs again, as in a new run
        QVERIFY(w.load(1000, 700));
        ServiceWiring::mountManifestDialogs(*w.view);
        Navigator::instance().pushRoute(detailRoute({QStringLiteral("anh-trang-da-mat")}, PageRoute::Transition::Standard));
        Navigator::instance().pushRoute(detailRoute({QStringLiteral("thanh-pho-khong-ngu")}, PageRoute::Transition::Standard));
        QVERIFY(w.show());
        QTRY_VERIFY_WITH_TIMEOUT(ManifestDialogPresenter::instance().announcementOpen(), 5000);
        w.waitIdle();
        QCOMPARE(Navigator::instance().depth(), 3);

        QTest::keyClick(w.view.get(), Qt::Key_Escape);
        QTRY_VERIFY(!ManifestDialogPresenter::instance().announcementOpen());
        QTest::qWait(300);
        QCOMPARE(Navigator::instance().depth(), 3);
        QCOMPARE(w.currentPage()->objectName(), QStringLiteral("videoDetailScreen"));
        QTRY_VERIFY(w.currentPage()->hasActiveFocus()); // the page's keys work again

        keyPress(Qt::Key_Escape, false);
        for (int i = 0; i < 5; ++i) {
            QTest::qWait(60);
            keyPress(Qt::Key_Escape, true);
        }
        QTest::keyRelease(w.view.get(), Qt::Key_Escape);
        w.waitIdle();
        QTest::qWait(300);
        QCOMPARE(Navigator::instance().depth(), 2);
    }

    // A tab opened and a page opened over it before home has settled: the tab
    // is kept with its state, not built again with its data fetched twice.
    void tabsOpenedBeforeHomeSettledAreKept()
    {
        _server.clearRequests();
        AppWindow::clearApiCache();
        // Home's answers come late, so it is still loading while the user moves.
        _server.addFault({.pathPattern = "/(videos|home-taxonomy-rows|settings)$", .delayMs = 2500});
        const auto clearFaults = qScopeGuard([this] { _server.clearFaults(); });
        QVERIFY(w.open(1000, 700));
        QQuickItem *root = w.view->rootObject();
        // The shell as in its first seconds, whatever the opening took on a busy
        // machine: its background building not started yet.
        w.currentPage()->setProperty("backgroundTabs", false);
        // Quick taps, as a user's in the first seconds (no wait for the shell to settle).
        const auto tap = [&](const char *name) {
            QTest::mouseClick(w.view.get(), Qt::LeftButton, Qt::NoModifier, w.centre(findItem(root, name)));
        };
        const auto explore = [&] { return findItem(root, "tab2")->property("item").value<QQuickItem *>(); };
        tap("tabItem2");
        QTRY_VERIFY(explore());
        const QPointer<QQuickItem> built = explore();
        // The same tab item, not one built again (the first one destroyed).
        const auto kept = [&] { return !built.isNull() && explore() == built.data(); };
        tap("tabItem0");
        QTest::qWait(100);
        tap("tabItem2");
        QVERIFY(kept());

        tap("actionItem0"); // search, over the shell
        QTRY_COMPARE(w.currentPage()->objectName(), QStringLiteral("searchScreen"));
        w.pop();
        QVERIFY(kept());
        QTRY_VERIFY_WITH_TIMEOUT(requestsTo("/taxonomies") > 0, 5000);
        QTest::qWait(300);
        const int exploreRequests = requestsTo("/taxonomies");
        tap("tabItem0");
        tap("tabItem2");
        QTest::qWait(300);
        QVERIFY(kept());
        QCOMPARE(requestsTo("/taxonomies"), exploreRequests); // no second load
    }

    // In the first seconds, while the shell builds its other tabs, a click just
    // past a page's nominal entrance reaches its target: no tab starts building
    // while a page enters (a build stretches the transition, during which the
    // navigator drops clicks).
    void aClickRightAfterAPageOpensIsNotLost()
    {
        QVERIFY(w.open(1000, 700));
        QQuickItem *root = w.view->rootObject();
        QQuickItem *shell = w.currentPage();
        // The background building held, whatever the opening took, with the
        // next tab still to build.
        shell->setProperty("backgroundTabs", false);
        QQuickItem *nextTab = nullptr;
        for (int i = 1; i < 5 && !nextTab; ++i)
            if (QQuickItem *tab = findItem(root, QStringLiteral("tab%1").arg(i)); tab->property("status").toInt() == 0)
                nextTab = tab;
        if (!nextTab)
            QSKIP("every tab was built before the hold: nothing left to build during a transition");
        QTest::mouseClick(w.view.get(), Qt::LeftButton, Qt::NoModifier, w.centre(findItem(root, "actionItem0")));
        QTRY_VERIFY(w.navigatorBusy());
        // The shell may build again (home settled, or its while passed), mid-transition.
        shell->setProperty("backgroundTabs", true);
        QCOMPARE(nextTab->property("status").toInt(), 0); // Loader.Null
        QTRY_VERIFY(!w.navigatorBusy());
        QTRY_VERIFY(nextTab->property("status").toInt() != 0); // built once the page is in
        QCOMPARE(w.currentPage()->objectName(), QStringLiteral("searchScreen"));
        QTest::qWait(300);
        QTest::mouseClick(w.view.get(), Qt::LeftButton, Qt::NoModifier,
                          w.centre(findItem(w.currentPage(), "backButton")));
        QTRY_COMPARE_WITH_TIMEOUT(w.currentPage()->objectName(), QStringLiteral("mainShell"), 3000);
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
