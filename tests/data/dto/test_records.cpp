/*
 * Exercises the JSON records of the data layer: which bodies they accept, what defaults they fill
 * in, and which labels, image addresses and home-row contents they derive. Small JSON literals go
 * through a shared parse-and-read helper, and the resulting record or its derived text is compared
 * with the expected value. Most checks are tables, where a slot ending in _data supplies rows and
 * the slot of the same base name runs once per row. The address checks rely on a global origin
 * that is set once before the other slots run.
 */
#include "config/app_config.h"
#include "data/dto/home_taxonomy_row_basic.h"
#include "data/dto/media_url.h"
#include "data/dto/person.h"
#include "data/dto/rate_video_response.h"
#include "data/dto/schedule_data.h"
#include "data/dto/site_settings.h"
#include "data/dto/taxonomy_groups.h"
#include "data/dto/top_views_data.h"
#include "data/dto/video_detail_response.h"
#include "data/dto/video_item.h"
#include "data/dto/view_count_response.h"

#include <QTest>

#include <functional>

namespace {

// Marks "no value" in text columns, which can't hold an empty optional. It must differ from the
// empty string, because several rows expect exactly that as a real result.
const QString kAbsent = QStringLiteral("<absent>");

// Flattens an optional label to plain text, so one QCOMPARE covers both a present label and a
// missing one.
QString orAbsent(const std::optional<QString> &text)
{
    return text ? *text : kAbsent;
}

template <class T>
T read(const QByteArray &json)
{
    // The document is a named local so that it lives through fromJson. It is destroyed on return,
    // so the checks made afterwards depend on the record not pointing back into it.
    const JsonDocument doc = JsonDocument::parse(json);
    return T::fromJson(doc.root());
}

VideoItem item(const QByteArray &json)
{
    return read<VideoItem>(json);
}

// Reads a body with the reader of the named record; used by the type-rule table.
void readAs(const QString &record, const QByteArray &json)
{
    // Maps the record names used in the table to typed readers, since a data row can carry a
    // string but not a template argument. Built once, on the first call. A new record type needs
    // an entry here before rows can name it.
    static const QHash<QString, std::function<void(const QByteArray &)>> readers = {
        {"VideoItem", [](const QByteArray &j) { read<VideoItem>(j); }},
        {"VideoDetailResponse", [](const QByteArray &j) { read<VideoDetailResponse>(j); }},
        {"TaxonomyGroups", [](const QByteArray &j) { read<TaxonomyGroups>(j); }},
        {"Person", [](const QByteArray &j) { read<Person>(j); }},
        {"ScheduleData", [](const QByteArray &j) { read<ScheduleData>(j); }},
        {"TopViewsData", [](const QByteArray &j) { read<TopViewsData>(j); }},
        {"RateVideoResponse", [](const QByteArray &j) { read<RateVideoResponse>(j); }},
        {"ViewCountResponse", [](const QByteArray &j) { read<ViewCountResponse>(j); }},
        {"SiteSettings", [](const QByteArray &j) { read<SiteSettings>(j); }},
        {"HomeTaxonomyRowBasic", [](const QByteArray &j) { read<HomeTaxonomyRowBasic>(j); }},
    };
    // A name missing from the table yields an empty std::function, and calling it throws
    // std::bad_function_call. That is not a JsonTypeError, so a misspelt record can't pass as an
    // expected failure.
    readers.value(record)(json);
}

} // namespace

