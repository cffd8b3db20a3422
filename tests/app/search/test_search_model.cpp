// The search screen's model against the sample catalogue, with the debounce
// timer's handler called by the test instead of waiting: what is sent when,
// Enter, clearing, failures and overlapping searches.
#include "config/app_config.h"
#include "data/api/site_api_service.h"
#include "navigation/navigator.h"
#include "sample_server.h"
#include "search_model.h"
#include "widgets/video_card_data.h"

#include <QSignalSpy>
#include <QTest>

// Feeds SearchModel text through textEdited, starts searches with submit, retry or a direct call
// of the debounce handler, and judges them by bodyState, results and the local server's request
// log. A model lives for one case, but the server, the response cache and the navigator are
// shared, so init clears the first two and the case that navigates resets the third. Answers
// arrive through the event loop, so cases wait on a searchFinished spy, or for a fixed time when
// nothing may happen.
class TestSearchModel : public QObject
{
    Q_OBJECT

    sample::SampleServer server;

    // Searches sent to the catalogue, by their query text.
    QStringList sentQueries() const
    {
        QStringList queries;
        // The path alone is not enough: a listing request without q would count as a search. The
        // log's order is kept, so cases can compare the queries as a sequence.
        for (const auto &request : server.requests())
            if (request.path == "/api/sites/phim/videos" && request.hasParam("q"))
                queries << QString::fromStdString(request.param("q"));
        return queries;
    }

    // Sends one edit per character, each with the whole text so far, as a field does: "mưa" gives
    // "m", "mư", "mưa". An empty text makes no call at all, so cases that clear the field call
    // textEdited themselves.
    static void type(SearchModel &model, const QString &text)
    {
        for (int i = 1; i <= text.size(); ++i)
            model.textEdited(text.left(i));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(server.start());
        AppConfig::setOrigin(QString::fromStdString(server.origin()));
    }

    void init()
    {
        // Several cases search for "mưa"; an answer kept from an earlier one could replace the
        // request that the log is expected to show.
        SiteApiService::instance().clearCache();
        // A fault without failNext, like the 400 ms delay below, would otherwise carry over into
        // the next case.
        server.clearFaults();
        server.clearRequests();
    }

    void debounce()
    {
        SearchModel model;
        QCOMPARE(model.bodyState(), SearchModel::BodyState::Hint);
        model.textEdited("đ");
        QVERIFY(!model.debounceTimer().isActive()); // one letter: nothing pending
        type(model, "đại tiểu");
        QVERIFY(model.debounceTimer().isActive());
        // The fixed waits of 650 and 700 ms in other cases are chosen against this interval: they
        // must outlast it to show that no late search fires.
        QCOMPARE(model.debounceTimer().interval(), 500);
        QVERIFY(model.debounceTimer().isSingleShot());
        QVERIFY(sentQueries().isEmpty());

        QSignalSpy finished(&model, &SearchModel::searchFinished);
        // Called by hand to skip the 500 ms. Loading is checked before the event loop runs again,
        // so an answer cannot have replaced it yet.
        model._onDebounceTimeout();
        QCOMPARE(model.bodyState(), SearchModel::BodyState::Loading);
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(sentQueries(), QStringList{"đại tiểu"}); // one search, for the whole text
        QCOMPARE(model.bodyState(), SearchModel::BodyState::Results);
        QVERIFY(model.searched());
        // The sample catalogue matches without marks: "Đại Tiểu Thư".
        const auto first = model.results().first().value<VideoCardData>();
        QVERIFY(first.title.contains(QStringLiteral("Đại Tiểu"), Qt::CaseInsensitive));
    }

