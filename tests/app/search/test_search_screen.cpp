// The search screen in a real window on the sample catalogue: the field has
// the focus, typing searches after the pause, Enter at once, the clear button,
// the body's states, and a result that opens its detail. Saves screenshots
// when TAVELO_SCREENSHOT_DIR is set.
#include "qml_support.h"

#include "config/app_config.h"
#include "data/api/site_api_service.h"
#include "sample_server.h"
#include "search_model.h"
#include "startup/app_root.h"
#include "startup/navigator.h"
#include "test_temp.h"
#include "theme/app_theme.h"
#include "visible_text.h"
#include "widgets/find_item.h"

#include <QDir>
#include <QQuickStyle>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTest>

class TestSearchScreen : public QObject
{
    Q_OBJECT

    sample::SampleServer server;
    QTemporaryDir profile{testTemplate(QStringLiteral("search"))};
    std::unique_ptr<QQuickView> _view;
    std::unique_ptr<AppRoot> _root;

    QQuickItem *stack() const { return findItem(_view->rootObject(), "navigator"); }
    QQuickItem *currentPage() const { return stack()->property("currentItem").value<QQuickItem *>(); }
    QQuickItem *item(const char *name) const { return findItem(currentPage(), QString::fromLatin1(name)); }
    SearchModel *model() const { return currentPage()->findChild<SearchModel *>(); }
    void settle() { QTest::qWait(450); }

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
        QTest::qWait(waitMs); // pictures in
        QDir().mkpath(dir);
        QVERIFY(_view->grabWindow().save(dir + "/" + name + ".png"));
    }

    void typeText(const char *text)
    {
        for (const char *c = text; *c; ++c)
            QTest::keyClick(_view.get(), *c);
    }

    int searchesSent() const
    {
        int count = 0;
        for (const auto &request : server.requests())
            count += request.path == "/api/sites/phim/videos" && request.hasParam("q");
        return count;
    }

    void openSearch()
    {
        Navigator::instance().pushScreen("search");
        settle();
        QTRY_COMPARE(currentPage()->objectName(), QStringLiteral("searchScreen"));
        QTRY_VERIFY(item("searchField")->hasActiveFocus());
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
        settle();
        _view->resize(1300, 800);
    }

    void typingSearchesAfterThePause()
    {
        openSearch();
        if (QTest::currentTestFailed())
            return;
        QVERIFY(findVisibleText(currentPage(), "Nhập từ khóa để tìm phim"));
        QVERIFY(!item("clearButton")->isVisible());
        shot("search-empty");
        _view->resize(500, 800);
        QTest::qWait(100);
        shot("search-empty-narrow");
        _view->resize(1300, 800);

        typeText("mua");
        QCOMPARE(item("searchField")->property("text").toString(), QStringLiteral("mua"));
        QVERIFY(item("clearButton")->isVisible());
        QCOMPARE(searchesSent(), 0); // still waiting for the pause
        shot("search-typing", 0); // before the pause ends
        QTRY_VERIFY_WITH_TIMEOUT(item("searchResults")->isVisible(), 5000);
        QCOMPARE(searchesSent(), 1);
        QVERIFY(item("resultCard0"));
        shot("search-results");
        _view->resize(500, 800);
        QTest::qWait(100);
        shot("search-results-narrow");

        // The clear button empties the field and brings the hint back.
        click(item("clearButton"));
        QCOMPARE(item("searchField")->property("text").toString(), QString());
        QTRY_VERIFY(findVisibleText(currentPage(), "Nhập từ khóa để tìm phim"));
        QVERIFY(!item("searchResults")->isVisible());
        QVERIFY(item("searchField")->hasActiveFocus());
    }

    void enterAndNoResults()
    {
        openSearch();
        if (QTest::currentTestFailed())
            return;
        typeText("zzqqxx");
        QTest::keyClick(_view.get(), Qt::Key_Return);
        QTRY_VERIFY(findVisibleText(currentPage(), "Không tìm thấy kết quả"));
        QTest::qWait(700); // the pending search was replaced, not sent again
        QCOMPARE(searchesSent(), 1);
        shot("search-no-results");
        _view->resize(500, 800);
        QTest::qWait(100);
        shot("search-no-results-narrow");
    }

    void failureShowsTheErrorAndRetries()
    {
        openSearch();
        if (QTest::currentTestFailed())
            return;
        server.addFault({.pathPattern = "/videos$", .status = 500, .failNext = 1});
        typeText("mua");
        QTest::keyClick(_view.get(), Qt::Key_Return);
        QTRY_VERIFY(findVisibleText(currentPage(), "Không thể tìm kiếm lúc này"));
        shot("search-error");
        _view->resize(500, 800);
        QTest::qWait(100);
        shot("search-error-narrow");
        click(item("retryButton"));
        QTRY_VERIFY(item("searchResults")->isVisible());
    }

    void resultOpensTheDetail()
    {
        openSearch();
        if (QTest::currentTestFailed())
            return;
        typeText("mua");
        QTest::keyClick(_view.get(), Qt::Key_Return);
        QTRY_VERIFY(item("searchResults")->isVisible());
        QTRY_VERIFY(item("resultCard0"));
        click(item("resultCard0"));
        settle();
        QCOMPARE(currentPage()->objectName(), QStringLiteral("videoDetailScreen"));
        QVERIFY(currentPage()->property("heroTag").toString().startsWith("search_"));
        // Back returns to the results as they were.
        QTest::keyClick(_view.get(), Qt::Key_Escape);
        settle();
        QCOMPARE(currentPage()->objectName(), QStringLiteral("searchScreen"));
        QVERIFY(item("searchResults")->isVisible());
    }
};

QTEST_MAIN(TestSearchScreen)
#include "test_search_screen.moc"
