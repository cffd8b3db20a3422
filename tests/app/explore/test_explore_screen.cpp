// The explore tab in the real shell on the sample catalogue: a failed load
// keeps the quick filters and offers "Thử lại"; each quick filter opens the
// list with its own filter (checked in the server's request log) and its chip
// already chosen in the list's panel; taxonomy sections; the years' expansion
// and a year chip. Saves screenshots when TAVELO_SCREENSHOT_DIR is set.
#include "app_window.h"
#include "qml_support.h"

#include "explore_model.h"
#include "navigation/navigator.h"
#include "sample_server.h"
#include "theme/app_theme.h"
#include "video_list_model.h"
#include "visible_text.h"

#include <QTest>

// Drives the explore tab in a real window against a local sample server, checking both what the
// screen shows and which filter reaches the server. The slots run in declaration order and share
// one server and one window: the first opens the tab through a failing load and a retry, and the
// later ones start from the loaded tab it leaves. A chip click pushes the list screen, whose
// properties are compared with the chip, while listFilter() reads the query from the server's
// request log. Each visit to a list ends with a pop back to the tab.
class TestExploreScreen : public QObject
{
    Q_OBJECT

    sample::SampleServer server;
    // Declared after the server, so it is destroyed first and the server outlives the window that
    // talks to it.
    AppWindow w;

    QQuickItem *root() const { return w.view->rootObject(); }
    QQuickItem *currentPage() const { return w.currentPage(); }
    QQuickItem *explore() const { return findItem(root(), "exploreScreen"); }
    QQuickItem *item(const QString &name) const { return findItem(explore(), name); }
    // Dereferences explore() without a check, so call it only once the tab's page exists.
    ExploreModel *model() const { return explore()->findChild<ExploreModel *>(); }

    // The list's first page: its filter parameters, paging keys left out.
    QList<QPair<QString, QString>> listFilter() const
    {
        // The first match in the log wins, so callers clear the log before the click whose list
        // they want to examine.
        for (const auto &request : server.requests()) {
            // Not the home rows (12 titles) nor the short drama tab's own pages.
            if (request.path != "/api/sites/phim/videos" || request.param("limit") != "30"
                || request.param("category") == "short-drama")
                continue;
            QList<QPair<QString, QString>> params;
            // Order is kept and every other parameter stays in. A request with sort=latest, page=1
            // and limit=30 gives just {sort, latest}, and an unexpected extra filter would make
            // the comparison fail.
            for (const auto &[key, value] : request.params)
                if (key != "page" && key != "limit" && key != "include_total" && key != "compact")
                    params.append({QString::fromStdString(key), QString::fromStdString(value)});
            return params;
        }
        // Empty also stands for a list request that has not arrived yet, which is why callers poll
        // this result.
        return {};
    }

private slots:
    void initTestCase()
    {
        QVERIFY(server.start());
        w.prepare(QString::fromStdString(server.origin()));
        // The tab's first load fails: every taxonomy request of it answers 500.
        server.addFault({.pathPattern = "/taxonomies$", .status = 500, .failNext = 4});
        // Opened only after the fault is in place, so the first load cannot slip past it. The
        // fault covers four requests and is then used up, which lets the later retry succeed
        // without clearing it.
        QVERIFY(w.open(1300, 800));
    }

    void cleanupTestCase() { w.close(); }

