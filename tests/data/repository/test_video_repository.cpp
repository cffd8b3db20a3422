/*
 * Runs VideoRepository against a sample catalogue server and checks both the results and the
 * requests that reached it. The server starts once; before each test run its faults, canned
 * answers and request log are cleared and a new repository is made. A test that needs a special
 * answer sets a raw response or a fault for a path before awaiting the call, while the others rely
 * on the catalogue's own data. Query checks read the request log by position, so earlier traffic
 * to the same path has to be cleared or counted in.
 */
#include "data/api/sample_catalogue.h"

#include "data/api/api_error.h"
#include "data/api/task_wait.h"
#include "data/dto/record_reading.h"
#include "data/repository/video_repository.h"

#include <QCoroTask>
#include <QTest>

namespace {

// Full path of the list endpoint, used to put a canned answer in place of the catalogue's own.
const std::string kVideos = std::string(SampleCatalogue::kBasePath) + "/videos";

// Keeps the order, so comparing two results also compares their sorting.
QStringList slugsOf(const QList<VideoItem> &items)
{
    QStringList slugs;
    for (const VideoItem &item : items)
        slugs << item.slug;
    return slugs;
}

// A list answer with `count` items and the given "data" members.
std::string listBody(int count, const std::string &members)
{
    // Ids count up from 1, and commas go only between parts that exist: listBody(2, "") gives
    // {"success":true,"data":{"items":[{"id":1},{"id":2}]}}.
    std::string items;
    for (int i = 0; i < count; ++i)
        items += (i ? ",{\"id\":" : "{\"id\":") + std::to_string(i + 1) + "}";
    return "{\"success\":true,\"data\":{\"items\":[" + items + "]" + (members.empty() ? "" : "," + members) + "}}";
}

} // namespace

class TestVideoRepository : public QObject
{
    Q_OBJECT

    SampleCatalogue _catalogue;
    // Replaced in init(), so no repository outlives the test run it was made for.
    std::unique_ptr<VideoRepository> _repository;

    VideoRepository &repository() { return *_repository; }

private slots:
    void initTestCase()
    {
        // A failure here makes Qt Test skip the test functions, since none of them can run without
        // the server.
        QVERIFY(_catalogue.start());
    }

    void init()
    {
        // Several tests end with a fault or a canned answer still set, so these must go before the
        // next one starts.
        _catalogue.server.clearFaults();
        _catalogue.server.clearRawResponses();
        _repository = std::make_unique<VideoRepository>(_catalogue.resetClient());
        // Comes last, so that the log a test reads starts empty whatever the setup above did.
        _catalogue.server.clearRequests();
    }

    // Read together, the rows give an order of rules. A has_more of true settles it; otherwise,
    // when more than one page is reported, the page number is held against total_pages; otherwise
    // a page filled up to its limit means there is more.
    void paging_data()
    {
        QTest::addColumn<int>("items");
        QTest::addColumn<QString>("data");
        QTest::addColumn<int>("requestedPage");
        QTest::addColumn<bool>("hasMore");
        QTest::newRow("full page, nothing else known") << 30 << R"("limit": 30)" << 1 << true;
        QTest::newRow("short page, nothing else known") << 29 << R"("limit": 30)" << 1 << false;
        QTest::newRow("limit absent counts as 30") << 30 << "" << 1 << true;
        // Thirty items would count as a full page, but page 3 of 3 overrides that.
        QTest::newRow("last page") << 30 << R"("page": 3, "total_pages": 3)" << 1 << false;
        QTest::newRow("middle page") << 0 << R"("page": 2, "total_pages": 3)" << 1 << true;
        // The answer names no page, so the requested page 3 is held against the 3 pages.
        QTest::newRow("requested page stands in for page") << 30 << R"("total_pages": 3)" << 3 << false;
        // A count of one page or fewer does not settle it, so the size decides: 5 items for a
        // limit of 5 is a full page.
        QTest::newRow("zero pages count as one") << 5 << R"("total_pages": 0, "limit": 5)" << 1 << true;
        // No items and a page past the end both speak against more, yet has_more alone decides.
        QTest::newRow("has_more wins") << 0 << R"("page": 9, "total_pages": 2, "has_more": true)" << 1 << true;
        // A has_more of false is passed over, and page 1 of 2 then gives true.
        QTest::newRow("has_more false is not decisive") << 0 << R"("page": 1, "total_pages": 2, "has_more": false)" << 1 << true;
        QTest::newRow("has_more as text is not true") << 0 << R"("page": 2, "total_pages": 2, "has_more": "true")" << 1 << false;
        QTest::newRow("limit zero counts as one") << 1 << R"("limit": 0)" << 1 << true;
    }

