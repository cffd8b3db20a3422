// The detail screen in a real window on the sample catalogue: opened from a
// route and with a card's poster, every section of a series and a film, the
// collapsing header, the links it opens, and the poster ad after the first
// frame. Saves screenshots when TAVELO_SCREENSHOT_DIR is set.
#include "qml_support.h"

#include "detail_fixture.h"
#include "playback/player_request.h"
#include "startup/app_root.h"
#include "startup/navigator.h"
#include "startup/screen_table.h"
#include "theme/app_theme.h"
#include "detail_items.h"
#include "video_detail_model.h"
#include "visible_text.h"
#include "widgets/find_item.h"
#include "widgets/video_card_data.h"

#include <QDir>

#include <algorithm>
#include <QQuickStyle>
#include <QQuickView>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

class TestDetailScreen : public QObject
{
    Q_OBJECT

    DetailFixture f;
    std::unique_ptr<QQuickView> _view;
    std::unique_ptr<AppRoot> _root;

    QQuickItem *stack() const { return findItem(_view->rootObject(), "navigator"); }
    QQuickItem *currentPage() const { return stack()->property("currentItem").value<QQuickItem *>(); }
    QQuickItem *item(const char *name) const { return findItem(currentPage(), QString::fromLatin1(name)); }
    VideoDetailModel *model() const { return currentPage()->findChild<VideoDetailModel *>(); }
    void settle() { QTest::qWait(450); }

