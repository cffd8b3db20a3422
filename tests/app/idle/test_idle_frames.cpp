// A still window draws no frame: spinners, shimmers and the featured slider run
// only while they can be seen and their state asks for it. Counts the frames the
// window swaps; no timing is asserted. Covers the rule that decides what can be
// seen (OnScreen), the short drama browser with more pages and nothing loading,
// a loading placeholder shown then replaced, a focused search field's cursor
// (and the players' episode search fields), and the home slider under a page.
#include "../qml_support.h"
#include "../app_window.h"

#include "sample_server.h"
#include "data/repository/video_repository.h"
#include "playback/player_route.h"
#include "screens/player/player_screen_model.h"
#include "screens/short_player/short_player_model.h"
#include "screens/home/featured_slider.h"
#include "screens/home/home_screen_model.h"

#include <QQmlComponent>
#include <QQmlEngine>

#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>

class TestIdleFrames : public QObject
{
    Q_OBJECT

    sample::SampleServer server;
    AppWindow w;
    std::atomic<int> frames{0};

    // Frames the window swaps over `ms`, once it has drawn nothing for a second
    // (fifteen seconds at most: what still draws then is counted).
    int framesWhileStill(int ms = 2000)
    {
        QElapsedTimer waited;
        waited.start();
        for (int before = -1; before != frames && waited.elapsed() < 15000;) {
            before = frames;
            QTest::qWait(1000);
        }
        const int before = frames;
        QTest::qWait(ms);
        return frames - before;
    }

    // The first of the latest titles whose first server has several episodes.
    std::optional<PlayerRequest> titleWithEpisodes()
    {
        for (const VideoItem &item : QCoro::waitFor(VideoRepository().getLatestVideos())) {
            const VideoDetailResponse detail = QCoro::waitFor(VideoRepository().getVideoDetail(item.slug));
            if (detail.video && !detail.serverEpisodes.isEmpty() && detail.serverEpisodes.first().serverData.size() >= 3)
                return PlayerRequest{*detail.video, detail.serverEpisodes.first(), 0};
        }
        return std::nullopt;
    }

    // A focused field left alone: its caret ends lit and still, and nothing draws.
    void expectStillCaret(QQuickItem *field)
    {
        QQuickItem *caret = nullptr;
        for (QQuickItem *child : field->childItems())
            if (child->property("lit").isValid())
                caret = child;
        QVERIFY2(caret, "the field has no caret of ours");
        QCOMPARE(framesWhileStill(), 0);
        QVERIFY(caret->isVisible() && caret->property("lit").toBool());
    }

    QQuickItem *tab(int index) const { return findItem(w.view->rootObject(), QStringLiteral("tab%1").arg(index)); }

private slots:
    void initTestCase()
    {
        QVERIFY(server.start());
        w.prepare(QString::fromStdString(server.origin()));
        server.patchManifest(R"({"announcement":{"enabled":false},"ads":{"enabled":false}})");
        QVERIFY(w.open(1300, 800));
        w.waitForTab(4); // every tab built: their first loads are over
        connect(w.view.get(), &QQuickWindow::frameSwapped, this, [this] { ++frames; }, Qt::DirectConnection);
    }

    void cleanupTestCase() { w.close(); }

    void cleanup()
    {
        server.clearFaults();
        w.popToFirst();
    }

    // The rule itself, in a small window of its own: a box in a clipping list.
    // Each change is "object.property=value" steps.
    void onScreenRule_data()
    {
        QTest::addColumn<QStringList>("change");
        QTest::addColumn<bool>("seen");
        QTest::newRow("in the list's view") << QStringList{} << true;
        QTest::newRow("scrolled out of the list's view, still inside the window") << QStringList{"box.y=200"} << false;
        QTest::newRow("scrolled back into the view") << QStringList{"box.y=200", "list.contentY=150"} << true;
        QTest::newRow("an ancestor hidden") << QStringList{"holder.visible=false"} << false;
        QTest::newRow("an ancestor fully transparent") << QStringList{"holder.opacity=0"} << false;
        QTest::newRow("an ancestor faint") << QStringList{"holder.opacity=0.05"} << true;
        QTest::newRow("outside the window") << QStringList{"holder.x=500"} << false;
    }
    void onScreenRule()
    {
        QFETCH(QStringList, change);
        QFETCH(bool, seen);
        QQuickView view;
        QQmlComponent component(view.engine());
        component.setData(R"(
import QtQuick
import Tavelo
Item {
    objectName: "holder"
    width: 400; height: 300
    Flickable {
        objectName: "list"
        width: 400; height: 150
        clip: true
        contentHeight: 1000
        Rectangle {
            objectName: "box"
            y: 50; width: 50; height: 50
            readonly property bool seen: OnScreen.visible
        }
    }
}
)", QUrl(QStringLiteral("file:///on_screen_rule.qml")));
        std::unique_ptr<QQuickItem> root(qobject_cast<QQuickItem *>(component.create()));
        QVERIFY2(root, qPrintable(component.errorString()));
        root->setParentItem(view.contentItem());
        view.resize(400, 300);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QQuickItem *box = findItem(root.get(), QStringLiteral("box"));
        QTRY_VERIFY(box->property("seen").toBool());
        for (const QString &step : change) {
            const QString target = step.section('.', 0, 0);
            const QString property = step.section('.', 1).section('=', 0, 0);
            const QString value = step.section('=', 1);
            QObject *object = target == QLatin1String("holder") ? root.get() : findItem(root.get(), target);
            QVERIFY(object);
            QVERIFY(object->setProperty(qPrintable(property), value == QLatin1String("false") ? QVariant(false)
                                                                                           : QVariant(value.toDouble())));
        }
        QTRY_COMPARE(box->property("seen").toBool(), seen);

        // The window hidden: nothing in it is seen; shown again, the box is as before.
        view.hide();
        QTRY_VERIFY(!box->property("seen").toBool());
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QTRY_COMPARE(box->property("seen").toBool(), seen);
    }

