// Keyboard-only use and what screen readers find, in a real window on the
// sample catalogue: a journey made of keys alone (not one mouse event) from the
// start to a title, its server, the player and back twice to the same card;
// Ctrl+F, a query and a result; the video list's grid; the library and the
// downloads screen with a delete and its confirmation. Then every screen's
// accessible tree, the players' keys beside Tab, the toast read as an alert,
// and the keyboard shortcuts.
#include "accessibility_tree.h"
#include "app_window.h"

#include "data/local/watch_store.h"
#include "data/repository/video_repository.h"
#include "navigation/routes.h"
#include "playback/desktop_controls_model.h"
#include "playback/player_route.h"
#include "sample_server.h"
#include "screens/home/home_screen_model.h"
#include "screens/player/player_screen_model.h"
#include "screens/short_player/short_player_model.h"
#include "services/download_service.h"
#include "services/manifest_service.h"
#include "theme/app_notify.h"
#include "widgets/keyboard_focus.h"

#include <QAccessible>
#include <QSignalSpy>

#include <functional>
#include <optional>

namespace {

// Counts every mouse, wheel and touch event the window receives.
class PointerWatch : public QObject
{
public:
    explicit PointerWatch(QObject *target) { target->installEventFilter(this); }
    int events = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
            ++events;
            break;
        default:
            break;
        }
        return false;
    }
};

} // namespace

class TestKeyboardAccess : public QObject
{
    Q_OBJECT

    sample::SampleServer _server;
    AppWindow w;
    QString _taskSlug = QStringLiteral("ban-phim");

    QQuickItem *focused() const { return w.view->activeFocusItem(); }
    QString focusedName() const { return focused() ? focused()->objectName() : QString(); }
    QQuickItem *homeScreen() const
    {
        QQuickItem *tab = findItem(w.view->rootObject(), QStringLiteral("tab0"));
        return tab ? tab->property("item").value<QQuickItem *>() : nullptr;
    }

    // Tab (or Shift+Tab) until the focus is on an item the predicate accepts.
    bool tabUntil(const std::function<bool(QQuickItem *)> &wanted, bool backwards = false, int limit = 120)
    {
        for (int i = 0; i < limit; ++i) {
            if (focused() && wanted(focused()))
                return true;
            w.key(backwards ? Qt::Key_Backtab : Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
            QTest::qWait(30); // a row that came near the view builds its cards
        }
        return focused() && wanted(focused());
    }
    bool tabTo(const QString &prefix, bool backwards = false)
    {
        return tabUntil([&](QQuickItem *item) { return item->objectName().startsWith(prefix); }, backwards);
    }
    // The focus indicator of the focused item (or of the card around it) is drawn.
    bool indicatorShown() const
    {
        for (QQuickItem *item = focused(); item; item = item->parentItem()) {
            const QList<QQuickItem *> rings = item->findChildren<QQuickItem *>();
            for (QQuickItem *ring : rings)
                if (QString::fromLatin1(ring->metaObject()->className()).startsWith("FocusRing") && ring->isVisible()
                    && ring->property("target").value<QQuickItem *>() == focused())
                    return true;
        }
        return false;
    }
    // Text as a keyboard types it, letters outside Latin-1 included.
    void typeText(const QString &text)
    {
        w.activate();
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(w.view.get(), &press);
            QCoreApplication::sendEvent(w.view.get(), &release);
        }
    }
    // Episode 1 of `slug` downloaded from the sample's plain HLS stream; true once it has finished.
    bool downloadFinished(const QString &slug, const QString &title)
    {
        DownloadService &engine = DownloadService::instance();
        QCoro::waitFor(engine.enqueue(DownloadRequest{
            .videoSlug = slug,
            .videoTitle = title,
            .thumb = "/images/" + slug + ".jpg",
            .episodeSlug = "tap-1",
            .episodeName = "1",
            .m3u8Url = QString::fromStdString(_server.origin()) + "/media/hls/ts/index.m3u8",
            .serverName = "Vietsub #1"}));
        return QTest::qWaitFor([&] {
            const auto task = engine.getTask(slug, "tap-1");
            return task && task->status == DownloadStatus::completed;
        }, 30000);
    }

