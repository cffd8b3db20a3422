// The search screen in a real window on the sample catalogue: the field has
// the focus, typing searches after the pause, Enter at once, the clear button,
// the body's states, and a result that opens its detail. Saves screenshots
// when TAVELO_SCREENSHOT_DIR is set.
#include "app_window.h"
#include "qml_support.h"

#include "navigation/navigator.h"
#include "sample_server.h"
#include "search_model.h"
#include "theme/app_theme.h"
#include "visible_text.h"

#include <QTest>

// Works the search screen with real keys and clicks in a single window that stays open for all
// cases, and checks visible items, texts and the number of searches the server received. A case
// starts with openSearch, which pushes the screen and waits for the field's focus; cleanup goes
// back to the first page and restores the window size. Faults, request log and response cache are
// emptied beforehand, so the counts belong to the running case.
class TestSearchScreen : public QObject
{
    Q_OBJECT

    sample::SampleServer server;
    // Declared after the server, so it is destroyed first and the server outlives the window that
    // talks to it.
    AppWindow w;

    QQuickItem *currentPage() const { return w.currentPage(); }
    QQuickItem *item(const char *name) const { return w.pageItem(QString::fromLatin1(name)); }
    SearchModel *model() const { return w.pageModel<SearchModel>(); }

    int searchesSent() const
    {
        int count = 0;
        // The whole condition is added as 0 or 1, so requests to the same path without q leave the
        // count alone.
        for (const auto &request : server.requests())
            count += request.path == "/api/sites/phim/videos" && request.hasParam("q");
        return count;
    }

    void openSearch()
    {
        w.pushScreen("search", "searchScreen");
        // Keys go to the focused item, so typing before this point could miss the field.
        QTRY_VERIFY(item("searchField")->hasActiveFocus());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(server.start());
        // The server must be running by now, since its origin is handed over here, before the
        // window opens and loads from it.
        w.prepare(QString::fromStdString(server.origin()));
        QVERIFY(w.open(1300, 800));
    }

    void cleanupTestCase() { w.close(); }

    void init()
    {
        server.clearFaults();
        server.clearRequests();
        // Three cases search for "mua". A cached answer would leave the count at 0 and would keep
        // the failing case from reaching its fault.
        AppWindow::clearApiCache();
    }

    void cleanup()
    {
        w.popToFirst();
        // Most cases end at a width of 500, and one that fails may stop there too; cleanup runs
        // either way.
        w.view->resize(1300, 800);
    }

    void typingSearchesAfterThePause()
    {
        openSearch();
        // A failed check inside openSearch returns from that helper, not from the case, so the
        // case has to stop itself.
        if (QTest::currentTestFailed())
            return;
        QVERIFY(findVisibleText(currentPage(), "Nhập từ khóa để tìm phim"));
        QVERIFY(!item("clearButton")->isVisible());
        w.shot("search-empty");
        w.view->resize(500, 800);
        // Lets the layout follow the new width before the picture is taken.
        QTest::qWait(100);
        w.shot("search-empty-narrow");
        w.view->resize(1300, 800);

        // Typed without marks, which the sample catalogue accepts when matching.
        w.type("mua");
        QCOMPARE(item("searchField")->property("text").toString(), QStringLiteral("mua"));
        QVERIFY(item("clearButton")->isVisible());
        // This has to run before the 500 ms pause ends, so nothing slow may be put between the
        // typing and this check.
        QCOMPARE(searchesSent(), 0); // still waiting for the pause
        w.shot("search-typing", 0); // before the pause ends
        QTRY_VERIFY_WITH_TIMEOUT(item("searchResults")->isVisible(), 5000);
        // Three letters lead to one search, because each key restarts the wait.
        QCOMPARE(searchesSent(), 1);
        QVERIFY(item("resultCard0"));
        w.shot("search-results");
        w.view->resize(500, 800);
        QTest::qWait(100);
        w.shot("search-results-narrow");

        // The clear button empties the field and brings the hint back.
        w.click(item("clearButton"));
        QCOMPARE(item("searchField")->property("text").toString(), QString());
        QTRY_VERIFY(findVisibleText(currentPage(), "Nhập từ khóa để tìm phim"));
        QVERIFY(!item("searchResults")->isVisible());
        // The click on the button must leave the focus in the field, so that a new query can be
        // typed at once.
        QVERIFY(item("searchField")->hasActiveFocus());
    }

    void enterAndNoResults()
    {
        openSearch();
        if (QTest::currentTestFailed())
            return;
        w.type("zzqqxx");
        w.key(Qt::Key_Return);
        QTRY_VERIFY(findVisibleText(currentPage(), "Không tìm thấy kết quả"));
        // Longer than the 500 ms pause that was running when Enter was pressed.
        QTest::qWait(700); // the pending search was replaced, not sent again
        QCOMPARE(searchesSent(), 1);
        w.shot("search-no-results");
        w.view->resize(500, 800);
        QTest::qWait(100);
        w.shot("search-no-results-narrow");
    }

    void failureShowsTheErrorAndRetries()
    {
        openSearch();
        if (QTest::currentTestFailed())
            return;
        // Fails one request: the search from Enter gets the 500, and the one from the retry button
        // is answered normally.
        server.addFault({.pathPattern = "/videos$", .status = 500, .failNext = 1});
        w.type("mua");
        w.key(Qt::Key_Return);
        QTRY_VERIFY(findVisibleText(currentPage(), "Không thể tìm kiếm lúc này"));
        w.shot("search-error");
        w.view->resize(500, 800);
        QTest::qWait(100);
        w.shot("search-error-narrow");
        w.click(item("retryButton"));
        QTRY_VERIFY(item("searchResults")->isVisible());
    }

    void resultOpensTheDetail()
    {
        openSearch();
        if (QTest::currentTestFailed())
            return;
        w.type("mua");
        w.key(Qt::Key_Return);
        QTRY_VERIFY(item("searchResults")->isVisible());
        // The list can be visible before its first card exists, so the card is waited for
        // separately.
        QTRY_VERIFY(item("resultCard0"));
        w.click(item("resultCard0"));
        QTRY_COMPARE(currentPage()->objectName(), QStringLiteral("videoDetailScreen"));
        w.waitIdle();
        // The detail takes over the tag made by the search model, which starts with this prefix.
        QVERIFY(currentPage()->property("heroTag").toString().startsWith("search_"));
        // Back returns to the results as they were.
        w.key(Qt::Key_Escape);
        QTRY_COMPARE(currentPage()->objectName(), QStringLiteral("searchScreen"));
        w.waitIdle();
        QVERIFY(item("searchResults")->isVisible());
    }
};

QTEST_MAIN(TestSearchScreen)
#include "test_search_screen.moc"