    // The short drama browser, its first page in, more pages to come and none
    // loading: no frame. Its "more" spinner turns while the next page loads with
    // the end of the grid in view, and stops when that end is scrolled away.
    void shortDramaBrowserWithMorePages()
    {
        w.click(findItem(w.view->rootObject(), "tabItem3"));
        QQuickItem *screen = findItem(tab(3), "shortDramaScreen");
        QVERIFY(screen);
        QObject *vm = screen->findChild<QObject *>("shortDramaModel");
        QTRY_VERIFY(!vm->property("loading").toBool() && vm->property("hasMore").toBool());
        QQuickItem *spinner = findItem(screen, "moreSpinner");
        QVERIFY(spinner && spinner->isVisible()); // the cell stays while more exist
        QCOMPARE(framesWhileStill(), 0);
        QVERIFY(!spinner->property("running").toBool());

        // Scrolled to the end, the next (slow) page is asked for: the spinner turns.
        server.addFault({.pathPattern = "/videos$", .delayMs = 4000});
        AppWindow::clearApiCache();
        QQuickItem *grid = findItem(screen, "shortGrid");
        QMetaObject::invokeMethod(grid, "positionViewAtEnd");
        QTRY_VERIFY(vm->property("loadingMore").toBool());
        QTRY_VERIFY(spinner->property("running").toBool());
        const int before = frames;
        QTest::qWait(500);
        QVERIFY(frames - before > 3); // it does turn: the count sees its frames
        // Back at the top while the page still loads: the spinner below stops.
        QMetaObject::invokeMethod(grid, "positionViewAtBeginning");
        QTRY_VERIFY(!spinner->property("running").toBool());
        QVERIFY(vm->property("loadingMore").toBool());
        QTRY_VERIFY_WITH_TIMEOUT(!vm->property("loadingMore").toBool(), 10000);
        QCOMPARE(framesWhileStill(), 0);
        w.click(findItem(w.view->rootObject(), "tabItem0"));
    }

    // A list's loading placeholders shimmer (those below the view do not), and
    // once the titles replace them the window draws nothing.
    void placeholderShownThenReplaced()
    {
        const int slow = server.addFault({.pathPattern = "/videos$", .delayMs = 2000});
        AppWindow::clearApiCache();
        w.pushScreen("video_list", "videoListScreen",
                     {{"title", "Phim Mới"}, {"filterType", "sort"}, {"filterValue", "latest"}});
        QQuickItem *loading = w.pageItem("listLoading");
        QVERIFY(loading && loading->isVisible());
        // The placeholder blocks, top to bottom.
        QList<QQuickItem *> blocks;
        QList<QQuickItem *> pending{loading};
        while (!pending.isEmpty()) {
            QQuickItem *item = pending.takeFirst();
            if (item->property("onScreen").isValid() && item->property("phase").isValid())
                blocks.append(item);
            pending.append(item->childItems());
        }
        std::sort(blocks.begin(), blocks.end(), [](QQuickItem *a, QQuickItem *b) {
            return a->mapToScene(QPointF()).y() < b->mapToScene(QPointF()).y();
        });
        QVERIFY(blocks.size() > 10);
        QTRY_VERIFY(blocks.first()->property("onScreen").toBool());
        QVERIFY(!blocks.last()->property("onScreen").toBool()); // the last row is below the view
        const int before = frames;
        QTest::qWait(500);
        QVERIFY(frames - before > 3);

        QTRY_VERIFY_WITH_TIMEOUT(w.pageItem("videoGrid") && w.pageItem("videoGrid")->isVisible(), 10000);
        server.removeFault(slow);
        QTRY_VERIFY(!loading->isVisible());
        QCOMPARE(framesWhileStill(), 0);
    }