// Qt Test finds the private slots through the meta-object. It runs initTestCase first and once,
// and pairs a slot X with X_data when both exist.
class TestRecords : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The two trailing slashes are deliberate: the address checks expect exactly one slash
        // between host and path, so the surplus must be dropped. The origin is shared state, and
        // mediaAddresses and imageGetters depend on it.
        AppConfig::setOrigin(QStringLiteral("https://phim.example//"));
    }

    // Which bodies read and which fail the whole read with a type error.
    void typeRules_data()
    {
        // Columns have to be declared before the first row, and their names and types must match
        // the QFETCH calls in typeRules.
        QTest::addColumn<QString>("record");
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("fails");

        // Streams the values in column order. The explicit QByteArray matters, because a bare
        // literal would be stored as a QString and not fit the json column.
        auto row = [](const char *name, const char *record, const char *json, bool fails) {
            QTest::newRow(name) << QString::fromLatin1(record) << QByteArray(json) << fails;
        };
        // Reals are accepted for integer fields, while numeric text in the next row is not. Here
        // only acceptance is checked; videoItemFieldsAndDefaults checks the resulting values.
        row("integer from a real", "VideoItem", "{\"id\": 12.9, \"year\": 2024.0}", false);
        row("integer from text", "VideoItem", "{\"id\": \"12\"}", true);
        row("text from a number", "VideoItem", "{\"title\": 5}", true);
        // Null counts as missing rather than as a wrong type, for numbers, text, objects and lists
        // alike.
        row("nulls take defaults", "VideoItem", "{\"id\": null, \"title\": null, \"kind\": null, \"categories\": null}", false);
        row("flag of another type is false", "RateVideoResponse", "{\"success\": 1}", false);
        row("kind that is not an object", "VideoItem", "{\"kind\": \"phim-le\"}", true);
        row("kind with a wrong member", "VideoItem", "{\"kind\": {\"name\": 1}}", true);
        // Taxonomy lists tolerate a wrong container: text or an object in place of the list raises
        // no error. Actors, directors and server_data further down are strict and fail the whole
        // read.
        row("taxonomy list as text is lenient", "VideoItem", "{\"categories\": \"hanh-dong\", \"formats\": {}}", false);
        row("taxonomy list skips non-objects", "VideoItem", "{\"categories\": [1, \"a\", {\"name\": \"A\"}]}", false);
        // Leniency stops at the element: a non-object is skipped, but once an element is an object
        // its members are type-checked, so a numeric slug fails the read.
        row("taxonomy element with a wrong member", "VideoItem", "{\"categories\": [{\"slug\": 3}]}", true);
        // Rows marked "not kept" cover members that are type-checked although the record does not
        // store them. Dropping such a check because the value looks unused would make these rows
        // fail.
        row("not kept: likes as text", "VideoItem", "{\"likes\": \"5\"}", true);
        row("not kept: a flag of another type is no error", "VideoItem", "{\"in_cinema\": 1, \"is_featured\": \"yes\"}", false);
        row("response success as a number is no error", "VideoDetailResponse", "{\"success\": 1}", false);
        row("not kept: countries as text is lenient", "VideoItem", "{\"countries\": \"vn\"}", false);
        row("not kept: country with a wrong member", "VideoItem", "{\"countries\": [{\"display_name\": []}]}", true);
        row("not kept: imdb score as text", "VideoItem", "{\"imdb_vote_average\": \"7.1\"}", true);
        row("actors as text", "VideoDetailResponse", "{\"video\": {\"actors\": \"Lan\"}}", true);
        row("actor that is not an object", "VideoDetailResponse", "{\"video\": {\"directors\": [\"Lan\"]}}", true);
        row("detail schedule element with a wrong member", "VideoDetailResponse", "{\"video\": {\"schedule\": [{\"weekday\": \"2\"}]}}", true);
        // The bad member sits three levels down, in video data inside a server inside the
        // response. The error has to travel up through the enclosing readers instead of dropping
        // one episode.
        row("episode link as a number", "VideoDetailResponse",
            "{\"server_episodes\": [{\"server_name\": \"A\", \"server_data\": [{\"name\": \"1\", \"link_m3u8\": 5}]}]}", true);
        row("episode thumb as a number", "VideoDetailResponse", "{\"server_episodes\": [{\"server_data\": [{\"thumb\": 5}]}]}", true);
        row("server_data as an object", "VideoDetailResponse", "{\"server_episodes\": [{\"server_data\": {}}]}", true);
        row("video as a list", "VideoDetailResponse", "{\"video\": []}", true);
        row("response error as a number", "VideoDetailResponse", "{\"success\": false, \"error\": 404}", true);
        row("taxonomy groups are lenient", "TaxonomyGroups", "{\"category\": \"x\", \"kind\": null, \"server\": [{\"name\": \"S\"}]}", false);
        row("person birth year as text", "Person", "{\"name\": \"Lan\", \"birth_year\": \"1990\"}", true);
        row("schedule weekdays with text", "ScheduleData", "{\"weekdays\": [1, \"2\"]}", true);
        row("schedule entry full_schedules as text", "ScheduleData", "{\"items\": [{\"full_schedules\": \"x\"}]}", true);
        row("schedule entry with a bad video", "ScheduleData", "{\"items\": [{\"video\": {\"views\": \"9\"}}]}", true);
        row("top views period as a list", "TopViewsData", "{\"week\": []}", true);
        // A null list element is an error here, unlike a null member, which takes its default.
        row("top views item that is not an object", "TopViewsData", "{\"day\": {\"items\": [null]}}", true);
        row("view count views as text", "ViewCountResponse", "{\"success\": true, \"views\": \"10\"}", true);
        row("settings name as a number", "SiteSettings", "{\"name\": 1}", true);
        row("settings nulls", "SiteSettings", "{\"name\": null, \"enabled_langs\": null}", false);
        row("row limit as text", "HomeTaxonomyRowBasic", "{\"limit\": \"12\"}", true);
        row("row videos as an object", "HomeTaxonomyRowBasic", "{\"videos\": {}}", true);
        // The language maps are ignored when they are not objects. Once a map is an object its
        // entries are strict, as the next rows show: each value must be a list of objects, or an
        // object for section_by_lang.
        row("row language map that is not an object is ignored", "HomeTaxonomyRowBasic",
            "{\"videos_by_lang\": [1], \"section_by_lang\": \"vi\"}", false);
        row("row language entry that is not a list", "HomeTaxonomyRowBasic", "{\"videos_by_lang\": {\"vi\": {}}}", true);
        row("row language entry with a non-object", "HomeTaxonomyRowBasic", "{\"videos_by_lang\": {\"vi\": [1]}}", true);
        row("row section entry that is not an object", "HomeTaxonomyRowBasic", "{\"section_by_lang\": {\"vi\": \"Phim\"}}", true);
        row("row style as a number", "HomeTaxonomyRowBasic", "{\"style\": 2}", true);
    }

    void typeRules()
    {
        QFETCH(QString, record);
        QFETCH(QByteArray, json);
        QFETCH(bool, fails);
        // The throwing branch accepts JsonTypeError and its subclasses, not other exceptions. The
        // other branch needs no assertion, since returning without an exception is the result
        // being tested.
        if (fails)
            QVERIFY_THROWS_EXCEPTION(JsonTypeError, readAs(record, json));
        else
            readAs(record, json);
    }

    void videoItemFieldsAndDefaults()
    {
        // Mixes edge values in one body: -3.7 becomes -3, so reals are cut towards zero (rounding
        // down would give -4), 95.9 becomes 95 and 1e3 becomes 1000. The text given for formats
        // leaves an empty list.
        const VideoItem full = item("{\"id\": -3.7, \"title\": \"Mai\", \"original_name\": \"Mai\", \"slug\": \"mai\", \"description\": \"\", \"thumb\": \"t.jpg\", \"poster\": \"p.jpg\", \"year\": 2024, \"views\": 1e3, \"current_episode\": 5, \"episode_count\": 12, \"avg_duration\": 95.9, \"release_status\": \"completed\", \"featured_slider_bg\": \"bg.jpg\", \"kind\": {\"name\": \"Phim lẻ\", \"slug\": \"phim-le\", \"id\": 1, \"type\": \"kind\"}, \"categories\": [{\"name\": \"Tâm lý\", \"slug\": \"tam-ly\"}], \"formats\": \"none\", \"tmdb_vote_average\": 7, \"likes\": 1, \"in_cinema\": true, \"featured_slider_character\": \"c.png\", \"imdb_vote_average\": null}");
        QCOMPARE(full.id, -3);
        QCOMPARE(full.title, QStringLiteral("Mai"));
        QCOMPARE(full.description, QString(""));
        QCOMPARE(full.views, 1000);
        QCOMPARE(full.avgDuration, 95);
        QCOMPARE(full.kind->slug, QStringLiteral("phim-le"));
        QCOMPARE(full.categories.size(), 1);
        QVERIFY(full.formats.isEmpty());
        QCOMPARE(full.tmdbVoteAverage, 7.0);

        const VideoItem empty = item("{}");
        QCOMPARE(empty.id, 0);
        // QString treats a null and an empty string as equal, so this passes for either. The
        // optional fields below are different: there, missing must stay distinguishable from
        // empty.
        QCOMPARE(empty.title, QString(""));
        QVERIFY(!empty.description && !empty.currentEpisode && !empty.episodeCount && !empty.avgDuration);
        QVERIFY(!empty.releaseStatus && !empty.featuredSliderBg && !empty.kind && !empty.tmdbVoteAverage);
        QVERIFY(empty.categories.isEmpty());
    }

    // Taxonomy texts are shared through a small table: many distinct texts,
    // colliding in it, must still read back exactly.
    void sharedTextsStayExact()
    {
        // Builds 3000 entries from 2500 distinct numbers. Entry 2500 repeats the text of entry 0,
        // so the last 500 are repeats that arrive after many other texts have gone through the
        // table.
        QByteArray json = "{\"categories\": [";
        for (int i = 0; i < 3000; ++i)
            json += (i ? "," : "") + QStringLiteral("{\"name\": \"Thể loại %1\", \"slug\": \"the-loai-%1\"}").arg(i % 2500).toUtf8();
        json += "]}";
        // The second round reads the same body again, so the lookups meet whatever the first round
        // left in the table.
        for (int round = 0; round < 2; ++round) {
            const VideoItem read = item(json);
            QCOMPARE(read.categories.size(), 3000);
            for (int i = 0; i < 3000; ++i) {
                QCOMPARE(read.categories[i].name, QStringLiteral("Thể loại %1").arg(i % 2500));
                QCOMPARE(read.categories[i].slug, QStringLiteral("the-loai-%1").arg(i % 2500));
            }
        }
    }

    void detailResponse()
    {
        const auto response = read<VideoDetailResponse>("{\"success\": true, \"video\": {\"id\": 7, \"slug\": \"a\", \"likes\": 3, \"countries\": [{\"name\": \"Việt Nam\", \"slug\": \"viet-nam\"}], \"imdb_vote_average\": 8.25, \"actors\": [{\"name\": \"Lan\", \"slug\": \"lan\", \"avatar\": \"/a.jpg\", \"role\": \"Chính\", \"id\": 4}], \"kind\": {\"name\": \"Bộ\"}, \"schedule\": [{\"release_time\": \"20:00\", \"weekday\": 3}]}, \"server_episodes\": [{\"server_name\": \"Vietsub\", \"server_id\": \"vs\", \"server_data\": [{\"name\": \"Tập 1\", \"slug\": \"tap-1\", \"link_m3u8\": \"/m/1.m3u8\", \"link_embed\": null}]}]}");
        QCOMPARE(response.video->id, 7);
        QCOMPARE(response.video->likes, 3);
        // The body has no description, and the detail record gives empty text. VideoItem leaves
        // the same field without a value, so the two records are not interchangeable here.
        QCOMPARE(response.video->description, QString(""));
        QCOMPARE(response.video->countries.first().name, QStringLiteral("Việt Nam"));
        // 8.25 is exact in binary and therefore a true tie. The expected 8.3 requires rounding
        // half up; rounding half to even would print 8.2.
        QCOMPARE(response.video->imdbScoreLabel(), QStringLiteral("8.3"));
        QCOMPARE(response.video->tmdbScoreLabel(), std::nullopt);
        QCOMPARE(response.video->actors.first().role, QStringLiteral("Chính"));
        // A reference into the response, valid only while that local exists and its lists are
        // unchanged.
        const EpisodeInput &episode = response.serverEpisodes.first().serverData.first();
        QCOMPARE(episode.linkM3u8, QStringLiteral("/m/1.m3u8"));
        // A null link reads as empty text, so callers test for emptiness rather than for a missing
        // value.
        QCOMPARE(episode.linkEmbed, QString(""));

        QVERIFY(!read<VideoDetailResponse>("{}").video);
    }

    void durationLabel_data()
    {
        // The rows fix an order of precedence: a positive duration, then a positive episode count,
        // then the episode badge, then the release status, then nothing. Zero or negative numbers
        // fall through to the next choice.
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("label");
        QTest::newRow("45 minutes") << QByteArray("{\"avg_duration\": 45}") << "45 phút";
        QTest::newRow("59 minutes") << QByteArray("{\"avg_duration\": 59}") << "59 phút";
        // Whole hours drop the minutes part. Below, 125 is 2 × 60 + 5 and gives "2h 5p", and its
        // duration wins over the episode count of 3.
        QTest::newRow("60 minutes") << QByteArray("{\"avg_duration\": 60}") << "1h";
        QTest::newRow("120 minutes") << QByteArray("{\"avg_duration\": 120}") << "2h";
        QTest::newRow("125 minutes") << QByteArray("{\"avg_duration\": 125, \"episode_count\": 3}") << "2h 5p";
        QTest::newRow("episode count") << QByteArray("{\"avg_duration\": 0, \"episode_count\": 24}") << "24 tập";
        QTest::newRow("badge without count") << QByteArray("{\"avg_duration\": 0, \"episode_count\": 0, \"current_episode\": 3}") << "T3";
        // A count that is not positive is left out of the badge, so the result is "T5" and not
        // "T5/-1".
        QTest::newRow("badge with negative count") << QByteArray("{\"episode_count\": -1, \"current_episode\": 5}") << "T5";
        QTest::newRow("no episode yet") << QByteArray("{\"current_episode\": 0, \"release_status\": \"releasing\"}") << "Đang phát hành";
        // Known statuses are matched after trimming and without regard to case. An unknown one is
        // returned as received, blanks included, as the next row shows.
        QTest::newRow("completed in capitals") << QByteArray("{\"release_status\": \"  COMPLETED \"}") << "Hoàn thành";
        QTest::newRow("other status as received") << QByteArray("{\"release_status\": \" Sắp chiếu \"}") << " Sắp chiếu ";
        QTest::newRow("empty status") << QByteArray("{\"release_status\": \"\"}") << kAbsent;
        QTest::newRow("nothing") << QByteArray("{}") << kAbsent;
    }

    void durationLabel()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, label);
        QCOMPARE(orAbsent(item(json).durationLabel()), label);
    }

    void episodeBadge()
    {
        QCOMPARE(orAbsent(item("{\"current_episode\": 5, \"episode_count\": 12}").episodeBadge()), QStringLiteral("T5/12"));
        // Episode 0 means nothing is out yet, so a known total of 12 alone does not produce a
        // badge.
        QCOMPARE(orAbsent(item("{\"current_episode\": 0, \"episode_count\": 12}").episodeBadge()), kAbsent);
        QCOMPARE(orAbsent(item("{\"episode_count\": 12}").episodeBadge()), kAbsent);
    }

    void textLabels()
    {
        // Traced in order: "A" is kept, the empty name is skipped, "X" displays as "A" and is
        // dropped as a duplicate, "B" has an empty display name and falls back to its name, and
        // "C" is third. "D" would be a fourth label and is left out.
        const VideoItem labelled = item("{\"categories\": [{\"name\": \"A\"}, {\"name\": \"\"}, {\"name\": \"X\", \"display_name\": \"A\"}, {\"name\": \"B\", \"display_name\": \"\"}, {\"name\": \"C\"}, {\"name\": \"D\"}], \"kind\": {\"name\": \"Phim bộ\", \"display_name\": \"\"}}");
        QCOMPARE(labelled.categoryLabels(), QStringLiteral("A, B, C"));
        QCOMPARE(labelled.kindLabel(), QStringLiteral("Phim bộ"));
        QCOMPARE(item("{\"kind\": {\"name\": \"Bộ\", \"display_name\": \"Phim bộ\"}}").kindLabel(), QStringLiteral("Phim bộ"));
        QCOMPARE(item("{}").kindLabel(), QString(""));
        QCOMPARE(item("{}").categoryLabels(), QString(""));
    }

    void scoreLabel_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("label");
        // A score of zero or less is treated as no score, so the interface gets no label instead
        // of "0.0".
        QTest::newRow("zero") << QByteArray("{\"tmdb_vote_average\": 0}") << kAbsent;
        QTest::newRow("negative") << QByteArray("{\"tmdb_vote_average\": -2}") << kAbsent;
        QTest::newRow("whole") << QByteArray("{\"tmdb_vote_average\": 6}") << "6.0";
        QTest::newRow("rounded") << QByteArray("{\"tmdb_vote_average\": 7.46}") << "7.5";
        QTest::newRow("absent") << QByteArray("{}") << kAbsent;
    }

    void scoreLabel()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, label);
        QCOMPARE(orAbsent(item(json).tmdbScoreLabel()), label);
    }

    void mediaAddresses_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("address");
        QTest::newRow("leading slash") << "/uploads/p.jpg" << "https://phim.example/uploads/p.jpg";
        QTest::newRow("no leading slash") << "uploads/p.jpg" << "https://phim.example/uploads/p.jpg";
        QTest::newRow("scheme-relative") << "//cdn.example/p.jpg" << "https://cdn.example/p.jpg";
        // Two rules combine: the missing scheme becomes https, and the TMDB original size is
        // replaced by w200. The size rule must therefore also reach addresses that arrive without
        // a scheme.
        QTest::newRow("scheme-relative tmdb") << "//image.tmdb.org/t/p/original/x.jpg" << "https://image.tmdb.org/t/p/w200/x.jpg";
        QTest::newRow("blanks") << "   " << "";
        QTest::newRow("absolute, trimmed") << " http://cdn.example/a.jpg " << "http://cdn.example/a.jpg";
        // The host is compared without regard to case but written back unchanged. The next row has
        // the same path on another host and must stay as it is.
        QTest::newRow("tmdb original") << "https://IMAGE.tmdb.org/t/p/original/x.jpg" << "https://IMAGE.tmdb.org/t/p/w200/x.jpg";
        QTest::newRow("tmdb path elsewhere") << "https://cdn.example/t/p/original/x.jpg" << "https://cdn.example/t/p/original/x.jpg";
    }

    void mediaAddresses()
    {
        QFETCH(QString, text);
        QFETCH(QString, address);
        QCOMPARE(resolveMediaUrl(text), address);
    }

    void imageGetters()
    {
        // The empty slider background counts as missing, so the hero image falls back to the
        // poster. Poster and thumb stand in for one another, and with neither present the result
        // is an empty string.
        const VideoItem both = item("{\"thumb\": \"t.jpg\", \"poster\": \"/p.jpg\", \"featured_slider_bg\": \"\"}");
        QCOMPARE(both.posterImageUrl(), QStringLiteral("https://phim.example/p.jpg"));
        QCOMPARE(both.thumbImageUrl(), QStringLiteral("https://phim.example/t.jpg"));
        QCOMPARE(both.heroImageUrl(), QStringLiteral("https://phim.example/p.jpg"));
        const VideoItem thumbOnly = item("{\"thumb\": \"t.jpg\", \"featured_slider_bg\": \"https://cdn.example/bg.jpg\"}");
        QCOMPARE(thumbOnly.posterImageUrl(), QStringLiteral("https://phim.example/t.jpg"));
        QCOMPARE(thumbOnly.heroImageUrl(), QStringLiteral("https://cdn.example/bg.jpg"));
        QCOMPARE(item("{\"poster\": \"p.jpg\"}").thumbImageUrl(), QStringLiteral("https://phim.example/p.jpg"));
        QCOMPARE(item("{}").thumbImageUrl(), QString(""));
    }

    void homeRowVideosForLang_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("slugs");
        // A present videos list ends the search even when empty, so the entry "a" in the map must
        // not show up. The map is consulted when the list is missing.
        QTest::newRow("own list wins, even empty") << QByteArray("{\"videos\": [], \"videos_by_lang\": {\"\": [{\"slug\": \"a\"}]}}") << "";
        QTest::newRow("empty language code first") << QByteArray("{\"videos_by_lang\": {\"vi\": [{\"slug\": \"v\"}], \"\": [{\"slug\": \"e\"}]}}") << "e";
        QTest::newRow("default language next") << QByteArray("{\"videos_by_lang\": {\"en\": [{\"slug\": \"n\"}], \"vi\": [{\"slug\": \"v\"}]}}") << "v";
        // With neither the empty code nor "vi" in the map, the first entry as written wins. A map
        // sorted by key would put "en" first and return "n".
        QTest::newRow("first entry in document order") << QByteArray("{\"videos_by_lang\": {\"ko\": [{\"slug\": \"k\"}], \"en\": [{\"slug\": \"n\"}]}}") << "k";
        QTest::newRow("nothing") << QByteArray("{\"videos_by_lang\": {}}") << "";
    }

    void homeRowVideosForLang()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, slugs);
        QStringList got;
        for (const VideoItem &video : read<HomeTaxonomyRowBasic>(json).videosForLang(QStringLiteral("vi")))
            got << video.slug;
        // The slugs are joined in list order, so this checks both which list was chosen and its
        // order. An empty list joins to an empty string.
        QCOMPARE(got.join(','), slugs);
    }

    void homeRowSectionTitle_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("title");
        QTest::newRow("empty language code") << QByteArray("{\"section_title\": \"S\", \"section_by_lang\": {\"vi\": {\"section_title\": \"V\"}, \"\": {\"section_title\": \"E\"}}}") << "E";
        QTest::newRow("empty title falls to default language") << QByteArray("{\"section_by_lang\": {\"\": {\"section_title\": \"\"}, \"vi\": {\"section_title\": \"V\"}}}") << "V";
        // Unlike the video lists, titles do not fall back to an arbitrary language: the "en" entry
        // is passed over and the row's own section_title is used.
        QTest::newRow("no usable language title") << QByteArray("{\"section_title\": \"S\", \"section_by_lang\": {\"en\": {\"section_title\": \"N\"}}}") << "S";
        // An empty taxonomy display name is taken as it is, whereas kindLabel and categoryLabels
        // fall back to the name in that case. "Phim" is the last resort when nothing else is
        // given.
        QTest::newRow("taxonomy display name, even empty") << QByteArray("{\"taxonomy\": {\"name\": \"Hài\", \"display_name\": \"\"}}") << "";
        QTest::newRow("taxonomy name") << QByteArray("{\"taxonomy\": {\"name\": \"Hài\"}}") << "Hài";
        QTest::newRow("nothing") << QByteArray("{}") << "Phim";
    }

    void homeRowSectionTitle()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, title);
        QCOMPARE(read<HomeTaxonomyRowBasic>(json).sectionTitleFor(QStringLiteral("vi")), title);
    }

    void homeRowMapKeepsDocumentOrder()
    {
        // The keys are written in an order that sorting would change to "", "en", "vi". Languages
        // with empty lists must keep their keys too. videosForLang depends on this order for its
        // last fallback.
        const auto row = read<HomeTaxonomyRowBasic>("{\"videos_by_lang\": {\"vi\": [], \"en\": [{\"slug\": \"x\"}], \"\": []}}");
        QVERIFY(!row.videos);
        QStringList keys;
        for (const auto &[lang, videos] : *row.videosByLang)
            keys << lang;
        // The extra parentheses keep the commas in the braces from being read as separate macro
        // arguments.
        QCOMPARE(keys, (QStringList{"vi", "en", ""}));
    }
};

// Runs the slots under a QCoreApplication, so no display is needed. The moc output is included
// after the class because the Q_OBJECT class is defined in a source file, and its meta-object code
// needs the full definition.
QTEST_GUILESS_MAIN(TestRecords)
#include "test_records.moc"