    void click(QQuickItem *target)
    {
        QVERIFY(target);
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(_view.get(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    }

    void openDetail(const QString &slug, const QString &heroTag = {}, const QString &posterUrl = {})
    {
        Navigator::instance().pushRoute(ScreenTable::route(
            "detail", {{"slug", slug}, {"heroTag", heroTag}, {"posterUrl", posterUrl}}, PageRoute::Transition::Expand));
        settle();
        QCOMPARE(currentPage()->objectName(), QStringLiteral("videoDetailScreen"));
    }

    void wheel(const QPoint &position, int delta)
    {
        QWheelEvent event(QPointF(position), QPointF(_view->mapToGlobal(position)), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(_view.get(), &event);
    }

    // Scrolls the page so that `target` sits near the top of the window.
    void scrollTo(QQuickItem *target)
    {
        QVERIFY(target);
        auto *scroller = item("detailScroller");
        auto *content = scroller->property("contentItem").value<QQuickItem *>();
        const qreal top = target->mapToItem(content, QPointF()).y() - 120;
        const qreal limit = std::max(0.0, scroller->property("contentHeight").toReal() - scroller->height());
        scroller->setProperty("contentY", std::clamp(top, 0.0, limit));
        QTest::qWait(100);
    }

    void back()
    {
        Navigator::instance().popToFirst();
        settle();
    }

    void shot(const QString &name, int waitMs = 700)
    {
        const QString dir = qEnvironmentVariable("TAVELO_SCREENSHOT_DIR");
        if (dir.isEmpty())
            return;
        QTest::qWait(waitMs); // pictures in
        QDir().mkpath(dir);
        QVERIFY(_view->grabWindow().save(dir + "/" + name + ".png"));
    }

    void waitLoaded()
    {
        QTRY_VERIFY_WITH_TIMEOUT(model() && !model()->loading(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(item("relatedVideosRow") && item("relatedVideosRow")->isVisible(), 10000);
    }

private slots:
    void initTestCase()
    {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
        QQuickStyle::setStyle(QStringLiteral("Basic"));
        AppTheme::loadFonts();
        QVERIFY(f.start());
        f.adsOff();
        _view = std::make_unique<QQuickView>();
        _view->setResizeMode(QQuickView::SizeRootObjectToView);
        _view->resize(1300, 860);
        _root = std::make_unique<AppRoot>(AppRoot::Options{});
        QVERIFY(_root->load(*_view));
        _view->show();
        QVERIFY(QTest::qWaitForWindowExposed(_view.get()));
    }

    void cleanupTestCase()
    {
        _root.reset();
        _view.reset();
    }

    void init()
    {
        Navigator::instance().popToFirst();
        f.server.clearFaults();
        f.server.clearRequests();
        _view->resize(1300, 860);
    }

    // A card's poster is shown at once while the detail loads; then the content.
    void loadingWithTheCardsPoster()
    {
        const VideoItem series = DetailFixture::titleOf("phim-bo");
        f.server.addFault({.pathPattern = "/videos/" + series.slug.toStdString() + "$", .delayMs = 2500});
        openDetail(series.slug, "home_" + series.slug, series.posterImageUrl());
        QVERIFY(model()->loading());
        QVERIFY(item("loadingPoster")->isVisible());
        QVERIFY(item("detailSpinner")->isVisible());
        QVERIFY(!item("detailHeader")->isVisible());
        shot("detail-loading", 300); // the answer is still on its way
        waitLoaded();
        QVERIFY(!item("detailLoading")->isVisible());
        QVERIFY(item("detailHeader")->isVisible());
        back();

        // The same on a narrow window.
        _view->resize(500, 860);
        f.server.addFault({.pathPattern = "/videos/" + series.slug.toStdString() + "$", .delayMs = 2500});
        SiteApiService::instance().clearCache();
        openDetail(series.slug, "home_" + series.slug, series.posterImageUrl());
        QVERIFY(item("loadingPoster")->isVisible());
        shot("detail-loading-narrow", 300);
        waitLoaded();
        back();
        _view->resize(1300, 860);

        // Without a card's poster: a bare spinner.
        f.server.clearFaults();
        f.server.addFault({.pathPattern = "/videos/" + series.slug.toStdString() + "$", .delayMs = 800});
        SiteApiService::instance().clearCache();
        openDetail(series.slug);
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
        _view->resize(width, 860);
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
        shot(name);

        // The description toggles with a click anywhere on it.
        auto *toggle = item("descriptionToggle");
        QCOMPARE(toggle->property("text").toString(), QStringLiteral("Xem thêm"));
        scrollTo(item("detailDescription"));
        click(item("descriptionText"));
        QTRY_COMPARE(toggle->property("text").toString(), QStringLiteral("Thu gọn"));

        // The wheel collapses the header: the poster is gone after 30 px, the bar stays.
        auto *scroller = item("detailScroller");
        scroller->setProperty("contentY", 0);
        QTest::qWait(100);
        QCOMPARE(item("headerPoster")->opacity(), 1.0);
        const QPoint middle(width / 2, 600);
        for (int i = 0; i < 40 && item("detailHeader")->height() > 56; ++i) {
            wheel(middle, -120);
            QTest::qWait(30);
        }
        QTRY_COMPARE(item("detailHeader")->height(), 56.0);
        QVERIFY(scroller->property("contentY").toReal() >= (width >= 600 ? 700 : 320) - 56);
        QVERIFY(!item("headerPoster")->isVisible());
        QVERIFY(item("watchLaterButton")->isVisible());
        if (width == 1300 && kind == "phim-bo")
            shot("detail-collapsed");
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
        shot("detail-two-flags");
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
        click(item("serverCard0"));
        QTRY_COMPARE(Navigator::instance().top()->screenId, QStringLiteral("player"));
        const auto request = Navigator::instance().top()->properties.value("request").value<PlayerRequest>();
        QCOMPARE(request.video.slug, series.slug);
        QCOMPARE(request.server.serverId, vm->serverList().first().serverId);
        QCOMPARE(request.initialIndex, 0);
        settle();
        Navigator::instance().maybePop();
        settle();

        // A category opens its list; a cast member opens the person.
        vm->openCategory(0);
        QCOMPARE(Navigator::instance().top()->screenId, QStringLiteral("video_list"));
        QCOMPARE(Navigator::instance().top()->properties.value("filterType").toString(), QStringLiteral("category"));
        QCOMPARE(Navigator::instance().top()->properties.value("filterValue").toString(),
                 vm->categories().first().value<DetailCategory>().slug);
        settle();
        Navigator::instance().maybePop();
        settle();
        const auto actor = vm->actors().first().value<DetailPerson>();
        auto *cast = findItem(item("actorsRow"), "castList");
        scrollTo(item("actorsRow"));
        const QPointF firstAvatar = cast->mapToScene(QPointF(16 + 41, 30));
        QTest::mouseClick(_view.get(), Qt::LeftButton, Qt::NoModifier, firstAvatar.toPoint());
        QTRY_COMPARE(Navigator::instance().top()->screenId, QStringLiteral("person"));
        QCOMPARE(Navigator::instance().top()->properties.value("personSlug").toString(), actor.slug);
        settle();
        Navigator::instance().maybePop();
        settle();

        // A related title opens its own detail; the home button pops back to the shell.
        const QString related = vm->relatedVideos().first().value<VideoCardData>().slug;
        vm->openRelated(related, "related_" + related, QString());
        settle();
        QCOMPARE(Navigator::instance().depth(), 3);
        QCOMPARE(model()->slug(), related);
        click(item("homeButton"));
        settle();
        QCOMPARE(Navigator::instance().depth(), 1);
    }

    void keysScrollAndEscapeGoesBack()
    {
        const VideoItem film = DetailFixture::titleOf("phim-le", 1);
        openDetail(film.slug);
        waitLoaded();
        auto *scroller = item("detailScroller");
        QTest::keyClick(_view.get(), Qt::Key_End);
        QTRY_VERIFY(scroller->property("contentY").toReal() > 500);
        QCOMPARE(item("detailHeader")->height(), 56.0);
        QTest::keyClick(_view.get(), Qt::Key_Home);
        QTRY_COMPARE(scroller->property("contentY").toReal(), 0.0);
        QTest::keyClick(_view.get(), Qt::Key_PageDown);
        QTRY_VERIFY(scroller->property("contentY").toReal() > 0);
        QTest::keyClick(_view.get(), Qt::Key_Escape); // the back shell's key
        settle();
        QCOMPARE(Navigator::instance().depth(), 1);
    }

    void failureAndRetryInTheWindow()
    {
        const VideoItem film = DetailFixture::titleOf("phim-le", 3);
        f.server.addFault({.pathPattern = "/videos/" + film.slug.toStdString() + "$", .status = 500, .failNext = 1});
        openDetail(film.slug);
        QTRY_VERIFY(item("detailError")->isVisible());
        QVERIFY(findVisibleText(currentPage(), "Không thể tải thông tin phim"));
        shot("detail-error");
        _view->resize(500, 860);
        QTest::qWait(100);
        shot("detail-error-narrow");
        click(item("retryButton"));
        waitLoaded();
        QVERIFY(!item("detailError")->isVisible());
        back();
    }

    void watchLaterButton()
    {
        const VideoItem film = DetailFixture::titleOf("phim-le", 4);
        openDetail(film.slug);
        waitLoaded();
        auto *button = item("watchLaterButton");
        QTRY_VERIFY(!model()->inWatchLater());
        click(button);
        QTRY_VERIFY(model()->inWatchLater());
        QVERIFY(QCoro::waitFor(WatchStore::instance().isWatchLater(film.slug)));
        // A double click ends with the icon showing what the store holds.
        click(button);
        click(button);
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
        Navigator::instance().pushRoute(ScreenTable::route("detail", {{"slug", film.slug}}));
        QTRY_VERIFY(currentPage() && currentPage()->objectName() == "videoDetailScreen");
        auto *vm = model();
        QSignalSpy opened(vm, &VideoDetailModel::posterAdOpened);
        QTest::qWait(1200);
        QCOMPARE(opened.count(), always ? 1 : 0);
        QObject *overlay = currentPage()->findChild<QObject *>("posterAdOverlay");
        QCOMPARE(overlay != nullptr, always);
        if (always) {
            QTRY_VERIFY(overlay->property("visible").toBool());
            shot("detail-poster-ad");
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
        _root.reset();
        _root = std::make_unique<AppRoot>(AppRoot::Options{"/detail/" + film.slug, {}});
        QVERIFY(_root->load(*_view));
        settle();
        QCOMPARE(Navigator::instance().depth(), 2);
        QCOMPARE(currentPage()->objectName(), QStringLiteral("videoDetailScreen"));
        waitLoaded();
        QCOMPARE(model()->title(), film.title);
    }
};

QTEST_MAIN(TestDetailScreen)
#include "test_detail_screen.moc"
