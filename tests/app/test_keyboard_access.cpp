// Keyboard-only use and what screen readers find, in a real window on the
// sample catalogue: a journey made of keys alone (not one mouse event) from the
// start to a title, its server, the player and back twice to the same card;
// Ctrl+F, a query and a result; the video list's grid; the library and the
// downloads screen with a delete and its confirmation. Then every screen's
// accessible tree (the players aside), the toast read as an alert, and the
// keyboard shortcuts.
#include "accessibility_tree.h"
#include "app_window.h"

#include "data/local/watch_store.h"
#include "data/repository/video_repository.h"
#include "navigation/routes.h"
#include "sample_server.h"
#include "screens/home/home_screen_model.h"
#include "services/download_service.h"
#include "theme/app_notify.h"
#include "widgets/keyboard_focus.h"

#include <QAccessible>
#include <QSignalSpy>

#include <functional>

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
        QCoro::waitFor(DownloadService::instance().enqueue(DownloadRequest{
            .videoSlug = _taskSlug,
            .videoTitle = "Phim bàn phím",
            .thumb = "/images/" + _taskSlug + ".jpg",
            .episodeSlug = "tap-1",
            .episodeName = "1",
            .m3u8Url = QString::fromStdString(_server.origin()) + "/media/hls/ts/index.m3u8",
            .serverName = "Vietsub #1"}));
        QTRY_VERIFY_WITH_TIMEOUT(DownloadService::instance().getTask(_taskSlug, "tap-1")
                                     && DownloadService::instance().getTask(_taskSlug, "tap-1")->status == DownloadStatus::completed,
                                 30000);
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
