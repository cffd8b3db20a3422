// The sample server's catalogue answers: paging, filters, sorts, errors, changing
// counters, the JSON types the client's readers insist on, the request log and the manifest.

#include "sample/http_fetch.h"
#include "sample_server.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <functional>

namespace {

using ItemCheck = std::function<bool(const QJsonObject &)>;

// Compares whole slugs. A key missing from the item arrives here as an empty array and gives
// false.
bool hasSlug(const QJsonArray &taxa, const QString &slug)
{
    for (const QJsonValue &t : taxa)
        if (t.toObject().value("slug").toString() == slug)
            return true;
    return false;
}

// Lower-case, without Vietnamese marks: what the "q" filter compares.
QString folded(const QString &text)
{
    // Form D splits a letter from its marks, so removing the marks (category Mn) leaves the base
    // letter: "Tiểu Thư" becomes "Tieu Thu", then lower-case.
    QString out = text.normalized(QString::NormalizationForm_D);
    out.remove(QRegularExpression(QStringLiteral("\\p{Mn}")));
    // The crossed d has no decomposition in Unicode, so the step above leaves it alone and it is
    // replaced by hand.
    out.replace(QChar(0x0111), QLatin1Char('d')).replace(QChar(0x0110), QLatin1Char('d'));
    return out.toLower();
}

// The reading rules of the client: every key, when present, holds its JSON type.
QString typeProblem(const QJsonObject &object, const QList<QPair<QString, QJsonValue::Type>> &keys)
{
    // Stops at the first wrong key and names it; an empty string means that no problem was found.
    for (const auto &[key, type] : keys) {
        const QJsonValue value = object.value(key);
        // Absent and null both pass, which lets optional fields such as a score be left out.
        if (value.isUndefined() || value.isNull())
            continue;
        // No conversion is allowed: a year sent as the string "2025" is a problem even though it
        // reads as a number.
        if (value.type() != type)
            return key + " has JSON type " + QString::number(value.type());
    }
    return {};
}

// Used for list items and for the detail's video object alike. JSON has one number type, so whole
// numbers such as id and year are listed as Double too.
const QList<QPair<QString, QJsonValue::Type>> kItemTypes = {
    {"id", QJsonValue::Double},           {"title", QJsonValue::String},        {"original_name", QJsonValue::String},
    {"slug", QJsonValue::String},         {"description", QJsonValue::String},  {"thumb", QJsonValue::String},
    {"poster", QJsonValue::String},       {"year", QJsonValue::Double},         {"views", QJsonValue::Double},
    {"current_episode", QJsonValue::Double}, {"episode_count", QJsonValue::Double}, {"avg_duration", QJsonValue::Double},
    {"release_status", QJsonValue::String}, {"featured_slider_bg", QJsonValue::String}, {"kind", QJsonValue::Object},
    {"categories", QJsonValue::Array},    {"formats", QJsonValue::Array},       {"countries", QJsonValue::Array},
    {"tmdb_vote_average", QJsonValue::Double}, {"imdb_vote_average", QJsonValue::Double},
    {"likes", QJsonValue::Double},        {"dislikes", QJsonValue::Double},     {"in_cinema", QJsonValue::Bool},
    {"is_featured", QJsonValue::Bool},    {"featured_slider_character", QJsonValue::String},
    {"notification", QJsonValue::String}, {"actors", QJsonValue::Array},        {"directors", QJsonValue::Array},
    {"schedule", QJsonValue::Array},
};

} // namespace

// One server runs for the whole class, and its view and like counters move while the tests run.
// Tests therefore compare a count with one read just before, not with a fixed number.
class TestSampleCatalogue : public QObject
{
    Q_OBJECT

    sample::SampleServer _server;
    HttpFetch _http;
    // Holds the path without the origin. getJson() puts the origin in front, while tests that call
    // _http directly must add it themselves.
    QString _api;

    // Fetches a path and returns its JSON object, which is empty when the body is not one. A wrong
    // status marks the test as failed but does not stop the caller.
    const QJsonObject getJson(const QString &path, int expectedStatus = 200)
    {
        const Fetched f = _http.get(_server.origin().c_str() + path);
        // The comparison below would show just two numbers, so the path and the start of the body
        // are logged as well.
        if (f.status != expectedStatus)
            qWarning() << path << "answered" << f.status << f.body.left(300);
        // QCOMPARE returns without a value on failure, which does not compile in a function that
        // returns an object. Inside this lambda it leaves the lambda alone, and getJson() carries
        // on.
        [&] { QCOMPARE(f.status, expectedStatus); }();
        return f.json();
    }

private slots:
    void initTestCase()
    {
        // When a check fails in initTestCase, Qt Test skips the rest of the class, so no test runs
        // against a server that did not start.
        QVERIFY(_server.start());
        _api = "/api/sites/phim";
    }