    void waitPage(const QString &name)
    {
        QTRY_COMPARE_WITH_TIMEOUT(w.currentPage()->objectName(), name, 15000);
        w.waitIdle();
    }
    // A title's page may bring a poster ad: it holds the focus on its close
    // button, which Enter presses once its countdown is over.
    void dismissAdByKeys()
    {
        QTest::qWait(500);
        QPointer<QObject> ad = w.view->rootObject()->findChild<QObject *>("posterAdOverlay");
        if (!ad || !ad->property("visible").toBool())
            return;
        QTRY_COMPARE_WITH_TIMEOUT(focusedName(), QStringLiteral("posterCloseButton"), 5000);
        // Enter does nothing during the countdown; once it is over it closes the ad.
        for (int i = 0; i < 20 && ad && ad->property("visible").toBool(); ++i) {
            w.key(Qt::Key_Return);
            QTest::qWait(500);
        }
        QTRY_VERIFY(!ad || !ad->property("visible").toBool()); // closed, and gone once closed
    }
    void checkTree(const QString &screen)
    {
        const QStringList found = accessibility::problems(w.view.get());
        QVERIFY2(found.isEmpty(), qPrintable(screen + ":\n  " + found.join("\n  ")));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(_server.start());
        w.prepare(QString::fromStdString(_server.origin()));
        DownloadService::setPlatform(DownloadService::Platform{
            .documentsDir = w.documents(),
            .connectivity = {},
            .driveSpace = [](QString) -> QCoro::Task<DriveSpace> { co_return DriveSpace{}; },
        });
        // One finished download for the downloads screen.
        QVERIFY(downloadFinished(_taskSlug, QStringLiteral("Phim bàn phím")));
        QVERIFY(w.open(1300, 900));
        QTRY_VERIFY_WITH_TIMEOUT(homeScreen() && homeScreen()->property("settled").toBool(), 20000);
    }

    void cleanupTestCase() { w.close(); }