    void paging()
    {
        QFETCH(int, items);
        QFETCH(QString, data);
        QFETCH(int, requestedPage);
        QFETCH(bool, hasMore);
        // The data column is spliced in next to "items", so every row controls exactly which
        // paging members the answer has.
        _catalogue.server.setRawResponse(kVideos, 200, "application/json", listBody(items, data.toStdString()));
        const VideoPage page = await(repository().getVideosFilteredPage(
            std::nullopt, std::nullopt, QStringLiteral("x"), QStringLiteral("category"), requestedPage));
        QCOMPARE(page.items.size(), items);
        QCOMPARE(page.hasMore, hasMore);
    }

    void pagingOnTheCatalogue()
    {
        const VideoPage first = await(repository().getVideosFilteredPage(
            std::nullopt, std::nullopt, QString(), QStringLiteral("all"), 1));
        QCOMPARE(first.items.size(), 30);
        QVERIFY(first.hasMore);
        // Compared as a whole string, so parameter order counts too. The type "all" adds no
        // filter, only the default sort.
        QCOMPARE(paramsOf(_catalogue.requestsTo("/videos").at(0)),
                 QStringLiteral("page=1&limit=30&compact=1&include_total=1&sort=latest"));
    }

    // In these rows QString() stands for an argument that is not given, while blank text is given
    // but has to be ignored.
    void filteredPageQuery_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("sort");
        QTest::addColumn<QString>("hotPeriod");
        QTest::addColumn<QString>("extraCategory");
        QTest::addColumn<QString>("extraCountry");
        QTest::addColumn<QString>("query");
        // The blank extra category must not push out the short-drama one chosen by type and value.
        QTest::newRow("short dramas by week") << "category" << "short-drama" << "hot" << "week" << "  " << QString()
                                              << "page=2&limit=30&compact=1&include_total=1&category=short-drama&sort=hot&hot_period=week";
        // The blank sort is dropped, the extra category is trimmed and added, and the extra
        // country replaces han-quoc from the selection.
        QTest::newRow("extras add and replace") << "country" << "han-quoc" << " " << QString() << " hanh-dong " << "nhat-ban"
                                                << "page=2&limit=30&compact=1&include_total=1&category=hanh-dong&country=nhat-ban";
        // A sort selection without a value falls back to latest; the unknown type below sets
        // neither a filter nor a sort.
        QTest::newRow("sort type without value") << "sort" << "" << QString() << QString() << QString() << QString()
                                                 << "page=2&limit=30&compact=1&include_total=1&sort=latest";
        QTest::newRow("unknown type") << "genre" << "x" << QString() << QString() << QString() << QString()
                                      << "page=2&limit=30&compact=1&include_total=1";
    }

    void filteredPageQuery()
    {
        QFETCH(QString, type);
        QFETCH(QString, value);
        QFETCH(QString, sort);
        QFETCH(QString, hotPeriod);
        QFETCH(QString, extraCategory);
        QFETCH(QString, extraCountry);
        QFETCH(QString, query);
        // Tests isNull() and not isEmpty(): a null string becomes nullopt, while "" and "  " are
        // passed on so that the repository has to deal with them.
        auto given = [](const QString &text) { return text.isNull() ? std::nullopt : std::optional<QString>(text); };
        // An empty list is enough, because only the request is checked.
        _catalogue.server.setRawResponse(kVideos, 200, "application/json", listBody(0, ""));
        await(repository().getVideosFilteredPage(given(hotPeriod), given(sort), value, type, 2,
                                                          {.extraCategory = given(extraCategory),
                                                           .extraCountry = given(extraCountry)}));
        QCOMPARE(paramsOf(_catalogue.requestsTo("/videos").at(0)), query);
    }

    void filterParamsFrom_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("query");
        // from() takes the value as it is, spaces included.
        QTest::newRow("category, untrimmed") << "category" << " a " << "category= a ";
        QTest::newRow("release status") << "release_status" << "completed" << "release_status=completed";
        QTest::newRow("hot period") << "hot_period" << "day" << "hot_period=day";
        QTest::newRow("sort") << "sort" << "view" << "sort=view";
        QTest::newRow("empty sort") << "sort" << "" << "sort=latest";
        // The flag types always send 1, so even the value "no" turns the filter on.
        QTest::newRow("in cinema ignores the value") << "in_cinema" << "no" << "in_cinema=1";
        QTest::newRow("featured") << "is_featured" << "" << "is_featured=1";
        QTest::newRow("all") << "all" << "x" << "sort=latest";
        QTest::newRow("anything else") << "studio" << "x" << "";
    }

    // Which filters a taxonomy selection sets, as the list query they make.
    void filterParamsFrom()
    {
        QFETCH(QString, type);
        QFETCH(QString, value);
        QFETCH(QString, query);
        // The page and limit are just needed to build the query; neither is among the fields
        // collected below.
        const VideoListQuery list = VideoFilterParams::from(type, value).toQuery(1, QStringLiteral("0"));
        QStringList set;
        const std::pair<const char *, std::optional<QString>> fields[] = {
            {"category", list.category}, {"kind", list.kind}, {"country", list.country}, {"format", list.format},
            {"year", list.year}, {"tag", list.tag}, {"server", list.server}, {"sort", list.sort},
            {"release_status", list.releaseStatus}, {"in_cinema", list.inCinema}, {"is_featured", list.isFeatured},
            {"hot_period", list.hotPeriod}};
        // Only fields that are set are listed, in the fixed order of the array. A field set to
        // empty text would still show up as "key=", so it cannot pass for an unset one.
        for (const auto &[key, field] : fields) {
            if (field)
                set << QString::fromLatin1(key) + QLatin1Char('=') + *field;
        }
        QCOMPARE(set.join('&'), query);
    }

    void copyWithKeepsFormatAndTag()
    {
        VideoFilterParams base = VideoFilterParams::from(QStringLiteral("format"), QStringLiteral("vietsub"));
        base.tag = QStringLiteral("hot");
        // Only country and sort are given, so format and tag must be carried over from the base.
        const VideoFilterParams copy = base.copyWith({.country = QStringLiteral("viet-nam"), .sort = QStringLiteral("view")});
        QCOMPARE(copy.format, QStringLiteral("vietsub"));
        QCOMPARE(copy.tag, QStringLiteral("hot"));
        QCOMPARE(copy.country, QStringLiteral("viet-nam"));
        QCOMPARE(copy.sort, QStringLiteral("view"));
        // Without any changes the copy equals its source, which covers the fields not named above.
        QCOMPARE(base.copyWith({}), base);
    }

    // All three row forms of the sample catalogue, the fallback queries in row
    // order, the limits and the dropped empty row.
    void homeRows()
    {
        // Everything below depends on this single call: the rows, their sizes and the order of the
        // fallback requests in the log.
        const QList<HomeRow> rows = await(repository().getHomeRows());
        QStringList titles;
        for (const HomeRow &row : rows)
            titles << row.title;
        // The title of row 7 is compared with itself, because it comes from the taxonomy data; the
        // next check only asks that it is not empty.
        QCOMPARE(titles, (QStringList{"Phim Hàn Quốc mới cập nhật", "Phim bộ đang chiếu", "Hành động gay cấn",
                                      "Hoạt hình cho cả nhà", "Phim hành động", "Phim lẻ xem nhiều", "Short Drama hot",
                                      rows.at(7).title, "Mới cập nhật"}));
        QVERIFY(!rows.at(7).title.isEmpty()); // the taxonomy's own name
        QCOMPARE(rows.at(7).taxonomySlug, QStringLiteral("viet-nam"));

        QCOMPARE(rows.at(0).taxonomyType, QStringLiteral("country"));
        QCOMPARE(rows.at(0).taxonomySlug, QStringLiteral("han-quoc"));
        QCOMPARE(rows.at(4).videos.size(), 10);       // fallback query with the row's limit
        QCOMPARE(rows.at(5).videos.size(), 12);       // 20 titles, no limit
        // Both the limit and the stock would allow more than 30, so this shows a cap of 30 for a
        // row.
        QCOMPARE(rows.at(8).videos.size(), 30);       // limit 50, 35 titles
        QCOMPARE(rows.at(8).taxonomySlug, QStringLiteral("latest"));
        for (const HomeRow &row : rows)
            QVERIFY(!row.videos.isEmpty());

        // The rows answered from "videos_by_lang" match the entries the rules pick.
        const JsonBody raw = await(_catalogue.api->getHomeTaxonomyRowsRaw());
        const auto configured = raw.root().array("data").elements();
        // Picks by index in the configured list, which matches the index in the result for rows 1
        // to 3, the ones used here.
        auto entry = [&](int row, const char *lang) {
            return slugsOf(records::readElements<VideoItem>(configured.at(row).object("videos_by_lang").array(lang), lang));
        };
        // The three rows take their videos from different language keys: the empty one, "vi" and
        // "en".
        QCOMPARE(slugsOf(rows.at(1).videos), entry(1, ""));
        QCOMPARE(slugsOf(rows.at(2).videos), entry(2, "vi"));
        QCOMPARE(slugsOf(rows.at(3).videos), entry(3, "en"));

        QStringList fallbacks;
        for (const auto &record : _catalogue.requestsTo("/videos"))
            fallbacks << paramsOf(record);
        // These belong to rows 4, 6 and 7, in that order. Row 4 brings its own limit of 10, and
        // the other two get 12. No total is asked for, as a row has no further pages.
        QCOMPARE(fallbacks, (QStringList{"page=1&limit=10&compact=1&include_total=0&category=hanh-dong",
                                         "page=1&limit=12&compact=1&include_total=0&category=short-drama",
                                         "page=1&limit=12&compact=1&include_total=0&country=viet-nam"}));
    }

    void homeRowsFailWhenAFallbackFails()
    {
        // The dollar sign limits the fault to the list endpoint, so the rows themselves still load
        // and the first fallback is what fails.
        _catalogue.server.addFault({.pathPattern = "/videos$", .status = 500});
        QVERIFY_THROWS_EXCEPTION(ApiError, await(repository().getHomeRows()));
        // The full run sends three fallbacks; a count of 1 shows that they go one after another
        // and that the failed one is not repeated.
        QCOMPARE(_catalogue.countTo("/videos"), 1); // nothing after the failed row
    }

    void shortcutsAskForTheirLists()
    {
        // Featured titles may be fewer than the 8 asked for, so only the upper bound is checked.
        QCOMPARE(await(repository().getFeaturedVideos()).size() <= 8, true);
        QCOMPARE(await(repository().getLatestVideos()).size(), 24);
        const QList<VideoItem> hot = await(repository().getHotVideos());
        const TopViewsData top = await(repository().getTopViews());
        // The hot list is the week part of the top views, which is why the query list below holds
        // no request for it.
        QCOMPARE(slugsOf(hot), slugsOf(top.week->items));

        QStringList lists;
        for (const auto &record : _catalogue.requestsTo("/videos"))
            lists << paramsOf(record);
        QCOMPARE(lists, (QStringList{"page=1&limit=8&compact=1&include_total=0&is_featured=1",
                                     "page=1&limit=24&compact=1&include_total=0&sort=latest"}));

        // This answer has a day list but no week list, and the hot videos must then be empty
        // rather than fail.
        _catalogue.server.setRawResponse(std::string(SampleCatalogue::kBasePath) + "/videos/top-views", 200,
                                         "application/json", R"({"data": {"day": {"items": [{"id": 1}]}}})");
        // Top views were already fetched above, so the cache is emptied to make sure the canned
        // answer is the one read.
        _catalogue.api->clearCache();
        QVERIFY(await(repository().getHotVideos()).isEmpty());
    }

    void search()
    {
        const VideoPage blank = await(repository().searchVideosPage(QStringLiteral("   ")));
        QVERIFY(blank.items.isEmpty());
        QVERIFY(!blank.hasMore);
        // A blank search must be answered without any request at all.
        QCOMPARE(_catalogue.server.requests().size(), size_t(0));

        // Takes a title from the catalogue, so the search is bound to have a match.
        const VideoItem wanted = await(repository().getLatestVideos()).first();
        // Loading the latest videos also asked the list endpoint; without this, at(0) below would
        // be that request and not the search.
        _catalogue.server.clearRequests();
        const QList<VideoItem> found = await(repository().searchVideos(QStringLiteral("  ") + wanted.title + QStringLiteral(" ")));
        QVERIFY(slugsOf(found).contains(wanted.slug));
        // The spaces put around the title must be gone from the q parameter.
        QCOMPARE(paramsOf(_catalogue.requestsTo("/videos").at(0)),
                 QStringLiteral("page=1&limit=30&compact=1&include_total=1&q=") + wanted.title);
    }

    void personPages()
    {
        // Goes from a video to its details and on to its first actor, so the person page is sure
        // to belong to someone in the catalogue.
        const QString slug = await(repository().getLatestVideos()).first().slug;
        const VideoDetailResponse detail = await(repository().getVideoDetail(slug));
        const PersonRef actor = detail.video->actors.first();
        const PersonDetailPage page = await(repository().getPersonDetailPage(actor.slug, 1));
        QCOMPARE(page.person.name, actor.name);
        QVERIFY(!page.videos.isEmpty() && page.videos.size() <= 30);
        // The video may be on a later page of the actor's list, so its absence is accepted only
        // when there is more than one page.
        QVERIFY(slugsOf(page.videos).contains(slug) || page.totalPages > 1);

        // An answer with neither person nor videos gives an empty name and an empty list, not an
        // error.
        _catalogue.server.setRawResponse(std::string(SampleCatalogue::kBasePath) + "/persons/lan", 200,
                                         "application/json", R"({"total_pages": 0})");
        const PersonDetailPage bare = await(repository().getPersonDetailPage(QStringLiteral("lan"), 1));
        QCOMPARE(bare.person.name, QString(""));
        QVERIFY(bare.videos.isEmpty());
        QCOMPARE(bare.totalPages, 0); // as given, not clamped

        // A missing page is accepted above, but a page of the wrong type is an error that reaches
        // the caller.
        _catalogue.server.setRawResponse(std::string(SampleCatalogue::kBasePath) + "/persons/mai", 200,
                                         "application/json", R"({"page": "1"})");
        QVERIFY_THROWS_EXCEPTION(JsonTypeError, await(repository().getPersonDetailPage(QStringLiteral("mai"), 1)));
    }

    void taxonomies()
    {
        // "server" is a type the catalogue knows; "studio" is not and gives an empty list without
        // an exception.
        QVERIFY(!await(repository().getTaxonomies(QStringLiteral("server"))).isEmpty());
        QVERIFY(await(repository().getTaxonomies(QStringLiteral("studio"))).isEmpty());
        QCOMPARE(_catalogue.countTo("/taxonomies"), 2); // the unknown type is still asked for
    }

    void swallowedFailures()
    {
        // One pattern with two branches makes both the year list and the view counter fail with
        // status 500.
        _catalogue.server.addFault({.pathPattern = "/years$|/view$", .status = 500});
        QVERIFY(await(repository().getYears()).isEmpty());
        await(repository().postView(1));
        // The counts show that both requests were really sent once, so the empty result comes from
        // a swallowed failure and not from a skipped call.
        QCOMPARE(_catalogue.countTo("/years"), 1);
        QCOMPARE(_catalogue.countTo("/api/v1/videos/1/view"), 1);

        _catalogue.server.clearFaults();
        // One year given as text spoils the whole list: 2024 is not kept on its own.
        _catalogue.server.setRawResponse(std::string(SampleCatalogue::kBasePath) + "/years", 200, "application/json",
                                         R"({"data": {"years": [2024, "2023"]}})");
        QVERIFY(await(repository().getYears()).isEmpty());
    }

    void yearsWhileTheServerIsDown()
    {
        // Settings for a closed port make the connection itself fail, a different case from the
        // error status used above.
        SiteApiService offline(SampleCatalogue::closedPortSettings(), _catalogue.clock);
        VideoRepository repository(offline);
        QVERIFY(await(repository.getYears()).isEmpty());
        await(repository.postView(1));
        // Contrast with the two calls above: getSettings() does not swallow the failure but passes
        // it on as ApiError.
        QVERIFY_THROWS_EXCEPTION(ApiError, await(repository.getSettings()));
    }
};

// No GUI is needed, as the tests deal only with requests and data.
QTEST_GUILESS_MAIN(TestVideoRepository)
#include "test_video_repository.moc"
