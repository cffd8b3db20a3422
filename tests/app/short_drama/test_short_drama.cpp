// The short drama browser on the sample catalogue: the six orderings as the
// server sees them, paging to the end, a filter change while pages are in
// flight, failed first pages (what is paged on after them), the player's
// requests for more, the empty view, and the window with its grid and a card
// that opens the short player. Saves screenshots when
// TAVELO_SCREENSHOT_DIR is set.
#include "app_window.h"
#include "qml_support.h"

#include "navigation/navigator.h"
#include "playback/short_feed_request.h"
#include "sample_server.h"
#include "short_drama_model.h"
#include "theme/app_theme.h"
#include "visible_text.h"
#include "widgets/video_card_data.h"
#include "widgets/video_page_list.h"

#include <QCoro/QCoroTask>

#include <QSignalSpy>
#include <QTest>

class TestShortDrama : public QObject
{
    Q_OBJECT

    sample::SampleServer server;
    AppWindow w;

    QQuickItem *currentPage() const { return w.currentPage(); }
    QQuickItem *item(const QString &name) const { return w.pageItem(name); }
    ShortDramaModel *model() const { return w.pageModel<ShortDramaModel>(); }

    static constexpr const char *kVideosPath = "/api/sites/phim/videos";

    QList<sample::RequestRecord> listRequests() const
    {
        QList<sample::RequestRecord> list;
        for (const auto &request : server.requests())
            if (request.path == kVideosPath && request.param("category") == "short-drama")
                list.append(request);
        return list;
    }

    static QStringList slugs(const VideoPageList *list)
    {
        QStringList out;
        for (const auto &item : list->items())
            out.append(item.slug);
        return out;
    }
    static QStringList slugs(const QList<VideoItem> &items)
    {
        QStringList out;
        for (const auto &item : items)
            out.append(item.slug);
        return out;
    }

    void freshCache()
    {
        AppWindow::clearApiCache();
        server.clearRequests();
    }