    void init()
    {
        // Qt Test calls init() before each data row as well as before each plain test.
        // requestLogAndCollector() counts log entries exactly and needs the log empty at its
        // start.
        _server.clearFaults();
        _server.clearRequests();
    }

    // Walking every page yields every title exactly once, and the paging fields agree.
    void pagingCoversTheCatalogueOnce()
    {
        const QJsonObject first = getJson(_api + "/videos?page=1&limit=30&compact=1&include_total=1").value("data").toObject();
        const int total = first.value("total").toInt();
        const int pages = first.value("total_pages").toInt();
        QVERIFY(total >= 150);
        // Adding 29 before dividing rounds up: 150 titles give 179 / 30 = 5 pages, and 151 give
        // 180 / 30 = 6.
        QCOMPARE(pages, (total + 29) / 30);
        QSet<QString> slugs;
        for (int page = 1; page <= pages; ++page) {
            const QJsonObject data =
                getJson(_api + QString("/videos?page=%1&limit=30&compact=1&include_total=0").arg(page)).value("data").toObject();
            QCOMPARE(data.value("page").toInt(), page);
            QCOMPARE(data.value("limit").toInt(), 30);
            QCOMPARE(data.value("has_more").toBool(), page < pages);
            // With include_total=0 the total is left out altogether, not sent as zero, so has_more
            // is what tells a reader to go on.
            QVERIFY(!data.contains("total"));
            const QJsonArray items = data.value("items").toArray();
            // The last page holds the rest: 155 titles make 6 pages, and the sixth has 155 - 150 =
            // 5. A total that divides evenly leaves a full 30.
            QCOMPARE(items.size(), page < pages ? 30 : total - 30 * (pages - 1));
            for (const QJsonValue &item : items)
                slugs.insert(item.toObject().value("slug").toString());
        }
        // The page sizes already add up to the total, so this many different slugs means that no
        // title was repeated and none was missed.
        QCOMPARE(slugs.size(), total);
        // A page past the end is an empty answer with status 200, not an error; getJson() expects
        // 200 unless told otherwise.
        const QJsonObject beyond = getJson(_api + QString("/videos?page=%1&limit=30").arg(pages + 1)).value("data").toObject();
        QVERIFY(beyond.value("items").toArray().isEmpty());
        QCOMPARE(beyond.value("has_more").toBool(), false);
    }

    // Each row pairs a query with the least total expected, a check that every returned item must
    // pass, and the key to be ordered by, left empty when order is not tested.
    void filtersAndSorts_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("atLeast");
        QTest::addColumn<ItemCheck>("each");
        QTest::addColumn<QString>("orderKey"); // items are ordered by this number, highest first