    void blanksSendNothing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("blanks") << "     ";
        QTest::newRow("one letter between blanks") << "  a  ";
    }
    // The length that counts is that of the text without its outer blanks: "  a  " has five
    // characters but one letter, so neither the timer nor Enter starts a search and the hint
    // stays.
    void blanksSendNothing()
    {
        QFETCH(QString, text);
        SearchModel model;
        type(model, text);
        QVERIFY(!model.debounceTimer().isActive());
        model.submit();
        // Runs the event loop long enough for a request to show up in the server's log before it
        // is checked for being empty.
        QTest::qWait(100);
        QVERIFY(sentQueries().isEmpty());
        QCOMPARE(model.bodyState(), SearchModel::BodyState::Hint);
    }

    void enterSearchesAtOnceAndOnlyOnce()
    {
        SearchModel model;
        QSignalSpy finished(&model, &SearchModel::searchFinished);
        // The outer blanks are there to be cut: the query that reaches the server is "mưa".
        type(model, "  mưa ");
        QVERIFY(model.debounceTimer().isActive());
        model.submit();
        QVERIFY(!model.debounceTimer().isActive()); // the pending search is replaced
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(sentQueries(), QStringList{"mưa"});
        // Outlasts the 500 ms interval, so a timer still running after submit would show as a
        // second query.
        QTest::qWait(650);
        QCOMPARE(sentQueries().size(), 1);
    }

    void noResults()
    {
        SearchModel model;
        QSignalSpy finished(&model, &SearchModel::searchFinished);
        type(model, "zzqqxx");
        model.submit();
        QTRY_COMPARE(finished.count(), 1);
        // An empty answer has its own state, apart from Hint, which stands for no search at all.
        QCOMPARE(model.bodyState(), SearchModel::BodyState::NoResults);
        QVERIFY(model.results().isEmpty());
    }

    void clearingWithinTheWaitSendsNothing()
    {
        SearchModel model;
        type(model, "phim");
        QVERIFY(model.debounceTimer().isActive());
        model.textEdited(""); // the clear button empties the field
        QVERIFY(!model.debounceTimer().isActive());
        QTest::qWait(650);
        QVERIFY(sentQueries().isEmpty());
        QCOMPARE(model.bodyState(), SearchModel::BodyState::Hint);
    }

    void clearOrShortenDropsTheSearchInFlight_data()
    {
        QTest::addColumn<QString>("after");
        QTest::newRow("cleared") << "";
        QTest::newRow("shortened to one letter") << "y";
    }
    // The first search fills the results, so the later edit has two things to remove: the old
    // results and the search still under way.
    void clearOrShortenDropsTheSearchInFlight()
    {
        QFETCH(QString, after);
        SearchModel model;
        QSignalSpy finished(&model, &SearchModel::searchFinished);
        type(model, "mưa");
        model.submit();
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(model.bodyState(), SearchModel::BodyState::Results);

        // The delay keeps the second search open while the text changes. It has no failNext and
        // stays in force until init clears it.
        server.addFault({.pathPattern = "/videos$", .delayMs = 400});
        model.textEdited("dưới mưa");
        model.submit();
        QCOMPARE(model.bodyState(), SearchModel::BodyState::Loading);
        model.textEdited(after);
        QCOMPARE(model.bodyState(), SearchModel::BodyState::Hint); // results gone, no spinner
        QTest::qWait(700); // the answer comes and is dropped
        QCOMPARE(sentQueries(), (QStringList{"mưa", "dưới mưa"}));
        // Still the count from the first search: a dropped search does not emit searchFinished, so
        // listeners cannot count on one signal per request.
        QCOMPARE(finished.count(), 1);
        QCOMPARE(model.bodyState(), SearchModel::BodyState::Hint);
        QVERIFY(model.results().isEmpty());
        QVERIFY(!model.loading());
    }

    void failureShowsTheErrorInsteadOfOldResults()
    {
        SearchModel model;
        QSignalSpy finished(&model, &SearchModel::searchFinished);
        type(model, "mưa");
        model.submit();
        QTRY_COMPARE(finished.count(), 1);
        QVERIFY(!model.results().isEmpty());

        // The fault is used up by one request, which lets the retry below through.
        server.addFault({.pathPattern = "/videos$", .status = 500, .failNext = 1});
        type(model, "giấc mơ");
        model.submit();
        // A failed search emits searchFinished too, so the signal means the search ended, not that
        // it succeeded.
        QTRY_COMPARE(finished.count(), 2);
        QCOMPARE(model.bodyState(), SearchModel::BodyState::Error);
        QVERIFY(model.results().isEmpty());
        QVERIFY(!model.searched());

        model.retry(); // the next try works
        QTRY_COMPARE(finished.count(), 3);
        // Whether the catalogue has a match does not matter here; both states show that the
        // request was answered.
        QVERIFY(model.bodyState() == SearchModel::BodyState::Results
                || model.bodyState() == SearchModel::BodyState::NoResults);
        QCOMPARE(model.resultsQuery(), QStringLiteral("giấc mơ"));
    }

    void slowOlderQueryDoesNotOverwriteNewer()
    {
        SearchModel model;
        QSignalSpy finished(&model, &SearchModel::searchFinished);
        // The first search's answer trickles in; the second is quick.
        server.addFault({.pathPattern = "/videos$", .throttleBytesPerSecond = 8000, .failNext = 1});
        type(model, "đại");
        model._onDebounceTimeout();
        // Gives the first request time to leave and take the single throttled answer. Otherwise
        // the second search could get the slow one and the order would be reversed.
        QTest::qWait(50);
        type(model, "đại tiểu thư");
        model.submit();
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(model.resultsQuery(), QStringLiteral("đại tiểu thư"));
        const int shown = model.results().size();
        // Wait until the slow answer has been fully sent, then a little more.
        QTest::qWait(3000);
        QCOMPARE(sentQueries(), (QStringList{"đại", "đại tiểu thư"}));
        // The older answer changes neither the results nor the signal count.
        QCOMPARE(finished.count(), 1);
        QCOMPARE(model.resultsQuery(), QStringLiteral("đại tiểu thư"));
        QCOMPARE(model.results().size(), shown);
    }

    void resultOpensTheDetail()
    {
        SearchModel model;
        QSignalSpy finished(&model, &SearchModel::searchFinished);
        type(model, "mưa");
        model.submit();
        QTRY_COMPARE(finished.count(), 1);
        // The navigator needs a root page before openResult can put the detail on top of it.
        PageRoute root;
        root.screenId = "home";
        Navigator::instance().setRoot(root);
        model.openResult(0);
        const auto card = model.results().first().value<VideoCardData>();
        const PageRoute *top = Navigator::instance().top();
        QCOMPARE(top->screenId, QStringLiteral("detail"));
        QCOMPARE(top->transition, PageRoute::Transition::Expand);
        QCOMPARE(top->properties.value("slug").toString(), card.slug);
        // The tag is the prefix plus the slug, so a slug "abc" gives "search_abc".
        QCOMPARE(top->properties.value("heroTag").toString(), "search_" + card.slug);
        QCOMPARE(top->properties.value("posterUrl").toString(), card.posterImageUrl);
        // The navigator is shared by the whole process, so its pages are removed here. The top
        // pointer must not be used after this.
        Navigator::instance().reset();
    }
};

QTEST_MAIN(TestSearchModel)
#include "test_search_model.moc"