    // A focused search field over its results: the text cursor blinks while the
    // user works in the field, then stays lit and still.
    void searchFieldWithResults()
    {
        w.pushScreen("search", "searchScreen");
        w.type("mua");
        QObject *vm = w.currentPage()->findChild<QObject *>("searchModel");
        QTRY_COMPARE_WITH_TIMEOUT(vm->property("bodyState").toInt(), 2, 10000); // results
        QQuickItem *field = w.pageItem("searchField");
        QVERIFY(field->hasActiveFocus());
        QQuickItem *caret = nullptr;
        for (QQuickItem *child : field->childItems())
            if (child->property("lit").isValid())
                caret = child;
        QVERIFY(caret);
        QCOMPARE(framesWhileStill(), 0);
        QVERIFY(caret->isVisible() && caret->property("lit").toBool());

        w.key(Qt::Key_Left); // the cursor moves: it blinks again
        const int before = frames;
        QTest::qWait(1500);
        QVERIFY(frames - before > 0);
        QCOMPARE(framesWhileStill(), 0);
        QVERIFY(caret->isVisible() && caret->property("lit").toBool());
    }

    // The players' episode search fields: focused, their caret blinks for a
    // while and then stays lit, and the paused player draws nothing more.
    void playerEpisodeFilterField()
    {
        const std::optional<PlayerRequest> request = titleWithEpisodes();
        QVERIFY(request);
        w.pushRoute(playerRoute(*request), "playerScreen");
        auto *model = w.pageModel<PlayerScreenModel>();
        QTRY_VERIFY_WITH_TIMEOUT(model->area() == PlayerScreenModel::Ready && model->videoController()->isPlaying(), 20000);
        w.key(Qt::Key_Space);
        QTRY_VERIFY(!model->videoController()->isPlaying());
        w.click(w.pageItem("filterCell"));
        QQuickItem *field = nullptr;
        QTRY_VERIFY((field = w.item("filterField")) && field->hasActiveFocus());
        expectStillCaret(field);
    }
    void shortPlayerEpisodeSearchField()
    {
        const std::optional<PlayerRequest> request = titleWithEpisodes();
        QVERIFY(request);
        const QList<VideoItem> latest = QCoro::waitFor(VideoRepository().getLatestVideos());
        const auto title = std::find_if(latest.begin(), latest.end(),
                                        [&](const VideoItem &item) { return item.slug == request->video.slug; });
        QVERIFY(title != latest.end());
        w.pushRoute(shortPlayerRoute(ShortFeedRequest{{*title}, 0, {}}), "shortPlayerScreen");
        ShortPlayerModel *model = ShortPlayerModel::instances().last();
        QTRY_VERIFY_WITH_TIMEOUT(model->currentController() && model->currentController()->isPlaying(), 20000);
        w.key(Qt::Key_Space);
        QTRY_VERIFY(model->pausedByUser());
        w.click(w.pageItem("shortEpisodesAction"));
        QTRY_VERIFY(w.item("shortSearchCell") && w.item("shortSearchCell")->isVisible());
        QTest::qWait(400); // the sheet's entrance
        w.click(w.item("shortSearchCell"));
        QQuickItem *field = nullptr;
        QTRY_VERIFY((field = w.item("shortEpisodeSearchField")) && field->hasActiveFocus());
        expectStillCaret(field);
    }

    // The featured slider advances only while home can be seen: a page over it
    // or another tab stops it, and coming back lets it go on.
    void homeSliderPausesWhileCovered()
    {
        w.click(findItem(w.view->rootObject(), "tabItem0"));
        QQuickItem *home = findItem(tab(0), "homeScreen");
        auto *model = home->property("model").value<HomeScreenModel *>();
        QVERIFY(model);
        FeaturedSlider *slider = model->slider();
        QTRY_VERIFY(slider->endless() && slider->shown());
        QSignalSpy advances(slider, &FeaturedSlider::advanceRequested);

        // (The slider's own six-second ticks may come meanwhile: while it cannot
        // be seen they do nothing either; one that came while the page was still
        // entering, home still in sight, is not counted.)
        w.pushScreen("settings", "settingsScreen");
        QTRY_VERIFY(!slider->shown());
        advances.clear();
        slider->_onAdvanceTick();
        QCOMPARE(advances.size(), 0);
        w.pop();
        QTRY_VERIFY(slider->shown());
        slider->_onAdvanceTick();
        QVERIFY(advances.size() >= 1);

        w.click(findItem(w.view->rootObject(), "tabItem2"));
        QTRY_VERIFY(!slider->shown());
        const int before = int(advances.size());
        slider->_onAdvanceTick();
        QCOMPARE(int(advances.size()), before);
        w.click(findItem(w.view->rootObject(), "tabItem0"));
        QTRY_VERIFY(slider->shown());
    }
};

QTEST_MAIN(TestIdleFrames)
#include "test_idle_frames.moc"