    // From the start to a title, its server, the player, and back twice to the
    // same card; search; the video list's grid; the library; a download deleted
    // with its confirmation. Keys only.
    void keyboardJourney()
    {
        PointerWatch pointer(w.view.get());

        // The latest titles: Tab reaches their row; the arrows move between its cards.
        QVERIFY2(tabTo("latestCard"), qPrintable("focus stayed on " + focusedName()));
        QCOMPARE(focusedName(), QStringLiteral("latestCard0"));
        QVERIFY(KeyboardFocus::instance().isVisible());
        QVERIFY(indicatorShown());
        w.key(Qt::Key_Right);
        QTRY_COMPARE(focusedName(), QStringLiteral("latestCard2")); // two cards a column on a wide window
        w.key(Qt::Key_Down);
        QTRY_COMPARE(focusedName(), QStringLiteral("latestCard3"));
        w.key(Qt::Key_Up);
        QTRY_COMPARE(focusedName(), QStringLiteral("latestCard2"));
        QPointer<QQuickItem> card = focused();
        w.shot("keyboard-home-card");

        // Enter opens it; the first server that plays has the focus.
        w.key(Qt::Key_Return);
        waitPage("videoDetailScreen");
        dismissAdByKeys();
        QTRY_VERIFY_WITH_TIMEOUT(focusedName().startsWith("serverCard"), 15000);
        QPointer<QQuickItem> server = focused();
        QVERIFY(indicatorShown());
        w.shot("keyboard-detail-server");

        // Watch later, by keys (the library shows it below).
        QVERIFY(tabTo("watchLaterButton", true));
        w.key(Qt::Key_Space);
        QTRY_VERIFY(w.currentPage()->findChild<QObject *>("detailModel")->property("inWatchLater").toBool());

        // The server plays; Tab does not take the focus from the player.
        QVERIFY(tabTo("serverCard"));
        w.key(Qt::Key_Return);
        waitPage("playerScreen");
        QQuickItem *playerFocus = focused();
        QVERIFY(playerFocus);
        w.key(Qt::Key_Tab);
        w.key(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(focused(), playerFocus);

        // Back twice: the server, then the same card.
        w.key(Qt::Key_Escape);
        waitPage("videoDetailScreen");
        QTRY_COMPARE(focused(), server.data());
        w.key(Qt::Key_Escape);
        waitPage("mainShell");
        QTRY_VERIFY(card);
        QTRY_COMPARE(focused(), card.data());

        // "Xem thêm" of the row (Shift+Tab from its card) opens the grid; its cards by arrows.
        QVERIFY(tabTo("moreLink", true));
        w.key(Qt::Key_Return);
        waitPage("videoListScreen");
        QVERIFY2(tabTo("gridCard"), qPrintable("focus stayed on " + focusedName()));
        QCOMPARE(focusedName(), QStringLiteral("gridCard0"));
        w.key(Qt::Key_Right);
        QTRY_COMPARE(focusedName(), QStringLiteral("gridCard1"));
        QVERIFY(indicatorShown());
        w.shot("keyboard-grid-card");
        w.key(Qt::Key_Escape);
        waitPage("mainShell");

        // Ctrl+F: search takes the typing; Tab reaches the results, Enter opens one.
        w.key(Qt::Key_F, Qt::ControlModifier);
        waitPage("searchScreen");
        QTRY_COMPARE(focusedName(), QStringLiteral("searchField"));
        typeText(QStringLiteral("mưa"));
        QTRY_VERIFY_WITH_TIMEOUT(w.pageItem("resultCard0") && w.pageItem("resultCard0")->isVisible(), 15000);
        QVERIFY(tabTo("resultCard"));
        w.key(Qt::Key_Return);
        waitPage("videoDetailScreen");
        dismissAdByKeys();
        w.key(Qt::Key_Escape);
        waitPage("searchScreen");
        w.key(Qt::Key_Escape);
        waitPage("mainShell");

        // "/" opens search too; a "/" typed into the field is text.
        w.key(Qt::Key_Slash);
        waitPage("searchScreen");
        QTRY_COMPARE(focusedName(), QStringLiteral("searchField"));
        w.key(Qt::Key_Slash);
        QCOMPARE(focused()->property("text").toString(), QStringLiteral("/"));
        w.key(Qt::Key_Escape);
        waitPage("mainShell");

        // The library from the shell's bar: its tabs by arrows, the title kept
        // for later removed with Delete.
        QVERIFY(tabTo("actionItem1"));
        w.key(Qt::Key_Return);
        waitPage("libraryScreen");
        QVERIFY(tabTo("libraryTabs"));
        w.key(Qt::Key_Right);
        QTRY_COMPARE(w.pageItem("libraryTabs")->property("currentIndex").toInt(), 1);
        QVERIFY2(tabTo("watchLaterCard"), qPrintable("focus stayed on " + focusedName()));
        QTRY_COMPARE(QCoro::waitFor(WatchStore::instance().getWatchLater()).size(), 1);
        w.key(Qt::Key_Delete);
        QTRY_COMPARE(QCoro::waitFor(WatchStore::instance().getWatchLater()).size(), 0);
        w.key(Qt::Key_Escape);
        waitPage("mainShell");

        // Downloads: Delete on a row asks first; the dialog keeps the focus; its
        // delete button, reached by Tab, deletes.
        QVERIFY(tabTo("actionItem3"));
        w.key(Qt::Key_Return);
        waitPage("downloadScreen");
        QVERIFY2(tabTo("taskRow_"), qPrintable("focus stayed on " + focusedName()));
        w.key(Qt::Key_Delete);
        QTRY_VERIFY(w.item("confirmDialog") && w.item("confirmDialog")->isVisible());
        QTRY_COMPARE(focusedName(), QStringLiteral("confirmNo"));
        w.shot("keyboard-dialog");
        QSet<QString> reached;
        for (int i = 0; i < 4; ++i) {
            w.key(Qt::Key_Tab);
            reached << focusedName();
        }
        QCOMPARE(reached, (QSet<QString>{"confirmNo", "confirmYes"}));
        QVERIFY(tabTo("confirmYes"));
        w.key(Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(!DownloadService::instance().getTask(_taskSlug, "tap-1"), 10000);
        w.key(Qt::Key_Escape);
        waitPage("mainShell");

        QCOMPARE(pointer.events, 0);
    }

    // F5 and Ctrl+R refresh the home screen as its pull does.
    void refreshKeys()
    {
        w.popToFirst();
        auto *home = qobject_cast<HomeScreenModel *>(homeScreen()->property("model").value<QObject *>());
        QVERIFY(home);
        for (const auto &[key, modifiers] : {std::pair{Qt::Key_F5, Qt::NoModifier}, std::pair{Qt::Key_R, Qt::ControlModifier}}) {
            QTRY_VERIFY(!home->refreshing());
            QSignalSpy refreshing(home, &HomeScreenModel::refreshingChanged);
            w.key(key, modifiers);
            QTRY_VERIFY_WITH_TIMEOUT(refreshing.count() >= 1, 5000);
        }
    }

    // What a screen reader finds on every screen but the players.
    void accessibleTree()
    {
        w.popToFirst();
        const QList<VideoItem> latest = QCoro::waitFor(VideoRepository().getLatestVideos());
        QVERIFY(!latest.isEmpty());
        const VideoDetailResponse detail = QCoro::waitFor(VideoRepository().getVideoDetail(latest.first().slug));
        QVERIFY(detail.video && !detail.video->actors.isEmpty());

        // The shell's five tabs.
        for (int tab = 0; tab < 5; ++tab) {
            QQuickItem *tabItem = w.item(QStringLiteral("tabItem%1").arg(tab));
            QVERIFY(tabItem);
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(tabItem);
            QVERIFY(iface);
            iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            w.waitForTab(tab, 1500);
            QVERIFY(iface->state().checked);
            checkTree(QStringLiteral("tab %1").arg(tab));
        }
        QAccessible::queryAccessibleInterface(w.item("tabItem0"))->actionInterface()->doAction(QAccessibleActionInterface::pressAction());

        // A home card reads as a button named by its title, year and badges.
        QQuickItem *card = findItem(homeScreen(), "latestCard0");
        QVERIFY(card);
        QAccessibleInterface *cardFace = QAccessible::queryAccessibleInterface(card);
        QCOMPARE(cardFace->role(), QAccessible::Button);
        QVERIFY2(cardFace->text(QAccessible::Name).startsWith(latest.first().title), qPrintable(cardFace->text(QAccessible::Name)));

        w.pushRoute(detailRoute({latest.first().slug, {}, {}}), "videoDetailScreen");
        QTRY_VERIFY_WITH_TIMEOUT(w.pageItem("serverCard0"), 15000);
        QTest::qWait(500);
        checkTree("detail"); // with its poster ad when one came
        dismissAdByKeys();
        w.pushRoute(personRoute({detail.video->actors.first().slug, detail.video->actors.first().name}), "personScreen");
        QTRY_VERIFY_WITH_TIMEOUT(w.pageItem("gridCard0"), 15000);
        checkTree("person");
        w.popToFirst();

        w.pushRoute(videoListRoute({"Phim Mới", "sort", "latest"}), "videoListScreen");
        QTRY_VERIFY_WITH_TIMEOUT(w.pageItem("gridCard0"), 15000);
        checkTree("video list");
        w.popToFirst();

        w.pushScreen("search", "searchScreen");
        typeText(QStringLiteral("mưa"));
        QTRY_VERIFY_WITH_TIMEOUT(w.pageItem("resultCard0"), 15000);
        checkTree("search");
        w.popToFirst();

        QCoro::waitFor(WatchStore::instance().addWatchLater(
            WatchLaterEntry({.videoId = 1, .videoSlug = latest.first().slug, .title = latest.first().title})));
        for (LibraryTab tab : {LibraryTab::History, LibraryTab::WatchLater}) {
            w.pushRoute(libraryRoute(tab), "libraryScreen");
            QTest::qWait(500);
            checkTree(tab == LibraryTab::History ? "history" : "watch later");
            w.popToFirst();
        }

        w.pushScreen("downloads", "downloadScreen");
        QTest::qWait(500);
        checkTree("downloads");
        w.popToFirst();

        w.pushScreen("settings", "settingsScreen");
        checkTree("settings");
        w.popToFirst();
    }

    // The three players: what a screen reader finds on each (the time, the
    // position and the volume as values, every button named), and their keys:
    // the video keeps its keys with Tab passing through the bar and back, the
    // episode grid is one stop moved by the arrows, the filter dialog, the speed
    // menu and the short player's sheets hold the keyboard and give it back.
    void players()
    {
        w.popToFirst();
        _server.patchManifest(R"({"announcement":{"enabled":false},"ads":{"enabled":false}})");
        ManifestService::instance().reset();
        QCoro::waitFor(ManifestService::instance().loadManifest());

        // A title with a server of several episodes.
        const QList<VideoItem> latest = QCoro::waitFor(VideoRepository().getLatestVideos());
        std::optional<PlayerRequest> request;
        for (const VideoItem &item : latest) {
            const VideoDetailResponse detail = QCoro::waitFor(VideoRepository().getVideoDetail(item.slug));
            for (const ServerEpisode &server : detail.serverEpisodes)
                if (!request && detail.video && server.serverData.size() >= 3)
                    request = PlayerRequest{*detail.video, server, 0};
            if (request)
                break;
        }
        QVERIFY(request);
        w.pushRoute(playerRoute(*request), "playerScreen");
        auto *model = w.pageModel<PlayerScreenModel>();
        QVERIFY(model);
        QTRY_VERIFY_WITH_TIMEOUT(model->area() == PlayerScreenModel::Ready || model->isResumeOffered(), 20000);
        if (model->isResumeOffered())
            w.key(Qt::Key_Escape); // from the start
        QTRY_COMPARE_WITH_TIMEOUT(model->area(), PlayerScreenModel::Ready, 15000);
        QTRY_COMPARE(focusedName(), QStringLiteral("playerVideoArea"));
        QTRY_VERIFY_WITH_TIMEOUT(model->videoController()->isPlaying(), 15000);
        auto controlsOf = [&] { return w.pageItem("desktopControls")->property("model").value<DesktopControlsModel *>(); };
        QVERIFY(controlsOf());

        // Space pauses; the bar stays while paused. Its time and position are values.
        w.key(Qt::Key_Space);
        QTRY_VERIFY(!model->videoController()->isPlaying());
        QTRY_VERIFY(controlsOf()->isBarVisible());
        checkTree("player");
        QAccessibleInterface *time = QAccessible::queryAccessibleInterface(w.pageItem("timeText"));
        QTRY_COMPARE(time->text(QAccessible::Name), controlsOf()->timeText());
        QVERIFY(time->text(QAccessible::Name).contains(" / "));
        QAccessibleInterface *progress = QAccessible::queryAccessibleInterface(w.pageItem("progressSlider"));
        QCOMPARE(progress->role(), QAccessible::Slider);
        QVERIFY(progress->valueInterface());
        QCOMPARE(progress->valueInterface()->currentValue().toDouble(), controlsOf()->sliderValue());
        QAccessibleInterface *volume = QAccessible::queryAccessibleInterface(w.pageItem("volumeSlider"));
        QCOMPARE(volume->text(QAccessible::Name), QStringLiteral("Âm lượng"));
        QCOMPARE(volume->valueInterface()->currentValue().toDouble(), model->videoController()->volume());
        QCOMPARE(QAccessible::queryAccessibleInterface(w.pageItem("fullScreenButton"))->text(QAccessible::Name),
                 QStringLiteral("Toàn màn hình (F)"));
        QCOMPARE(QAccessible::queryAccessibleInterface(w.pageItem("playPauseButton"))->text(QAccessible::Name),
                 QStringLiteral("Phát"));

        // Tab reaches the bar; the video's keys still act from there; Shift+Tab comes back.
        w.key(Qt::Key_Tab);
        QCOMPARE(focusedName(), QStringLiteral("progressSlider"));
        QVERIFY(indicatorShown());
        w.key(Qt::Key_Down); // volume down a step
        QTRY_COMPARE(qRound(model->videoController()->volume() * 100), 95);
        w.key(Qt::Key_M);
        QTRY_COMPARE(model->videoController()->volume(), 0.0);
        w.key(Qt::Key_M);
        QTRY_COMPARE(qRound(model->videoController()->volume() * 100), 95);
        w.key(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(focusedName(), QStringLiteral("playerVideoArea"));

        // The speed menu, by keys: it takes the keyboard, a choice sets the speed
        // and the keyboard comes back to its button.
        QVERIFY(tabTo("speedButton"));
        w.key(Qt::Key_Return);
        w.key(Qt::Key_Down);
        QTRY_VERIFY(focusedName().startsWith("speedMenuItem"));
        w.key(Qt::Key_Return); // the first speed, 0.5x
        QTRY_COMPARE(model->videoController()->speed(), 0.5);
        QTRY_COMPARE(focusedName(), QStringLiteral("speedButton"));

        // The episode grid is one stop: it starts on the playing episode, the
        // arrows move, Enter plays the one chosen and the keyboard stays there.
        QVERIFY2(tabTo("episodeCell"), qPrintable("focus stayed on " + focusedName()));
        QCOMPARE(focusedName(), QStringLiteral("episodeCell0"));
        w.key(Qt::Key_Right);
        QTRY_COMPARE(focusedName(), QStringLiteral("episodeCell1"));
        QVERIFY(indicatorShown());
        w.shot("keyboard-episode-grid");
        QCOMPARE(QAccessible::queryAccessibleInterface(focused())->text(QAccessible::Name),
                 request->server.serverData.at(1).name);
        w.key(Qt::Key_Return);
        QTRY_COMPARE(model->currentIndex(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(model->area(), PlayerScreenModel::Ready, 15000);
        QCOMPARE(focusedName(), QStringLiteral("episodeCell1"));

        // The filter cell's dialog keeps the keyboard inside, then gives it back to the cell.
        w.key(Qt::Key_Left);
        w.key(Qt::Key_Left);
        QTRY_COMPARE(focusedName(), QStringLiteral("filterCell"));
        w.key(Qt::Key_Return);
        QTRY_COMPARE(focusedName(), QStringLiteral("filterField"));
        QSet<QString> reached;
        for (int i = 0; i < 5; ++i) {
            w.key(Qt::Key_Tab);
            reached << focusedName();
        }
        QCOMPARE(reached, (QSet<QString>{"filterField", "filterSearch", "filterClearAll"}));
        w.key(Qt::Key_Escape);
        QTRY_COMPARE(focusedName(), QStringLiteral("filterCell"));

        // Shift+Tab from below the player reaches the bar even after it hid.
        model->videoController()->play();
        QTRY_VERIFY_WITH_TIMEOUT(model->videoController()->isPlaying(), 10000);
        controlsOf()->hideTimerFired();
        QVERIFY(!controlsOf()->isBarVisible());
        QVERIFY2(tabTo("fullScreenButton", true), qPrintable("focus stayed on " + focusedName()));
        QVERIFY(controlsOf()->isBarVisible());
        w.key(Qt::Key_Escape);
        waitPage("mainShell");

        // The short player: its page keeps the keys; Tab reaches the overlay's
        // controls; the speed sheet starts on the current speed and gives the
        // keyboard back to the page.
        w.pushRoute(shortPlayerRoute(ShortFeedRequest{latest.mid(0, 3), 0, {}}), "shortPlayerScreen");
        auto *shortModel = ShortPlayerModel::instances().last();
        QTRY_VERIFY_WITH_TIMEOUT(shortModel->currentController() && shortModel->currentController()->isPlaying(), 20000);
        w.key(Qt::Key_Space);
        QTRY_VERIFY(shortModel->pausedByUser());
        checkTree("short player");
        QVERIFY2(tabTo("shortSpeedChip"), qPrintable("focus stayed on " + focusedName()));
        QVERIFY(indicatorShown());
        w.key(Qt::Key_Return);
        QTRY_COMPARE(focusedName(), QStringLiteral("shortSpeed_1x"));
        checkTree("short player's speed sheet");
        w.key(Qt::Key_Tab);
        QCOMPARE(focusedName(), QStringLiteral("shortSpeed_1.25x"));
        w.key(Qt::Key_Return);
        QTRY_COMPARE(shortModel->speed(), 1.25);
        QTRY_COMPARE(focusedName(), QStringLiteral("shortPlayerScreen"));
        w.key(Qt::Key_M);
        QTRY_VERIFY(shortModel->muted());
        w.key(Qt::Key_Escape);
        waitPage("mainShell");

        // The offline player on a finished download.
        const QString slug = QStringLiteral("ban-phim-ngoai-tuyen");
        QVERIFY(downloadFinished(slug, QStringLiteral("Phim ngoại tuyến")));
        const auto path = QCoro::waitFor(DownloadService::instance().getLocalM3u8Path(DownloadTask::makeId(slug, "tap-1")));
        QVERIFY(path);
        w.pushRoute(offlinePlayerRoute({"Phim ngoại tuyến - Tập 1", *path, slug}), "offlinePlayerScreen");
        QTRY_VERIFY_WITH_TIMEOUT(w.pageItem("desktopControls") && focusedName() == "playerVideoArea", 15000);
        w.key(Qt::Key_Space);
        checkTree("offline player");
        w.key(Qt::Key_Escape);
        waitPage("mainShell");
    }

    // A toast is an alert named by its message (that it is announced is checked
    // where a screen reader's bridge is active: test_screen_reader_bus).
    void toastIsAnAlert()
    {
        AppNotify::instance().success(QStringLiteral("Một thông báo để đọc"));
        QAccessibleInterface *toast = QAccessible::queryAccessibleInterface(w.item("toastCard"));
        QCOMPARE(toast->role(), QAccessible::AlertMessage);
        QTRY_COMPARE(toast->text(QAccessible::Name), QStringLiteral("Một thông báo để đọc"));
    }
};

QTEST_MAIN(TestKeyboardAccess)
#include "test_keyboard_access.moc"
