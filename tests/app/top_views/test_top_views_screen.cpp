// The ranking tab in a real window on the sample catalogue: a failed ranking
// offers "Thử lại", the three periods' tabs, ranks 1 to 3 in amber, the text
// asked for once per screen, and a row that opens its detail. Saves
// screenshots when TAVELO_SCREENSHOT_DIR is set.
#include "qml_support.h"

#include "config/app_config.h"
#include "data/api/site_api_service.h"
#include "sample_server.h"
#include "startup/app_root.h"
#include "startup/navigator.h"
#include "test_temp.h"
#include "theme/app_theme.h"
#include "top_views_model.h"
#include "visible_text.h"
#include "widgets/video_card_data.h"
#include "widgets/find_item.h"

#include <QDir>
#include <QQuickStyle>
#include <QQuickView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class TestTopViewsScreen : public QObject
{
    Q_OBJECT

    sample::SampleServer server;
    QTemporaryDir profile{testTemplate(QStringLiteral("top_views"))};
    std::unique_ptr<QQuickView> _view;
    std::unique_ptr<AppRoot> _root;

    QQuickItem *stack() const { return findItem(_view->rootObject(), "navigator"); }
    QQuickItem *currentPage() const { return stack()->property("currentItem").value<QQuickItem *>(); }
    QQuickItem *item(const QString &name) const { return findItem(currentPage(), name); }
    TopViewsModel *model() const { return currentPage()->findChild<TopViewsModel *>(); }

    void click(QQuickItem *target)
    {
        QVERIFY(target);
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(_view.get(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    }

    void shot(const QString &name, int waitMs = 600)
    {
        const QString dir = qEnvironmentVariable("TAVELO_SCREENSHOT_DIR");
        if (dir.isEmpty())
            return;
        QTest::qWait(waitMs);
        QDir().mkpath(dir);
        QVERIFY(_view->grabWindow().save(dir + "/" + name + ".png"));
    }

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
        QQuickStyle::setStyle(QStringLiteral("Basic"));
        AppTheme::loadFonts();
        QVERIFY(server.start());
        QVERIFY(profile.isValid());
        AppConfig::setOrigin(QString::fromStdString(server.origin()));
        AppConfig::setProfileDir(profile.path());
        _view = std::make_unique<QQuickView>();
        _view->setResizeMode(QQuickView::SizeRootObjectToView);
        _view->resize(1300, 800);
        _root = std::make_unique<AppRoot>(AppRoot::Options{});
        QVERIFY(_root->load(*_view));
        _view->show();
        _view->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(_view.get()));
        // The shell builds its other tabs in the background, the ranking tab
        // among them: let that one load first, so that its request does not
        // meet the faults the cases below set for the page they open.
        QTRY_VERIFY_WITH_TIMEOUT(findItem(_view->rootObject(), "tab1")
                                     && findItem(_view->rootObject(), "tab1")->property("status").toInt() == 1,
                                 15000);
        QTest::qWait(1000);
    }

    void cleanupTestCase()
    {
        _root.reset();
        _view.reset();
    }

    void init()
    {
        server.clearFaults();
        server.clearRequests();
        SiteApiService::instance().clearCache();
    }

    void cleanup()
    {
        Navigator::instance().popToFirst();
        QTest::qWait(450);
        _view->resize(1300, 800);
    }

    void failedRankingRetriesThenShowsEachPeriod()
    {
        server.addFault({.pathPattern = "/videos/top-views$", .status = 500, .failNext = 1});
        Navigator::instance().pushScreen("top_views");
        QTest::qWait(450); // the page's entrance
        QTRY_COMPARE(currentPage()->objectName(), QStringLiteral("topViewsScreen"));
        QVERIFY(model());
        QTRY_VERIFY_WITH_TIMEOUT(model()->failed(), 5000);
        QVERIFY(findVisibleText(currentPage(), "Chưa có dữ liệu"));
        QVERIFY(item("retryButton")->isVisible());
        shot("top-views-failed");

        // "Thử lại" asks again, and the ranking comes in.
        QSignalSpy finished(model(), &TopViewsModel::loadFinished);
        click(item("retryButton"));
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
        shot("top-views-day");

        // Week and month: each its own list; switching asks nothing more.
        const QStringList names{"top-views-week", "top-views-month"};
        for (int tab = 1; tab <= 2; ++tab) {
            click(item(QStringLiteral("periodTab%1").arg(tab)));
            QTRY_VERIFY(item(QStringLiteral("rankingList%1").arg(tab))->isVisible());
            QVERIFY(!item(QStringLiteral("rankingList%1").arg(tab - 1))->isVisible());
            shot(names.at(tab - 1));
        }
        _view->resize(500, 800);
        QTest::qWait(100);
        shot("top-views-month-narrow");
        _view->resize(1300, 800);
        QTest::qWait(300);
        QCOMPARE(rankingRequests(), 2);

        // A row opens its title's detail with the "top_" tag.
        const auto card = model()->month().first().value<VideoCardData>();
        click(item("rank0"));
        QTRY_COMPARE(currentPage()->objectName(), QStringLiteral("videoDetailScreen"));
        QCOMPARE(currentPage()->property("slug").toString(), card.slug);
        QCOMPARE(currentPage()->property("heroTag").toString(), QStringLiteral("top_") + card.slug);
    }
};

QTEST_MAIN(TestTopViewsScreen)
#include "test_top_views_screen.moc"
