// The detail screen in a real window on the sample catalogue: opened from a
// route and with a card's poster, every section of a series and a film, the
// collapsing header, the links it opens, and the poster ad after the first
// frame. Saves screenshots when TAVELO_SCREENSHOT_DIR is set.
#include "app_window.h"
#include "qml_support.h"

#include "detail_fixture.h"
#include "detail_items.h"
#include "navigation/navigator.h"
#include "navigation/routes.h"
#include "playback/player_request.h"
#include "startup/app_root.h"
#include "video_detail_model.h"
#include "visible_text.h"
#include "widgets/find_item.h"
#include "widgets/video_card_data.h"

#include <algorithm>
#include <QSignalSpy>
#include <QTest>

class TestDetailScreen : public QObject
{
    Q_OBJECT

    DetailFixture f; // the server, its ads and titles
    AppWindow w;

    QQuickItem *currentPage() const { return w.currentPage(); }
    QQuickItem *item(const char *name) const { return w.pageItem(QString::fromLatin1(name)); }
    VideoDetailModel *model() const { return w.pageModel<VideoDetailModel>(); }

    // Pushes the detail as a card does (the expanding entrance): the page is on
    // top at once, its entrance may still run.
    void pushDetail(const QString &slug, const QString &heroTag = {}, const QString &posterUrl = {})
    {
        Navigator::instance().pushRoute(detailRoute({slug, heroTag, posterUrl}));
        QTRY_COMPARE_WITH_TIMEOUT(currentPage()->objectName(), QStringLiteral("videoDetailScreen"), 10000);
    }
    // The same with the entrance over (the page is transparent while it runs).
    void openDetail(const QString &slug, const QString &heroTag = {}, const QString &posterUrl = {})
    {
        pushDetail(slug, heroTag, posterUrl);
        w.waitIdle();
    }

    // Scrolls the page so that `target` sits near the top of the window.
    void scrollTo(QQuickItem *target)
    {
        QVERIFY(target);
        auto *scroller = item("detailScroller");
        auto *content = scroller->property("contentItem").value<QQuickItem *>();
        const qreal top = target->mapToItem(content, QPointF()).y() - 120;
        const qreal limit = std::max(0.0, scroller->property("contentHeight").toReal() - scroller->height());
        const qreal contentY = std::clamp(top, 0.0, limit);
        scroller->setProperty("contentY", contentY);
        QTRY_COMPARE(scroller->property("contentY").toReal(), contentY);
    }

    void back() { w.popToFirst(); }