    void failedLoadOffersARetry()
    {
        QTRY_VERIFY_WITH_TIMEOUT(findItem(root(), "tabItem2"), 10000);
        w.click(findItem(root(), "tabItem2"));
        QTRY_VERIFY(explore() && explore()->isVisible());
        // The failure flag and the sections are read only once loading has ended, so they describe
        // a finished load.
        QTRY_VERIFY_WITH_TIMEOUT(!model()->loading(), 10000);
        QVERIFY(model()->failed());
        QVERIFY(model()->sections().isEmpty());
        QVERIFY(findVisibleText(explore(), "Bộ lọc nhanh"));
        // The quick filters do not come from the taxonomy answers, so they must survive the failed
        // load.
        QVERIFY(item("quick_in_cinema_1")->isVisible());
        QVERIFY(item("exploreRetry")->isVisible());
        w.shot("explore-error", 500);

        w.click(item("exploreRetry"));
        QTRY_VERIFY(!model()->loading());
        QVERIFY(!model()->failed());
        QTRY_VERIFY(!item("exploreRetry")->isVisible());
        // Passing the name as the message makes a failure say which of the four sections is
        // absent.
        for (const char *section : {"section_category", "section_kind", "section_country", "section_server"})
            QTRY_VERIFY2(item(section) && item(section)->isVisible(), section);
        QVERIFY(findVisibleText(explore(), "Thể loại"));
        QVERIFY(findVisibleText(explore(), "Máy chủ"));
        w.shot("explore-wide", 500);
    }

