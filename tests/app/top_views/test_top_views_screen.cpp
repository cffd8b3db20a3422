// The ranking tab in a real window on the sample catalogue: a failed ranking
// offers "Thử lại", the three periods' tabs, ranks 1 to 3 in amber, the text
// asked for once per screen, and a row that opens its detail. Saves
// screenshots when TAVELO_SCREENSHOT_DIR is set.
#include "app_window.h"
#include "qml_support.h"

#include "navigation/navigator.h"
#include "sample_server.h"
#include "theme/app_theme.h"
#include "top_views_model.h"
#include "visible_text.h"
#include "widgets/video_card_data.h"

#include <QSignalSpy>
#include <QTest>

class TestTopViewsScreen : public QObject
{
    Q_OBJECT

    sample::SampleServer server;
    AppWindow w;

    QQuickItem *currentPage() const { return w.currentPage(); }
    QQuickItem *item(const QString &name) const { return w.pageItem(name); }
    TopViewsModel *model() const { return w.pageModel<TopViewsModel>(); }

    int rankingRequests() const
    {
        int count = 0;
        for (const auto &request : server.requests())
            if (QString::fromStdString(request.path).endsWith("/videos/top-views")) {
                ++count;
                if (request.param("limit") != "20")
                    return -1000;
            }
        return count;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(server.start());
        w.prepare(QString::fromStdString(server.origin()));
        QVERIFY(w.open(1300, 800));
        // The shell builds its other tabs in the background, the ranking tab
        // among them: let that one load first, so that its request does not
        // meet the faults the cases below set for the page they open.
        w.waitForTab(1);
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

    void failedRankingRetriesThenShowsEachPeriod()
    {
        server.addFault({.pathPattern = "/videos/top-views$", .status = 500, .failNext = 1});
        w.pushScreen("top_views", "topViewsScreen");
        QVERIFY(model());
        QTRY_VERIFY_WITH_TIMEOUT(model()->failed(), 5000);
        QVERIFY(findVisibleText(currentPage(), "Chưa có dữ liệu"));
        QVERIFY(item("retryButton")->isVisible());
        w.shot("top-views-failed");

        // "Thử lại" asks again, and the ranking comes in.
        QSignalSpy finished(model(), &TopViewsModel::loadFinished);
        w.click(item("retryButton"));
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 5000);
        QCOMPARE(finished.first().first().toBool(), true);
        QCOMPARE(rankingRequests(), 2);
        QVERIFY(!model()->failed());
        QVERIFY(!model()->day().isEmpty());
        QVERIFY(model()->day().size() <= 20);

        // The day tab: ranks 1 to 3 larger and amber, from 4 on grey.
        QTRY_VERIFY(item("rankingList0")->isVisible());
        QQuickItem *first = item("rank0");
        QVERIFY(first);
        QCOMPARE(first->property("text").toString(), QStringLiteral("1"));
        QCOMPARE(first->property("color").value<QColor>(), QColor("#FFC107"));
        QCOMPARE(first->property("font").value<QFont>().pixelSize(), 20);
        QQuickItem *third = item("rank2");
        QVERIFY(third);
        QCOMPARE(third->property("color").value<QColor>(), QColor("#FFC107"));
        QQuickItem *fourth = item("rank3");
        QVERIFY(fourth);
        QCOMPARE(fourth->property("text").toString(), QStringLiteral("4"));
        QCOMPARE(fourth->property("font").value<QFont>().pixelSize(), 16);
        QCOMPARE(fourth->property("color").value<QColor>(), AppTheme::instance().hint());
        w.shot("top-views-day");

        // Week and month: each its own list; switching asks nothing more.
        const QStringList names{"top-views-week", "top-views-month"};
        for (int tab = 1; tab <= 2; ++tab) {
            w.click(item(QStringLiteral("periodTab%1").arg(tab)));
            QTRY_VERIFY(item(QStringLiteral("rankingList%1").arg(tab))->isVisible());
            QVERIFY(!item(QStringLiteral("rankingList%1").arg(tab - 1))->isVisible());
            w.shot(names.at(tab - 1));
        }
        w.view->resize(500, 800);
        QTest::qWait(100);
        w.shot("top-views-month-narrow");
        w.view->resize(1300, 800);
        QTest::qWait(300);
        QCOMPARE(rankingRequests(), 2);

        // A row opens its title's detail with the "top_" tag.
        const auto card = model()->month().first().value<VideoCardData>();
        w.click(item("rank0"));
        QTRY_COMPARE(currentPage()->objectName(), QStringLiteral("videoDetailScreen"));
        QCOMPARE(currentPage()->property("slug").toString(), card.slug);
        QCOMPARE(currentPage()->property("heroTag").toString(), QStringLiteral("top_") + card.slug);
    }
};

QTEST_MAIN(TestTopViewsScreen)
#include "test_top_views_screen.moc"