    // A model of the test's own, its first page loaded.
    std::unique_ptr<ShortDramaModel> loadedModel(int filter = 0)
    {
        auto vm = std::make_unique<ShortDramaModel>();
        QSignalSpy finished(vm.get(), &ShortDramaModel::loadFinished);
        if (filter)
            vm->selectFilter(filter);
        else
            vm->load();
        [&] { QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 5000); }();
        return vm;
    }

    // The first page of an ordering as the catalogue gives it.
    QStringList firstPageOf(int filter)
    {
        auto vm = loadedModel(filter);
        return slugs(vm->titles());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(server.start());
        w.prepare(QString::fromStdString(server.origin()));
        QVERIFY(w.open(1300, 800));
        w.waitForTab(3); // the shell builds its tabs (its own browser loads too)
    }

    void cleanupTestCase() { w.close(); }

    void init()
    {
        server.clearFaults();
        server.clearRequests();
        AppWindow::clearApiCache();
    }

    void cleanup()
    {
        w.popToFirst();
        w.view->resize(1300, 800);
    }

    void orderingsAskTheCatalogue_data()
    {
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("sort");
        QTest::addColumn<QString>("period");
        QTest::newRow("Hot ngày") << 1 << "Hot ngày" << "hot" << "day";
        QTest::newRow("Hot tuần") << 2 << "Hot tuần" << "hot" << "week";
        QTest::newRow("Hot tháng") << 3 << "Hot tháng" << "hot" << "month";
        QTest::newRow("Đánh giá cao") << 4 << "Đánh giá cao" << "top-rating" << "";
        QTest::newRow("Xem nhiều") << 5 << "Xem nhiều" << "top-views" << "";
        QTest::newRow("Mới nhất (back from another)") << 0 << "Mới nhất" << "latest" << "";
    }

    void orderingsAskTheCatalogue()
    {
        QFETCH(int, filter);
        QFETCH(QString, label);
        QFETCH(QString, sort);
        QFETCH(QString, period);
        ShortDramaModel vm;
        QCOMPARE(vm.filterLabels().at(filter), label);
        QSignalSpy finished(&vm, &ShortDramaModel::loadFinished);
        if (filter == 0) { // from another ordering back to the first
            vm.selectFilter(3);
            QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 5000);
            server.clearRequests();
        }
        vm.selectFilter(filter);
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), filter == 0 ? 2 : 1, 5000);
        const auto requests = listRequests();
        QCOMPARE(requests.size(), 1);
        QCOMPARE(QString::fromStdString(requests.first().param("sort")), sort);
        QCOMPARE(QString::fromStdString(requests.first().param("hot_period")), period);
        QCOMPARE(requests.first().hasParam("hot_period"), !period.isEmpty());
        QCOMPARE(requests.first().param("page"), "1");
        QCOMPARE(requests.first().param("limit"), "30");
        QVERIFY(vm.titles()->count() > 0);
        // The selected chip again does nothing.
        vm.selectFilter(filter);
        QTest::qWait(200);
        QCOMPARE(listRequests().size(), 1);
    }

    void pagesToTheEndOneAtATime()
    {
        auto vm = loadedModel();
        QCOMPARE(vm->titles()->count(), 30);
        QVERIFY(vm->hasMore());
        QSignalSpy finished(vm.get(), &ShortDramaModel::loadFinished);
        // Near the end twice while the page is in flight: one request.
        vm->nearEndCheck(900, 1000);
        QVERIFY(vm->loadingMore());
        vm->nearEndCheck(1000, 1000);
        vm->loadMore();
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 5000);
        QCOMPARE(finished.first().at(0).toInt(), 2);
        QCOMPARE(vm->titles()->count(), 40);
        QCOMPARE(vm->currentPage(), 2);
        QVERIFY(!vm->hasMore());
        QStringList pages;
        for (const auto &request : listRequests())
            pages.append(QString::fromStdString(request.param("page")));
        QCOMPARE(pages, (QStringList{"1", "2"}));
        // Far from the end asks nothing; at the end with nothing left, nothing either.
        vm->nearEndCheck(100, 1000);
        vm->nearEndCheck(1000, 1000);
        QTest::qWait(200);
        QCOMPARE(listRequests().size(), 2);
        QCOMPARE(slugs(vm->titles()).removeDuplicates(), 0);
    }

    void failedFurtherPageIsAskedAgain()
    {
        auto vm = loadedModel();
        QSignalSpy finished(vm.get(), &ShortDramaModel::loadFinished);
        server.addFault({.pathPattern = "/videos$", .status = 500, .failNext = 1});
        vm->loadMore();
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 5000);
        QCOMPARE(finished.first().at(1).toBool(), false);
        QVERIFY(!vm->loadingMore());
        QVERIFY(vm->hasMore());
        QCOMPARE(vm->titles()->count(), 30);
        QCOMPARE(vm->currentPage(), 1);
        vm->nearEndCheck(1000, 1000);
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 2, 5000);
        QCOMPARE(vm->titles()->count(), 40);
    }

    // A failed page 1: only a list of the selected ordering with a page 1 of
    // its own is paged on. A new ordering's failure leaves the empty view (and
    // its retry) under the new chip, never the old titles with the new
    // ordering's later pages appended; before any page 1, no page 2.
    void failedFirstPage_data()
    {
        QTest::addColumn<bool>("latestBefore"); // "Mới nhất" loaded before
        QTest::addColumn<int>("filter");        // the ordering whose page 1 fails
        QTest::addColumn<bool>("keepsList");
        QTest::newRow("first load") << false << 0 << false;
        QTest::newRow("new ordering") << true << 2 << false;
        QTest::newRow("refresh") << true << 0 << true;
    }

    void failedFirstPage()
    {
        QFETCH(bool, latestBefore);
        QFETCH(int, filter);
        QFETCH(bool, keepsList);
        const QStringList latest = firstPageOf(0);
        const QStringList expected = firstPageOf(filter);
        auto vm = latestBefore ? loadedModel(0) : std::make_unique<ShortDramaModel>();
        QSignalSpy finished(vm.get(), &ShortDramaModel::loadFinished);
        freshCache();
        server.addFault({.pathPattern = "/videos$", .status = 500, .failNext = 1});
        if (filter == vm->selectedFilter())
            vm->load();
        else
            vm->selectFilter(filter);
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 5000);
        QCOMPARE(finished.first().at(1).toBool(), false);
        QVERIFY(!vm->loading());
        QCOMPARE(vm->selectedFilter(), filter);
        QCOMPARE(vm->currentPage(), 1);
        QCOMPARE(vm->hasMore(), keepsList);
        QCOMPARE(slugs(vm->titles()), keepsList ? latest : QStringList());

        // The player's request, the end of the scroll, a direct loadMore.
        finished.clear();
        server.clearRequests();
        const QList<VideoItem> forPlayer = QCoro::waitFor(vm->moreTitles());
        vm->nearEndCheck(1000, 1000);
        vm->loadMore();
        QTest::qWait(300);
        QStringList asked;
        for (const auto &request : listRequests())
            asked.append(QString::fromStdString(request.param("sort") + " " + request.param("page")));
        if (!keepsList) {
            QVERIFY(forPlayer.isEmpty());
            QCOMPARE(asked, QStringList());
            // "Thử lại": page 1 of the selected ordering.
            vm->load();
            QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 5000);
            QCOMPARE(slugs(vm->titles()), expected);
            QVERIFY(vm->hasMore());
            return;
        }
        // The kept list is of this ordering: it pages on from where it was
        // (the player's page is the last one, so the scroll asks nothing more).
        QCOMPARE(asked, QStringList{"latest 2"});
        QCOMPARE(vm->titles()->count(), 40);
        QCOMPARE(slugs(vm->titles()).mid(0, 30), latest);
        QCOMPARE(slugs(vm->titles()).mid(30), slugs(forPlayer));
    }

    void filterChangeDropsOlderLoads()
    {
        const QStringList latest = firstPageOf(0);
        const QStringList hotWeek = firstPageOf(2);
        const QStringList topViews = firstPageOf(5);
        QVERIFY(latest != hotWeek && hotWeek != topViews);

        // A further page of the old ordering in flight, then a new ordering:
        // the old page is not appended to the new list.
        auto vm = loadedModel();
        QSignalSpy finished(vm.get(), &ShortDramaModel::loadFinished);
        freshCache();
        const int slow = server.addFault({.pathPattern = "/videos$", .delayMs = 1200});
        vm->loadMore();
        QTRY_COMPARE(listRequests().size(), 1);
        server.removeFault(slow);
        vm->selectFilter(2);
        QVERIFY(!vm->loadingMore());
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 5000);
        QTest::qWait(1500); // the old page has come in by now
        QCOMPARE(finished.size(), 1);
        QCOMPARE(slugs(vm->titles()), hotWeek);
        QCOMPARE(vm->currentPage(), 1);

        // A slow page 1 of one ordering, then a quick one of another: the slow
        // one, coming in last, does not replace the newer list.
        finished.clear();
        freshCache();
        const int slowFirst = server.addFault({.pathPattern = "/videos$", .delayMs = 1200});
        vm->selectFilter(0);
        QTRY_COMPARE(listRequests().size(), 1);
        server.removeFault(slowFirst);
        vm->selectFilter(5);
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 5000);
        QTest::qWait(1500);
        QCOMPARE(finished.size(), 1);
        QCOMPARE(vm->selectedFilter(), 5);
        QCOMPARE(slugs(vm->titles()), topViews);
        QVERIFY(!vm->loading());
    }

    void loadMoreForThePlayer()
    {
        auto vm = loadedModel();
        // While the grid loads a further page: nothing, at once.
        const int slow = server.addFault({.pathPattern = "/videos$", .delayMs = 800});
        vm->loadMore();
        QVERIFY(vm->loadingMore());
        QVERIFY(QCoro::waitFor(vm->moreTitles()).isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(!vm->loadingMore(), 5000);
        server.removeFault(slow);
        QVERIFY(!vm->hasMore());
        // Nothing left: nothing asked for.
        const int asked = listRequests().size();
        QVERIFY(QCoro::waitFor(vm->moreTitles()).isEmpty());
        QCOMPARE(listRequests().size(), asked);

        // The player's own request: the next page, appended to the list too.
        auto fresh = loadedModel();
        const QList<VideoItem> more = QCoro::waitFor(fresh->moreTitles());
        QCOMPARE(more.size(), 10);
        QCOMPARE(fresh->titles()->count(), 40);
        QCOMPARE(slugs(fresh->titles()).mid(30), slugs(more));
        QCOMPARE(fresh->currentPage(), 2);
        QVERIFY(!fresh->hasMore());
        QVERIFY(!fresh->loadingMore());

        // On failure: nothing, and the grid may try again.
        auto failing = loadedModel();
        freshCache();
        server.addFault({.pathPattern = "/videos$", .status = 500, .failNext = 1});
        QVERIFY(QCoro::waitFor(failing->moreTitles()).isEmpty());
        QVERIFY(!failing->loadingMore());
        QVERIFY(failing->hasMore());
        QCOMPARE(failing->titles()->count(), 30);

        // A new ordering while the player's page is in flight: that page is
        // dropped for the new list and the player gets nothing.
        auto changing = loadedModel();
        const QStringList hotDay = firstPageOf(1);
        freshCache();
        const int slowMore = server.addFault({.pathPattern = "/videos$", .delayMs = 800});
        auto task = changing->moreTitles();
        QTest::qWait(200);
        server.removeFault(slowMore);
        changing->selectFilter(1);
        QVERIFY(QCoro::waitFor(std::move(task)).isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(!changing->loading(), 5000);
        QTest::qWait(300);
        QCOMPARE(slugs(changing->titles()), hotDay);
    }

    void columnsFromTheWindowWidth()
    {
        QCOMPARE(ShortDramaModel::columns(1000), 5);
        QCOMPARE(ShortDramaModel::columns(400), 3);
        QCOMPARE(ShortDramaModel::columns(2500), 12);
    }

    void browserInTheWindow()
    {
        w.pushScreen("short_drama", "shortDramaScreen");
        QVERIFY(model());
        QTRY_VERIFY_WITH_TIMEOUT(item("shortGrid") && item("shortGrid")->isVisible(), 5000);
        QCOMPARE(item("shortGrid")->property("columns").toInt(), 7); // (1300 - 24) / 168
        w.shot("short-drama-wide");
        w.view->resize(500, 800);
        QTRY_COMPARE(item("shortGrid")->property("columns").toInt(), 3);
        w.shot("short-drama-narrow");
        w.view->resize(1300, 800);

        // A chip: the new ordering from the top.
        QQuickItem *grid = item("shortGrid");
        grid->setProperty("contentY", 600);
        QSignalSpy reloaded(model(), &ShortDramaModel::reloaded);
        w.click(item("filterChip2"));
        QTRY_COMPARE_WITH_TIMEOUT(reloaded.size(), 1, 5000);
        QCOMPARE(model()->selectedFilter(), 2);
        QTRY_COMPARE(grid->property("contentY").toReal() - grid->property("originY").toReal(),
                     -grid->property("topMargin").toReal());

        // Wheel to the end: the next page comes in.
        QTRY_VERIFY(item("shortCard0"));
        for (int i = 0; i < 40 && model()->hasMore(); ++i) {
            QWheelEvent wheel(QPointF(650, 500), w.view->mapToGlobal(QPointF(650, 500)), QPoint(), QPoint(0, -360),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(w.view.get(), &wheel);
            QTest::qWait(30);
        }
        QTRY_COMPARE_WITH_TIMEOUT(model()->titles()->count(), 40, 5000);
        QVERIFY(!model()->hasMore());
        grid->setProperty("contentY", grid->property("originY").toReal() - grid->property("topMargin").toReal());

        // A card opens the short player on that title with this list.
        QTRY_VERIFY(item("shortCard1"));
        const int titles = model()->titles()->count();
        const int depth = Navigator::instance().depth();
        w.click(item("shortCard1"));
        QTRY_COMPARE(Navigator::instance().depth(), depth + 1);
        QTest::qWait(450);
        const auto request = currentPage()->property("request").value<ShortFeedRequest>();
        QCOMPARE(request.initialIndex, 1);
        QCOMPARE(request.videos.size(), titles);
    }

    void emptyViewErrorViewAndRetry()
    {
        server.setRawResponse(kVideosPath, 200, "application/json",
                              R"({"success":true,"data":{"items":[],"page":1,"total_pages":1}})");
        Navigator::instance().pushScreen("short_drama");
        QTRY_COMPARE(currentPage()->objectName(), QStringLiteral("shortDramaScreen"));
        w.waitIdle();
        QTRY_VERIFY_WITH_TIMEOUT(item("shortEmpty")->isVisible(), 5000);
        QVERIFY(findVisibleText(currentPage(), "Chưa có Short Drama"));
        w.shot("short-drama-empty");
        w.view->resize(500, 800);
        QTest::qWait(100);
        w.shot("short-drama-empty-narrow");
        w.view->resize(1300, 800);

        server.clearRawResponses();
        AppWindow::clearApiCache();
        w.click(item("retryButton"));
        QTRY_VERIFY_WITH_TIMEOUT(item("shortGrid")->isVisible(), 5000);
        QCOMPARE(model()->titles()->count(), 30);

        // Another ordering whose page 1 fails: its chip stays chosen over the
        // error view (a failure, not "none yet"), whose retry loads that ordering.
        AppWindow::clearApiCache();
        server.addFault({.pathPattern = "/videos$", .status = 500, .failNext = 1});
        QSignalSpy finished(model(), &ShortDramaModel::loadFinished);
        w.click(item("filterChip4"));
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 5000);
        QTRY_VERIFY(item("shortEmpty")->isVisible());
        QVERIFY(!item("shortGrid")->isVisible());
        QVERIFY(item("filterChip4")->property("selected").toBool());
        QVERIFY(findVisibleText(currentPage(), "Không tải được Short Drama"));
        QVERIFY(!findVisibleText(currentPage(), "Chưa có Short Drama"));
        w.shot("short-drama-ordering-failed");
        w.click(item("retryButton"));
        QTRY_VERIFY_WITH_TIMEOUT(item("shortGrid")->isVisible(), 5000);
        QCOMPARE(model()->selectedFilter(), 4);
        QCOMPARE(model()->titles()->count(), 30);
    }
};

QTEST_MAIN(TestShortDrama)
#include "test_short_drama.moc"