    // Chip names are built as quick_key_value, and panel chips as chip_key_value. The two flags
    // with value 1 drop it in the panel: quick_is_featured_1 matches chip_is_featured.
    void quickFiltersOpenTheirLists_data()
    {
        QTest::addColumn<QString>("chip");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("key");   // the query parameter sent
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("panelChip"); // chosen in the list's panel
        QTest::newRow("Mới nhất") << "quick_sort_latest" << "Mới nhất" << "sort" << "latest" << "chip_sort_latest";
        QTest::newRow("Phim nổi bật") << "quick_is_featured_1" << "Phim nổi bật" << "is_featured" << "1" << "chip_is_featured";
        QTest::newRow("Hot ngày") << "quick_hot_period_day" << "Hot ngày" << "hot_period" << "day" << "chip_hot_period_day";
        QTest::newRow("Hot tuần") << "quick_hot_period_week" << "Hot tuần" << "hot_period" << "week" << "chip_hot_period_week";
        QTest::newRow("Hot tháng") << "quick_hot_period_month" << "Hot tháng" << "hot_period" << "month" << "chip_hot_period_month";
        QTest::newRow("Xem nhiều nhất") << "quick_sort_view" << "Xem nhiều nhất" << "sort" << "view" << "chip_sort_view";
        QTest::newRow("Năm mới nhất") << "quick_sort_year" << "Năm mới nhất" << "sort" << "year" << "chip_sort_year";
        QTest::newRow("Đánh giá cao") << "quick_sort_likes" << "Đánh giá cao" << "sort" << "likes" << "chip_sort_likes";
        QTest::newRow("Đang chiếu") << "quick_release_status_releasing" << "Đang chiếu" << "release_status" << "releasing"
                                    << "chip_release_status_releasing";
        QTest::newRow("Hoàn tất") << "quick_release_status_completed" << "Hoàn tất" << "release_status" << "completed"
                                  << "chip_release_status_completed";
        QTest::newRow("Sắp chiếu") << "quick_release_status_upcoming" << "Sắp chiếu" << "release_status" << "upcoming"
                                   << "chip_release_status_upcoming";
        QTest::newRow("Chiếu rạp") << "quick_in_cinema_1" << "Chiếu rạp" << "in_cinema" << "1" << "chip_in_cinema";
    }
    void quickFiltersOpenTheirLists()
    {
        QFETCH(QString, chip);
        QFETCH(QString, title);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, panelChip);
        QTRY_VERIFY(explore() && explore()->isVisible());
        server.clearRequests();
        // An answer taken from the cache would never reach the server, and listFilter() would find
        // nothing in the log.
        AppWindow::clearApiCache();
        w.click(item(chip));
        QTRY_COMPARE(currentPage()->objectName(), QStringLiteral("videoListScreen"));
        w.waitIdle();
        QCOMPARE(currentPage()->property("title").toString(), title);
        QCOMPARE(currentPage()->property("filterType").toString(), key);
        QCOMPARE(currentPage()->property("filterValue").toString(), value);
        // Waits for the request to be logged first; the next line then compares once and demands
        // exactly one filter pair.
        QTRY_VERIFY(!listFilter().isEmpty());
        QCOMPARE(listFilter(), (QList<QPair<QString, QString>>{{key, value}}));
        // The list's panel shows the chip chosen, and nothing to clear.
        w.click(findItem(currentPage(), "filterButton"));
        QTRY_VERIFY(findItem(currentPage(), panelChip));
        QTRY_VERIFY(findItem(currentPage(), panelChip)->property("highlighted").toBool());
        QVERIFY(!findItem(currentPage(), "clearFilters")->isVisible());
        if (chip == "quick_in_cinema_1")
            w.shot("explore-list-in-cinema", 500);
        // The next data row clicks a chip on the explore tab, so the list must be gone by then.
        Navigator::instance().maybePop();
        w.waitIdle();
    }

    void taxonomyAndYearChips()
    {
        // A category opens its list under its label.
        QVERIFY(item("tax_category_0"));
        // Read before the click, so the list's title is compared with whatever label the catalogue
        // supplied.
        const QString label = item("tax_category_0")->property("label").toString();
        w.click(item("tax_category_0"));
        QTRY_COMPARE(currentPage()->objectName(), QStringLiteral("videoListScreen"));
        w.waitIdle();
        QCOMPARE(currentPage()->property("title").toString(), label);
        QCOMPARE(currentPage()->property("filterType").toString(), QStringLiteral("category"));
        Navigator::instance().maybePop();
        w.waitIdle();

        // 26 years: ten and "Thêm +16 ▼", then all and "Thu gọn ▲".
        QQuickItem *content = item("exploreContent");
        // Scrolls to the end. Content 1500 high in a 700 view gives 800; content 600 high would
        // give -100, which is clamped to 0.
        content->setProperty("contentY", std::max<qreal>(0, content->property("contentHeight").toReal() - content->height()));
        QTest::qWait(100);
        QCOMPARE(model()->visibleYears().size(), 10);
        QCOMPARE(item("yearToggle")->property("label").toString(), QStringLiteral("Thêm +16 ▼"));
        w.click(item("yearToggle"));
        QTRY_COMPARE(model()->visibleYears().size(), 26);
        QCOMPARE(item("yearToggle")->property("label").toString(), QStringLiteral("Thu gọn ▲"));
        // The expanded years make the content taller, so the earlier offset is no longer the end.
        content->setProperty("contentY", std::max<qreal>(0, content->property("contentHeight").toReal() - content->height()));
        w.shot("explore-years-expanded", 500);
        w.view->resize(500, 800);
        QTest::qWait(200);
        content->setProperty("contentY", std::max<qreal>(0, content->property("contentHeight").toReal() - content->height()));
        w.shot("explore-years-expanded-narrow", 500);
        content->setProperty("contentY", 0);
        w.shot("explore-narrow", 500);
        // Restores the wide layout and then scrolls to the end again, so the year chip is clicked
        // in the same layout as the toggle was.
        w.view->resize(1300, 800);
        QTest::qWait(200);
        content->setProperty("contentY", std::max<qreal>(0, content->property("contentHeight").toReal() - content->height()));
        QTest::qWait(100);

        // Without this, listFilter() would return the category list's request from earlier in this
        // test, as it comes first in the log.
        server.clearRequests();
        w.click(item("year_2024"));
        QTRY_COMPARE(currentPage()->objectName(), QStringLiteral("videoListScreen"));
        w.waitIdle();
        QCOMPARE(currentPage()->property("title").toString(), QStringLiteral("Năm 2024"));
        QCOMPARE(currentPage()->property("filterType").toString(), QStringLiteral("year"));
        QCOMPARE(currentPage()->property("filterValue").toString(), QStringLiteral("2024"));
        // Polls the whole comparison, so a request that is still on its way counts as not yet
        // equal rather than as a failure.
        QTRY_COMPARE(listFilter(), (QList<QPair<QString, QString>>{{"year", "2024"}}));
        Navigator::instance().maybePop();
        w.waitIdle();
    }
};

// Supplies main() with an application object that can show windows. The moc include after it is
// needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestExploreScreen)
#include "test_explore_screen.moc"