    void waitLoaded()
    {
        QTRY_VERIFY_WITH_TIMEOUT(model() && !model()->loading(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(item("relatedVideosRow") && item("relatedVideosRow")->isVisible(), 10000);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(f.server.start());
        w.prepare(QString::fromStdString(f.server.origin()));
        f.adsOff();
        QVERIFY(w.open(1300, 860));
    }

    void cleanupTestCase() { w.close(); }

    void init()
    {
        w.popToFirst();
        f.server.clearFaults();
        f.server.clearRequests();
        w.resize(1300, 860);
    }

    // A card's poster is shown at once while the detail loads; then the content.
    void loadingWithTheCardsPoster()
    {
        const VideoItem series = DetailFixture::titleOf("phim-bo");
        f.server.addFault({.pathPattern = "/videos/" + series.slug.toStdString() + "$", .delayMs = 2500});
        pushDetail(series.slug, "home_" + series.slug, series.posterImageUrl());
        QVERIFY(model()->loading());
        QVERIFY(item("loadingPoster")->isVisible());
        QVERIFY(item("detailSpinner")->isVisible());
        QVERIFY(!item("detailHeader")->isVisible());
        w.shot("detail-loading", 300); // the answer is still on its way
        waitLoaded();
        QVERIFY(!item("detailLoading")->isVisible());
        QVERIFY(item("detailHeader")->isVisible());
        back();

        // The same on a narrow window.
        w.resize(500, 860);
        f.server.addFault({.pathPattern = "/videos/" + series.slug.toStdString() + "$", .delayMs = 2500});
        AppWindow::clearApiCache();
        pushDetail(series.slug, "home_" + series.slug, series.posterImageUrl());
        QVERIFY(item("loadingPoster")->isVisible());
        w.shot("detail-loading-narrow", 300);
        waitLoaded();
        back();
        w.resize(1300, 860);

        // Without a card's poster: a bare spinner.
        f.server.clearFaults();
        f.server.addFault({.pathPattern = "/videos/" + series.slug.toStdString() + "$", .delayMs = 800});
        AppWindow::clearApiCache();
        pushDetail(series.slug);
        QVERIFY(item("detailSpinner")->isVisible());
        QVERIFY(!item("loadingPoster")->isVisible());
        waitLoaded();
        back();
    }

    void everySection_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("name");
        QTest::newRow("series wide") << "phim-bo" << 1300 << "detail-series-wide";
        QTest::newRow("series narrow") << "phim-bo" << 500 << "detail-series-narrow";
        QTest::newRow("film wide") << "phim-le" << 1300 << "detail-film-wide";
        QTest::newRow("film narrow") << "phim-le" << 500 << "detail-film-narrow";
    }
    void everySection()
    {
        QFETCH(QString, kind);
        QFETCH(int, width);
        QFETCH(QString, name);
        w.resize(width, 860);
        const VideoItem title = DetailFixture::titleOf(kind);
        openDetail(title.slug, "home_" + title.slug, title.posterImageUrl());
        waitLoaded();
        QCOMPARE(item("detailTitle")->property("text").toString(), title.title);
        QVERIFY(item("headerPoster")->isVisible());
        QCOMPARE(item("headerPoster")->opacity(), 1.0);
        QVERIFY(item("chipFlow")->isVisible());
        QVERIFY(findVisibleText(currentPage(), model()->likesLabel()));
        QVERIFY(item("detailCategories")->isVisible());
        QVERIFY(item("detailDescription")->isVisible());
        QVERIFY(item("actorsRow")->isVisible());
        QVERIFY(item("serversSection")->isVisible());
        QVERIFY(item("serverCard0")->isVisible());
        QTRY_VERIFY(item("firstFlag")->isVisible()); // the flag picture is in
        QCOMPARE(item("secondFlag")->isVisible(), model()->countryCount() >= 2 && !model()->secondFlag().isEmpty());
        if (kind == "phim-bo")
            QVERIFY(findVisibleText(currentPage(), model()->servers().first().value<DetailServer>().subtitle));
        w.shot(name);

        // The description toggles with a click anywhere on it.
        auto *toggle = item("descriptionToggle");
        QCOMPARE(toggle->property("text").toString(), QStringLiteral("Xem thêm"));
        scrollTo(item("detailDescription"));
        w.click(item("descriptionText"));
        QTRY_COMPARE(toggle->property("text").toString(), QStringLiteral("Thu gọn"));

        // The wheel collapses the header: the poster is gone after 30 px, the bar stays.
        auto *scroller = item("detailScroller");
        scroller->setProperty("contentY", 0);
        QTRY_COMPARE(item("headerPoster")->opacity(), 1.0);
        const QPoint middle(width / 2, 600);
        for (int i = 0; i < 40 && item("detailHeader")->height() > 56; ++i) {
            w.wheel(middle, -120);
            QTest::qWait(30);
        }
        QTRY_COMPARE(item("detailHeader")->height(), 56.0);
        QVERIFY(scroller->property("contentY").toReal() >= (width >= 600 ? 700 : 320) - 56);
        QVERIFY(!item("headerPoster")->isVisible());
        QVERIFY(item("watchLaterButton")->isVisible());
        if (width == 1300 && kind == "phim-bo")
            w.shot("detail-collapsed");
        back();
    }

    // Two countries: the second flag, mirrored, at the bottom-right.
    void twoFlags()
    {
        VideoRepository repository;
        const VideoPage page = QCoro::waitFor(repository.getVideosFilteredPage(
            std::nullopt, QStringLiteral("latest"), "phim-bo", QStringLiteral("kind"), 1));
        QString slug;
        for (const VideoItem &candidate : page.items) {
            const auto detail = QCoro::waitFor(repository.getVideoDetail(candidate.slug));
            if (detail.video && detail.video->countries.size() >= 2) {
                slug = candidate.slug;
                break;
            }
        }
        QVERIFY(!slug.isEmpty());
        openDetail(slug);
        waitLoaded();
        QTRY_VERIFY(item("firstFlag")->isVisible());
        QTRY_VERIFY(item("secondFlag")->isVisible());
        QVERIFY(item("secondFlag")->property("mirrored").toBool());
        const QPointF secondRight = item("secondFlag")->mapToScene(QPointF(item("secondFlag")->width(), 0));
        QCOMPARE(secondRight.x(), 1300.0); // against the right edge
        w.shot("detail-two-flags");
        back();
    }

    void linksOpenTheirScreens()
    {
        const VideoItem series = DetailFixture::titleOf("phim-bo", 1);
        openDetail(series.slug);
        waitLoaded();
        auto *vm = model();

        // A server opens the player with the title, that server and the first episode.
        scrollTo(item("serversSection"));
        w.click(item("serverCard0"));
        QTRY_COMPARE(Navigator::instance().top()->screenId, QStringLiteral("player"));
        const auto request = Navigator::instance().top()->properties.value("request").value<PlayerRequest>();
        QCOMPARE(request.video.slug, series.slug);
        QCOMPARE(request.server.serverId, vm->serverList().first().serverId);
        QCOMPARE(request.initialIndex, 0);
        w.waitIdle();
        w.pop();

        // A category opens its list; a cast member opens the person.
        vm->openCategory(0);
        QCOMPARE(Navigator::instance().top()->screenId, QStringLiteral("video_list"));
        QCOMPARE(Navigator::instance().top()->properties.value("filterType").toString(), QStringLiteral("category"));
        QCOMPARE(Navigator::instance().top()->properties.value("filterValue").toString(),
                 vm->categories().first().value<DetailCategory>().slug);
        w.waitIdle();
        w.pop();
        const auto actor = vm->actors().first().value<DetailPerson>();
        auto *cast = findItem(item("actorsRow"), "castList");
        scrollTo(item("actorsRow"));
        w.clickAt(cast, QPointF(16 + 41, 30)); // the first avatar
        QTRY_COMPARE(Navigator::instance().top()->screenId, QStringLiteral("person"));
        QCOMPARE(Navigator::instance().top()->properties.value("personSlug").toString(), actor.slug);
        w.waitIdle();
        w.pop();

        // A related title opens its own detail; the home button pops back to the shell.
        const QString related = vm->relatedVideos().first().value<VideoCardData>().slug;
        vm->openRelated(related, "related_" + related, QString());
        QTRY_COMPARE(Navigator::instance().depth(), 3);
        QTRY_VERIFY(model() != vm);
        QCOMPARE(model()->slug(), related);
        w.click(item("homeButton"));
        QTRY_COMPARE(Navigator::instance().depth(), 1);
        w.waitIdle();
    }

    void keysScrollAndEscapeGoesBack()
    {
        const VideoItem film = DetailFixture::titleOf("phim-le", 1);
        openDetail(film.slug);
        waitLoaded();
        auto *scroller = item("detailScroller");
        w.key(Qt::Key_End);
        QTRY_VERIFY(scroller->property("contentY").toReal() > 500);
        QTRY_COMPARE(item("detailHeader")->height(), 56.0);
        w.key(Qt::Key_Home);
        QTRY_COMPARE(scroller->property("contentY").toReal(), 0.0);
        w.key(Qt::Key_PageDown);
        QTRY_VERIFY(scroller->property("contentY").toReal() > 0);
        w.key(Qt::Key_Escape); // the back shell's key
        QTRY_COMPARE(Navigator::instance().depth(), 1);
        w.waitIdle();
    }

    void failureAndRetryInTheWindow()
    {
        const VideoItem film = DetailFixture::titleOf("phim-le", 3);
        f.server.addFault({.pathPattern = "/videos/" + film.slug.toStdString() + "$", .status = 500, .failNext = 1});
        openDetail(film.slug);
        QTRY_VERIFY(item("detailError")->isVisible());
        QVERIFY(findVisibleText(currentPage(), "Không thể tải thông tin phim"));
        w.shot("detail-error");
        w.resize(500, 860);
        w.shot("detail-error-narrow");
        w.click(item("retryButton"));
        waitLoaded();
        QVERIFY(!item("detailError")->isVisible());
        back();
    }

    // A rating that the server refuses with 400 shows the server's own reason.
    void refusedRatingShowsTheServersReason()
    {
        const VideoItem film = DetailFixture::titleOf("phim-le", 6);
        openDetail(film.slug);
        waitLoaded();
        const qint64 likes = model()->likes();
        f.server.addFault({.pathPattern = "/rate$", .status = 400, .failNext = 1});
        scrollTo(item("likeButton"));
        w.click(item("likeButton"));
        QTRY_VERIFY(w.text(QStringLiteral("Lỗi giả lập của máy chủ mẫu (mã 400)")));
        QCOMPARE(model()->likes(), likes);
        back();
    }

    void watchLaterButton()
    {
        const VideoItem film = DetailFixture::titleOf("phim-le", 4);
        openDetail(film.slug);
        waitLoaded();
        auto *button = item("watchLaterButton");
        QTRY_VERIFY(!model()->inWatchLater());
        w.click(button);
        QTRY_VERIFY(model()->inWatchLater());
        QVERIFY(QCoro::waitFor(WatchStore::instance().isWatchLater(film.slug)));
        // A double click ends with the icon showing what the store holds.
        w.click(button);
        w.click(button);
        QTRY_VERIFY(!model()->watchLaterBusy());
        QCOMPARE(model()->inWatchLater(), QCoro::waitFor(WatchStore::instance().isWatchLater(film.slug)));
        back();
    }

    void posterAdAfterTheFirstFrame_data()
    {
        QTest::addColumn<bool>("always");
        QTest::newRow("rule that always fires") << true;
        QTest::newRow("ads off") << false;
    }
    void posterAdAfterTheFirstFrame()
    {
        QFETCH(bool, always);
        if (always)
            f.posterAdsAlways();
        else
            f.adsOff();
        const VideoItem film = DetailFixture::titleOf("phim-le", 5);
        Navigator::instance().pushRoute(detailRoute({film.slug, {}, {}}, PageRoute::Transition::Standard));
        QTRY_VERIFY(currentPage() && currentPage()->objectName() == "videoDetailScreen");
        auto *vm = model();
        QSignalSpy opened(vm, &VideoDetailModel::posterAdOpened);
        if (always)
            QTRY_COMPARE_WITH_TIMEOUT(opened.count(), 1, 10000);
        w.waitIdle();
        QTest::qWait(1200); // frames after the first: no second poster, nor one when ads are off
        QCOMPARE(opened.count(), always ? 1 : 0);
        QObject *overlay = currentPage()->findChild<QObject *>("posterAdOverlay");
        QCOMPARE(overlay != nullptr, always);
        if (always) {
            QTRY_VERIFY(overlay->property("visible").toBool());
            w.shot("detail-poster-ad");
        }
        back(); // the poster goes with its screen
        QCOMPARE(Navigator::instance().depth(), 1);
        f.adsOff();
    }

    // "/detail/<slug>" at start opens the real screen over the shell.
    void initialRoute()
    {
        const VideoItem film = DetailFixture::titleOf("phim-le");
        Navigator::instance().reset();
        w.root.reset();
        w.root = std::make_unique<AppRoot>(AppRoot::Options{"/detail/" + film.slug, {}});
        QVERIFY(w.root->load(*w.view));
        QTRY_COMPARE(Navigator::instance().depth(), 2);
        QTRY_COMPARE(currentPage()->objectName(), QStringLiteral("videoDetailScreen"));
        w.waitIdle();
        waitLoaded();
        QCOMPARE(model()->title(), film.title);
    }
};

QTEST_MAIN(TestDetailScreen)
#include "test_detail_screen.moc"
