// The video list in a real window on the sample catalogue: the grid's columns,
// paging by the wheel to the end of the catalogue, a wide window filled at
// once, the card-list layout, the filter panel's chips and "Xóa lọc", the
// empty list, and a card that opens its detail. Saves screenshots when
// TAVELO_SCREENSHOT_DIR is set.
#include "app_window.h"
#include "qml_support.h"

#include "navigation/navigator.h"
#include "navigation/routes.h"
#include "sample_server.h"
#include "theme/app_theme.h"
#include "video_list_model.h"
#include "visible_text.h"

#include <QSet>
#include <QTest>

class TestVideoListScreen : public QObject
{
    Q_OBJECT

    sample::SampleServer server;
    AppWindow w;

    QQuickItem *currentPage() const { return w.currentPage(); }
    QQuickItem *item(const QString &name) const { return w.pageItem(name); }
    VideoListModel *model() const { return w.pageModel<VideoListModel>(); }

    void wheelDown(QQuickItem *over, int notches = 5)
    {
        const QPointF centre = over->mapToScene(QPointF(over->width() / 2, over->height() / 2));
        QWheelEvent event(centre, w.view->mapToGlobal(centre.toPoint()), QPoint(), QPoint(0, -120 * notches),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(w.view.get(), &event);
    }


    QList<sample::RequestRecord> listRequests() const
    {
        QList<sample::RequestRecord> list;
        for (const auto &request : server.requests())
            // The list's pages: the home screen underneath asks for rows of 12, and the
            // short drama tab in the shell pages its own titles (30 of category short-drama).
            if (request.path == "/api/sites/phim/videos" && request.param("limit") == "30"
                && request.param("category") != "short-drama")
                list.append(request);
        return list;
    }

    void openList(const QString &title, const QString &type, const QString &value)
    {
        w.pushRoute(videoListRoute({title, type, value}), "videoListScreen");
        QTRY_VERIFY(model() && !model()->loading());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(server.start());
        w.prepare(QString::fromStdString(server.origin()));
        QVERIFY(w.open(1300, 800));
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

    void gridPagesByTheWheelToTheEnd()
    {
        openList("Mới nhất", "sort", "latest");
        QCOMPARE(item("listTitle")->property("text").toString(), QStringLiteral("Mới nhất"));
        QQuickItem *grid = item("videoGrid");
        QVERIFY(grid->isVisible());
        QCOMPARE(grid->property("columns").toInt(), 7); // (1300 − 32) / 168
        QVERIFY(item("gridCard0"));
        w.shot("list-grid-wide", 700);

        // A slow further page shows the spinner after the last row; it fails.
        server.addFault({.pathPattern = "/videos$", .delayMs = 1500, .status = 500, .failNext = 1});
        QTRY_COMPARE(listRequests().size(), 1);
        for (int i = 0; i < 20 && !model()->loadingMore(); ++i) {
            wheelDown(grid);
            QTest::qWait(60);
        }
        QVERIFY(model()->loadingMore());
        for (int i = 0; i < 10; ++i) { // the wheel keeps going: still one request
            wheelDown(grid);
            QTest::qWait(30);
        }
        QTRY_VERIFY(item("moreSpinner") && item("moreSpinner")->isVisible());
        w.shot("list-paging-spinner", 300);
        QCOMPARE(listRequests().size(), 2);
        QTRY_VERIFY(!model()->loadingMore());
        QCOMPARE(model()->videos()->count(), 30);

        // The list is kept; the wheel at the end asks for the same page again, and on to the end.
        for (int i = 0; i < 400 && (model()->hasMore() || model()->loadingMore()); ++i) {
            wheelDown(grid, 10);
            QTest::qWait(40);
        }
        QTRY_VERIFY(!model()->hasMore());
        QCOMPARE(model()->videos()->count(), 178);
        QSet<QString> slugs;
        for (const auto &video : model()->videos()->items())
            slugs.insert(video.slug);
        QCOMPARE(slugs.size(), 178);
        QList<int> pages;
        for (const auto &request : listRequests())
            pages.append(std::stoi(request.param("page")));
        QCOMPARE(pages, (QList<int>{1, 2, 2, 3, 4, 5, 6}));
        QTRY_VERIFY(!item("moreSpinner") || !item("moreSpinner")->isVisible());

        w.view->resize(500, 800);
        QTest::qWait(200);
        QCOMPARE(grid->property("columns").toInt(), 3);
        grid->setProperty("contentY", 0);
        w.shot("list-grid-narrow", 700);
    }

    void wideWindowIsFilledAtOnce()
    {
        w.view->resize(1900, 1060);
        QTest::qWait(100);
        openList("Mới nhất", "sort", "latest");
        // Eleven columns: page 1 is three rows, shorter than the window; page 2 follows without a scroll.
        QCOMPARE(item("videoGrid")->property("columns").toInt(), 11);
        QTRY_VERIFY(model()->videos()->count() >= 60);
        QTRY_VERIFY(!model()->loadingMore());
        QList<int> pages;
        for (const auto &request : listRequests())
            pages.append(std::stoi(request.param("page")));
        QCOMPARE(pages.mid(0, 2), (QList<int>{1, 2}));
        QCOMPARE(QSet<int>(pages.cbegin(), pages.cend()).size(), pages.size()); // no page twice
    }

    void cardListLayout()
    {
        openList("Phim bộ", "kind", "phim-bo");
        QQuickItem *layout = item("layoutButton");
        w.click(layout);
        QTRY_VERIFY(item("cardList")->isVisible());
        QTRY_VERIFY(!item("videoGrid")->isVisible());
        QVERIFY(item("wideCard0"));
        w.shot("list-cards-wide", 700);
        w.view->resize(500, 800);
        QTest::qWait(200);
        w.shot("list-cards-narrow", 700);
        // The wide card opens the detail with the list's tag.
        w.click(item("wideCard0"));
        QTRY_COMPARE(Navigator::instance().top()->screenId, QStringLiteral("detail"));
        w.waitIdle();
        QVERIFY(Navigator::instance().top()->properties.value("heroTag").toString().startsWith("vlist_"));
    }

    void filterPanelChipsAndClearing()
    {
        openList("Hàn Quốc", "country", "han-quoc");
        QVERIFY(!item("filterPanel")->isVisible());
        w.click(item("filterButton"));
        QTRY_VERIFY(item("filterPanel")->isVisible());
        QTRY_VERIFY(findVisibleText(currentPage(), "Thu gọn"));
        QTRY_VERIFY(item("chip_country_han-quoc"));
        QVERIFY(item("chip_country_han-quoc")->property("highlighted").toBool());
        QVERIFY(item("chip_sort_all")->property("highlighted").toBool());
        QVERIFY(!item("clearFilters")->isVisible());
        // The panel takes at most 35 % of the window's height.
        QVERIFY(item("filterPanel")->height() <= 800 * 0.35 + 0.5);

        w.click(item("chip_hot_period_week"));
        QTRY_VERIFY(item("chip_hot_period_week")->property("highlighted").toBool());
        QTRY_VERIFY(!model()->loading());
        QCOMPARE(listRequests().last().param("hot_period"), "week");
        QCOMPARE(listRequests().last().param("country"), "han-quoc");
        w.click(item("chip_is_featured"));
        QTRY_VERIFY(item("chip_is_featured")->property("highlighted").toBool());
        QTRY_VERIFY(item("clearFilters")->isVisible());
        w.shot("list-filter-panel", 700);
        w.view->resize(500, 800);
        QTest::qWait(200);
        w.shot("list-filter-panel-narrow", 700);
        w.view->resize(1300, 800);

        // "Xóa lọc": the base country stays, everything else goes, and so does the button.
        QTRY_VERIFY(!model()->loading());
        QQuickItem *panel = item("filterPanel");
        panel->setProperty("contentY", panel->property("contentHeight").toReal() - panel->height());
        QTest::qWait(100);
        w.click(item("clearFilters"));
        QTRY_VERIFY(!item("clearFilters")->isVisible());
        QVERIFY(!item("chip_hot_period_week")->property("highlighted").toBool());
        QVERIFY(!item("chip_is_featured")->property("highlighted").toBool());
        QVERIFY(item("chip_country_han-quoc")->property("highlighted").toBool());

        // The buttons only flip the panel.
        const int requests = listRequests().size();
        w.click(item("filterButton"));
        QTRY_VERIFY(!item("filterPanel")->isVisible());
        QTRY_VERIFY(findVisibleText(currentPage(), "Bộ lọc"));
        QTest::qWait(200);
        QCOMPARE(listRequests().size(), requests);
    }

    void yearListHasNoYearGroupAndFailureShowsTheEmptyMessage()
    {
        server.addFault({.pathPattern = "/videos$", .status = 500, .failNext = 1});
        openList("Năm 2024", "year", "2024");
        QTRY_VERIFY(findVisibleText(currentPage(), "Không có phim nào"));
        w.click(item("filterButton"));
        QTRY_VERIFY(item("filterPanel")->isVisible());
        QTRY_VERIFY(item("chip_sort_all"));
        QVERIFY(!item("chipRow_year")->isVisible());
        w.click(item("filterButton"));
        w.shot("list-empty", 700);
        w.view->resize(500, 800);
        w.shot("list-empty-narrow", 700);
        // A filter change tries again.
        w.view->resize(1300, 800);
        w.click(item("filterButton"));
        QTRY_VERIFY(item("chip_sort_view"));
        w.click(item("chip_sort_view"));
        QTRY_VERIFY(model()->videos()->count() > 0);
        QTRY_VERIFY(item("videoGrid")->isVisible());
    }

    // Pulling down reloads page 1 from the empty view (after a failed first
    // page: it is how the user tries again), the grid and the card list.
    void pullingDownReloadsInEveryLayout()
    {
        server.addFault({.pathPattern = "/videos$", .status = 500, .failNext = 1});
        openList("Phim lẻ", "kind", "phim-le");
        QTRY_VERIFY(findVisibleText(currentPage(), "Không có phim nào"));
        w.drag(item("emptyFlick"), 0, 220);
        QTRY_VERIFY_WITH_TIMEOUT(item("videoGrid")->isVisible(), 5000);
        QVERIFY(model()->videos()->count() > 0);

        const auto pulled = [&](const char *name) {
            QTRY_VERIFY(!model()->loading());
            const qsizetype before = listRequests().size();
            w.drag(item(name), 0, 220);
            QTRY_VERIFY_WITH_TIMEOUT(listRequests().size() > before, 5000);
            QCOMPARE(listRequests().last().param("page"), std::string("1"));
        };
        AppWindow::clearApiCache();
        pulled("videoGrid");
        w.click(item("layoutButton"));
        QTRY_VERIFY(item("cardList")->isVisible());
        AppWindow::clearApiCache();
        pulled("cardList");
    }
};

QTEST_MAIN(TestVideoListScreen)
#include "test_video_list_screen.moc"