        auto taxon = [](const char *key, const char *slug) {
            // The lambda is wrapped in ItemCheck because a row's values must have exactly the
            // column's type; a bare lambda has a type of its own and would be rejected. The
            // captured pointers refer to string literals, which outlive the rows.
            return ItemCheck([=](const QJsonObject &i) { return hasSlug(i.value(key).toArray(), slug); });
        };
        QTest::newRow("category short-drama") << "category=short-drama" << 30 << taxon("categories", "short-drama") << "";
        QTest::newRow("country") << "country=han-quoc" << 5 << taxon("countries", "han-quoc") << "";
        QTest::newRow("format") << "format=thuyet-minh" << 5 << taxon("formats", "thuyet-minh") << "";
        QTest::newRow("kind") << "kind=phim-le"
                              << 30 << ItemCheck([](const QJsonObject &i) { return i["kind"].toObject()["slug"] == "phim-le"; }) << "";
        QTest::newRow("year") << "year=2025" << 2 << ItemCheck([](const QJsonObject &i) { return i["year"].toInt() == 2025; }) << "";
        QTest::newRow("release_status") << "release_status=releasing" << 7
                                        << ItemCheck([](const QJsonObject &i) { return i["release_status"] == "releasing"; }) << "";
        QTest::newRow("in_cinema") << "in_cinema=1" << 1 << ItemCheck([](const QJsonObject &i) { return i["in_cinema"].toBool(); }) << "";
        // Besides the flag, a featured item must carry its slider background.
        QTest::newRow("is_featured") << "is_featured=1" << 8
                                     << ItemCheck([](const QJsonObject &i) { return i["is_featured"].toBool() && i.contains("featured_slider_bg"); })
                                     << "";
        // Two filters narrow the list together: an item has to satisfy both.
        QTest::newRow("two filters") << "category=short-drama&country=viet-nam" << 1
                                     << ItemCheck([](const QJsonObject &i) {
                                            return hasSlug(i["categories"].toArray(), "short-drama") && hasSlug(i["countries"].toArray(), "viet-nam");
                                        })
                                     << "";
        // The words may stand in either title, so both are joined and folded before the
        // comparison.
        const ItemCheck daiTieuThu = [](const QJsonObject &i) {
            return folded(i["title"].toString() + " " + i["original_name"].toString()).contains("dai tieu thu");
        };
        // The escapes are UTF-8 for "ĐẠI Tiểu THƯ", so this row needs marks and capitals to be
        // ignored at once.
        QTest::newRow("q with marks and capitals") << "q=%C4%90%E1%BA%A0I%20Ti%E1%BB%83u%20TH%C6%AF" << 3 << daiTieuThu << "";
        // The plus signs must be decoded as spaces in the query.
        QTest::newRow("q without marks") << "q=dai+tieu+thu" << 3 << daiTieuThu << "";
        QTest::newRow("q original name") << "q=heiress" << 1
                                         << ItemCheck([](const QJsonObject &i) { return i["original_name"].toString().contains("Heiress"); }) << "";
        // The sort rows accept every item, leaving the order as the thing under test.
        const ItemCheck any = [](const QJsonObject &) { return true; };
        QTest::newRow("sort view") << "sort=view" << 30 << any << "views";
        QTest::newRow("sort top-views") << "sort=top-views" << 30 << any << "views";
        QTest::newRow("sort year") << "sort=year" << 30 << any << "year";
        QTest::newRow("sort likes") << "sort=likes" << 30 << any << "likes";
        QTest::newRow("sort top-rating") << "sort=top-rating" << 30 << any << "tmdb_vote_average";
    }

    void filtersAndSorts()
    {
        QFETCH(QString, query);
        QFETCH(int, atLeast);
        QFETCH(ItemCheck, each);
        QFETCH(QString, orderKey);
        const QJsonObject data = getJson(_api + "/videos?page=1&limit=30&compact=1&include_total=1&" + query).value("data").toObject();
        const QJsonArray items = data.value("items").toArray();
        // The total covers all pages, while the loop below sees at most the 30 items of the first.
        // This check also stops an empty answer from passing simply because the loop has nothing
        // to reject.
        QVERIFY2(data.value("total").toInt() >= atLeast, qPrintable(QString::number(data.value("total").toInt())));
        // Starts above any real count or score, so the first item passes.
        double previous = 1e18;
        for (const QJsonValue &value : items) {
            const QJsonObject item = value.toObject();
            QVERIFY2(each(item), qPrintable(item.value("slug").toString()));
            if (!orderKey.isEmpty()) {
                // An item without the number reads as -1 and so has to come after those that have
                // one. Equal values may follow each other.
                const double current = item.value(orderKey).toDouble(-1);
                QVERIFY2(current <= previous, qPrintable(item.value("slug").toString()));
                previous = current;
            }
        }
    }

    // Hot orderings differ by period and follow the same ranking as the top-views answer.
    void hotPeriodMatchesTopViews()
    {
        // One top-views answer carries the day, week and month rankings together, so all three
        // periods are compared against the same snapshot.
        const QJsonObject top = getJson(_api + "/videos/top-views?limit=20").value("data").toObject();
        for (const char *period : {"day", "week", "month"}) {
            const QJsonArray ranked = top.value(period).toObject().value("items").toArray();
            QCOMPARE(ranked.size(), 20);
            const QJsonArray hot = getJson(_api + "/videos?limit=5&sort=hot&hot_period=" + period).value("data").toObject().value("items").toArray();
            // Slugs are compared position by position, so the hot list must be the start of the
            // ranking in the same order.
            for (int i = 0; i < hot.size(); ++i)
                QCOMPARE(hot[i].toObject().value("slug"), ranked[i].toObject().value("slug"));
        }
        // Guards against one ranking being served for every period, which the loop above would not
        // notice.
        QVERIFY(top["day"].toObject()["items"].toArray() != top["month"].toObject()["items"].toArray());
    }

    void errorsAreJson_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        // A well-formed name that does not exist gives 404, while a value that cannot be valid,
        // such as page=abc or weekday=8, gives 400.
        QTest::newRow("unknown category") << "GET" << "/api/sites/phim/videos?category=khong-co" << QByteArray() << 404;
        QTest::newRow("unknown title") << "GET" << "/api/sites/phim/videos/khong-co-phim-nay" << QByteArray() << 404;
        QTest::newRow("unknown person") << "GET" << "/api/sites/phim/persons/khong-co-ai" << QByteArray() << 404;
        QTest::newRow("bad sort") << "GET" << "/api/sites/phim/videos?sort=random" << QByteArray() << 400;
        QTest::newRow("bad page") << "GET" << "/api/sites/phim/videos?page=abc" << QByteArray() << 400;
        QTest::newRow("bad weekday") << "GET" << "/api/sites/phim/schedules?weekday=8" << QByteArray() << 400;
        QTest::newRow("rate unknown action") << "POST" << "/api/v1/videos/1001/rate" << QByteArray("action=love") << 400;
        QTest::newRow("rate unknown id") << "POST" << "/api/v1/videos/99999/rate" << QByteArray("action=like") << 404;
        // An id that is not a number is treated as an unknown title: 404 here, not 400.
        QTest::newRow("view unknown id") << "POST" << "/api/v1/videos/abc/view" << QByteArray() << 404;
    }

    void errorsAreJson()
    {
        QFETCH(QString, method);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        const QString url = _server.origin().c_str() + path;
        // post() sends the body as a form by default, which is how action=love arrives as a field.
        // The GET rows leave their empty body unused.
        const Fetched f = method == "GET" ? _http.get(url) : _http.post(url, body);
        QCOMPARE(f.status, status);
        const QJsonObject json = f.json();
        // Compares with a real JSON false: a missing key is undefined and fails, which toBool()
        // would hide.
        QCOMPARE(json.value("success"), QJsonValue(false));
        QVERIFY(!json.value("error").toString().isEmpty());
    }

    void viewsAndRatingsChange()
    {
        const QString origin = _server.origin().c_str();
        const QJsonObject before = getJson(_api + "/videos/" + QString::fromStdString(firstSlug())).value("video").toObject();
        const int id = before.value("id").toInt();
        const QJsonObject viewed = _http.post(origin + QString("/api/v1/videos/%1/view").arg(id)).json();
        QCOMPARE(viewed.value("success"), QJsonValue(true));
        // Exactly one more than before. The 64-bit toInteger() keeps large view counts from being
        // cut.
        QCOMPARE(viewed.value("views").toInteger(), before.value("views").toInteger() + 1);
        const QJsonObject liked = _http.post(origin + QString("/api/v1/videos/%1/rate").arg(id), "action=like").json();
        QCOMPARE(liked.value("likes").toInteger(), before.value("likes").toInteger() + 1);
        // A like must leave the other counter alone.
        QCOMPARE(liked.value("dislikes").toInteger(), before.value("dislikes").toInteger());
        const QJsonObject disliked = _http.post(origin + QString("/api/v1/videos/%1/rate").arg(id), "action=dislike").json();
        QCOMPARE(disliked.value("dislikes").toInteger(), before.value("dislikes").toInteger() + 1);
        // The slug is looked up a second time, so this relies on the same title still being first
        // in the latest order.
        const QJsonObject after = getJson(_api + "/videos/" + QString::fromStdString(firstSlug())).value("video").toObject();
        // Reads the count back through the site's own path, which shows that both paths share one
        // counter. It is still just one higher, so reading a detail does not count as a view.
        QCOMPARE(after.value("views").toInteger(), before.value("views").toInteger() + 1);
    }

    // Every title's detail holds the JSON types the client reads, and the catalogue has the
    // variety the app needs (short dramas, several servers, embed-only and link-less episodes).
    void detailsHaveTheClientsTypes()
    {
        // Two pages of 100 reach at most 200 titles; a larger catalogue needs more pages here.
        QJsonArray items;
        for (int page = 1; page <= 2; ++page)
            for (const QJsonValue &item : getJson(_api + QString("/videos?limit=100&page=%1").arg(page))["data"]["items"].toArray())
                items.append(item);
        QVERIFY(items.size() >= 150);
        // These count kinds of data over the whole walk and are checked after the loop, since no
        // single title has to show them all.
        int embedOnly = 0, noLink = 0, shortDramas = 0, withScore = 0, withoutScore = 0;
        QSet<QString> persons;
        for (const QJsonValue &listed : items) {
            const QString slug = listed.toObject().value("slug").toString();
            // The shorter list item is held to the same table as the detail, because keys it
            // leaves out are skipped.
            QCOMPARE(typeProblem(listed.toObject(), kItemTypes), QString());
            const QJsonObject body = getJson(_api + "/videos/" + slug);
            QCOMPARE(body.value("success"), QJsonValue(true));
            const QJsonObject video = body.value("video").toObject();
            QVERIFY2(typeProblem(video, kItemTypes).isEmpty(), qPrintable(slug + ": " + typeProblem(video, kItemTypes)));
            (video.value("tmdb_vote_average").isDouble() ? withScore : withoutScore)++;
            for (const char *key : {"actors", "directors"})
                for (const QJsonValue &ref : video.value(key).toArray()) {
                    const QJsonObject person = ref.toObject();
                    QCOMPARE(typeProblem(person, {{"id", QJsonValue::Double}, {"name", QJsonValue::String},
                                                  {"slug", QJsonValue::String}, {"avatar", QJsonValue::String},
                                                  {"role", QJsonValue::String}}), QString());
                    // A set counts a person once, however many titles name them and whether as
                    // actor or director.
                    persons.insert(person.value("slug").toString());
                }
            const QJsonArray servers = body.value("server_episodes").toArray();
            // Titles that are upcoming or have only a trailer may come without servers; the others
            // need two or three, so that switching between servers can be tried.
            if (video.value("release_status") != "upcoming" && video.value("release_status") != "trailer")
                QVERIFY2(servers.size() >= 2 && servers.size() <= 3, qPrintable(slug));
            if (hasSlug(video.value("categories").toArray(), "short-drama")) {
                ++shortDramas;
                const int count = video.value("episode_count").toInt();
                QVERIFY2(count >= 20 && count <= 80, qPrintable(slug));
            }
            for (const QJsonValue &server : servers) {
                QVERIFY(server["server_name"].isString() && server["server_id"].isString());
                for (const QJsonValue &value : server["server_data"].toArray()) {
                    const QJsonObject ep = value.toObject();
                    // Every key must be present as a string: a link that does not exist is an
                    // empty string, not a missing key or null.
                    for (const char *key : {"name", "slug", "link_m3u8", "link_embed", "thumb"})
                        QVERIFY2(ep.value(key).isString(), qPrintable(slug + " " + key));
                    const bool m3u8 = !ep["link_m3u8"].toString().isEmpty(), embed = !ep["link_embed"].toString().isEmpty();
                    // A bool adds 1 when true, so these lines count episodes with an embed link
                    // alone and episodes with neither link.
                    embedOnly += !m3u8 && embed;
                    noLink += !m3u8 && !embed;
                    // Stream links must start with this run's origin, so that playback stays on
                    // the running sample server.
                    if (m3u8)
                        QVERIFY(ep["link_m3u8"].toString().startsWith(_server.origin().c_str()));
                }
            }
        }
        QVERIFY(shortDramas >= 30);
        QVERIFY(embedOnly > 0);
        QVERIFY(noLink > 0);
        QVERIFY(withScore > 0 && withoutScore > 0);
        QVERIFY(persons.size() >= 40);
    }

    void personPages()
    {
        const QJsonObject first = getJson(_api + "/persons/nguyen-minh-thu?page=1&limit=30");
        const QJsonObject person = first.value("person").toObject();
        QCOMPARE(person.value("name").toString(), QString("Nguyễn Minh Thư"));
        QVERIFY(person.value("birth_year").isDouble() && person.value("bio").isString() && person.value("nationality").isString());
        const int total = person.value("video_count").toInt();
        const int pages = first.value("total_pages").toInt();
        // The person needs more than 30 titles; otherwise there would be no second page to test.
        QVERIFY(pages >= 2);
        QCOMPARE(pages, (total + 29) / 30);
        QCOMPARE(first.value("videos").toArray().size(), 30);
        const QJsonObject last = getJson(_api + QString("/persons/nguyen-minh-thu?page=%1&limit=30").arg(pages));
        QCOMPARE(last.value("page").toInt(), pages);
        // With 45 titles there are two pages, and the last holds 45 - 30 = 15.
        QCOMPARE(last.value("videos").toArray().size(), total - 30 * (pages - 1));
    }

    void schedulesCoverTheWeek()
    {
        // Weekdays run from 1 to 7; errorsAreJson() shows that 8 is refused.
        for (int day = 1; day <= 7; ++day) {
            const QJsonObject data = getJson(_api + QString("/schedules?weekday=%1").arg(day)).value("data").toObject();
            QCOMPARE(data.value("weekday").toInt(), day);
            const QJsonArray items = data.value("items").toArray();
            QVERIFY2(!items.isEmpty(), qPrintable(QString::number(day)));
            // The whole day comes in one answer, so the total equals the number of items.
            QCOMPARE(data.value("total_records").toInt(), items.size());
            for (const QJsonValue &item : items) {
                QCOMPARE(item["schedule"]["weekday"].toInt(), day);
                QVERIFY(item["schedule"]["release_time"].isString() && item["video"]["slug"].isString());
            }
        }
    }

    void homeRowsInEveryForm()
    {
        const QJsonObject body = getJson(_api + "/home-taxonomy-rows");
        QCOMPARE(body.value("default_lang").toString(), QString("vi"));
        // One flag for each form a row can take. They are set with |=, so a later row cannot clear
        // them, and a single row may set more than one.
        bool plain = false, byLangNoDefault = false, taxonomyOnly = false, longWithoutLimit = false;
        for (const QJsonValue &value : body.value("data").toArray()) {
            const QJsonObject row = value.toObject();
            const QJsonObject byLang = row.value("videos_by_lang").toObject();
            plain |= row.value("videos").toArray().size() > 0;
            // A row offering languages but not the default one, vi, so a reader cannot simply look
            // up the default.
            byLangNoDefault |= !byLang.isEmpty() && !byLang.contains("") && !byLang.contains("vi");
            // A row that names a taxonomy but brings no videos of its own.
            taxonomyOnly |= !row.contains("videos") && !row.contains("videos_by_lang") &&
                            !row.value("taxonomy_type").toString().isEmpty() &&
                            !row.value("taxonomy").toObject().value("slug").toString().isEmpty();
            longWithoutLimit |= !row.contains("limit") && row.value("videos").toArray().size() > 12;
        }
        QVERIFY(plain && byLangNoDefault && taxonomyOnly && longWithoutLimit);
        const QJsonObject years = getJson(_api + "/years").value("data").toObject();
        QVERIFY(years.value("years").toArray().size() >= 25);
        const QJsonObject all = getJson(_api + "/taxonomies").value("data").toObject();
        // Without a type the answer holds all five groups; with one, as below, it holds that group
        // alone.
        QCOMPARE(all.keys().size(), 5);
        QVERIFY(all.value("category").toArray().size() >= 12 && all.value("country").toArray().size() >= 6);
        const QJsonObject one = getJson(_api + "/taxonomies?type=format").value("data").toObject();
        QCOMPARE(one.keys(), QStringList{"format"});
    }

    // The log keeps the query as sent (order and escapes) next to its decoded parameters;
    // analytics hits are collected and answered with 204.
    void requestLogAndCollector()
    {
        const QString origin = _server.origin().c_str();
        _http.get(origin + _api + "/videos?page=1&limit=24&compact=1&include_total=0&sort=latest&q=%C4%91%E1%BA%A1i");
        QCOMPARE(_http.post(origin + "/g/collect?v=2&tid=G-TEST&en=page_view&cid=1.2").status, 204);
        const auto log = _server.requests();
        // The log must hold these two requests and nothing else, in the order they were sent.
        QCOMPARE(int(log.size()), 2);
        QCOMPARE(log[0].method, std::string("GET"));
        QCOMPARE(log[0].path, _api.toStdString() + "/videos");
        QCOMPARE(log[0].query, std::string("page=1&limit=24&compact=1&include_total=0&sort=latest&q=%C4%91%E1%BA%A1i"));
        // The six are page, limit, compact, include_total, sort and q, kept in the order sent, so
        // index 4 is sort.
        QCOMPARE(int(log[0].params.size()), 6);
        QCOMPARE(log[0].params[4], (std::pair<std::string, std::string>("sort", "latest")));
        // The decoded value stands beside the raw query above, which still has its escapes.
        QCOMPARE(log[0].param("q"), std::string("đại"));
        QVERIFY(!log[0].header("host").empty());
        const auto hits = _server.collectedHits();
        // No other test in this class posts to /g/collect, so a single hit is expected.
        QCOMPARE(int(hits.size()), 1);
        QCOMPARE(hits[0].param("en"), std::string("page_view"));
        QCOMPARE(hits[0].param("tid"), std::string("G-TEST"));
    }

    void manifestChangesAtRunTime()
    {
        const QString url = _server.origin().c_str() + _api + "/desktop-manifest?platform=windows";
        const QJsonObject manifest = _http.get(url).json();
        QCOMPARE(manifest.value("version_code").toInt(), 1);
        const QString installer = manifest.value("download_url").toString();
        QVERIFY(manifest["announcement"]["enabled"].toBool());
        QVERIFY(manifest["ads"]["poster_ads"].toArray().size() > 0 && manifest["ads"]["video_ads"].toArray().size() > 0 &&
                manifest["ads"]["short_video_ads"].toArray().size() > 0);
        // This looks for a backslash followed by the letter n, two characters that are still there
        // after JSON decoding, not for a line break.
        QVERIFY(manifest.value("message").toString().contains("\\n"));
        const Fetched setup = _http.get(installer);
        QCOMPARE(setup.status, 200);
        // The hash is taken over the bytes really downloaded and written in lower-case hex, so the
        // manifest has to use lower case too.
        QCOMPARE(manifest.value("sha256").toString(),
                 QString(QCryptographicHash::hash(setup.body, QCryptographicHash::Sha256).toHex()));
        // Both installer names serve the same bytes, so one hash holds for either.
        QCOMPARE(_http.get(QString(installer).replace(".sh", ".exe")).body, setup.body);
        QCOMPARE(_http.get(manifest["ads"]["poster_ads"][0]["image_url"].toString()).contentType, QByteArray("image/jpeg"));

        // A patch is merged into the manifest, nested objects included: ads.enabled changes while
        // preroll_chance beside it keeps its 50.
        QVERIFY(_server.patchManifest("{\"version_code\":7,\"ads\":{\"enabled\":false}}"));
        const QJsonObject patched = _http.get(url).json();
        QCOMPARE(patched.value("version_code").toInt(), 7);
        QCOMPARE(patched["ads"]["enabled"].toBool(), false);
        QCOMPARE(patched["ads"]["preroll_chance"].toInt(), 50); // untouched members stay
        // A patch must be a JSON object; an array is refused with false.
        QVERIFY(!_server.patchManifest("[1]"));

        _server.setManifestJson("{\"version\": 12}");
        // A manifest set as text is served byte for byte, including the space after the colon, and
        // is not merged with the earlier one.
        QCOMPARE(_http.get(url).body, QByteArray("{\"version\": 12}"));
        // Drops both the patch and the replacement. The server is shared, so a changed manifest
        // would otherwise reach whatever runs later.
        _server.resetManifest();
        QCOMPARE(_http.get(url).json().value("version_code").toInt(), 1);
    }

    void rawResponsesReplaceAnswers()
    {
        const QString path = _api + "/years";
        // The body lacks its last closing brace and gives years as a string. It has to go out
        // untouched, which lets a reader be tried on broken answers.
        _server.setRawResponse(path.toStdString(), 200, "application/json", "{\"data\":{\"years\":\"2024\"}");
        Fetched f = _http.get(_server.origin().c_str() + path);
        QCOMPARE(f.status, 200);
        QCOMPARE(f.body, QByteArray("{\"data\":{\"years\":\"2024\"}"));
        // init() does not call this, so the test puts the real answer back itself; the next check
        // proves that it is back.
        _server.clearRawResponses();
        QVERIFY(_http.get(_server.origin().c_str() + path).json()["data"]["years"].isArray());
    }

private:
    std::string firstSlug()
    {
        // Takes whichever title is newest, so no slug is written into the tests. An empty list
        // would give an empty slug.
        const QJsonObject data = getJson(_api + "/videos?limit=1&sort=latest").value("data").toObject();
        return data.value("items").toArray().at(0).toObject().value("slug").toString().toStdString();
    }
};

// Runs with a QCoreApplication and no display. HttpFetch needs that application object for its
// network calls and the event loop it waits on.
QTEST_GUILESS_MAIN(TestSampleCatalogue)
#include "test_sample_catalogue.moc"
