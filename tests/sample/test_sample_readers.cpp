// Every answer of the sample server reads with the client's own records: a value of a wrong
// JSON type anywhere would fail a whole screen of the app.

#include "sample/http_fetch.h"
#include "sample_server.h"

#include "core/json.h"
#include "data/dto/app_manifest.h"
#include "data/dto/home_taxonomy_row_basic.h"
#include "data/dto/person.h"
#include "data/dto/rate_video_response.h"
#include "data/dto/schedule_data.h"
#include "data/dto/site_settings.h"
#include "data/dto/taxonomy_groups.h"
#include "data/dto/top_views_data.h"
#include "data/dto/video_detail_response.h"
#include "data/dto/video_item.h"
#include "data/dto/view_count_response.h"

#include <QJsonArray>
#include <QSet>
#include <QTest>

#include <functional>

// Checks that a sample server's answers parse into the client's records. The server and the HTTP
// client are members, so they live through the whole run; read() does the parsing, and the lambda
// handed to it says which fields and records an answer must hold.
class TestSampleReaders : public QObject
{
    Q_OBJECT

    sample::SampleServer _server;
    HttpFetch _http;
    QString _origin;

    // Reads one answer; a failure names the address and the reader's message.
    bool read(const QString &path, const std::function<void(const JsonValue &)> &reader, const Fetched *given = nullptr)
    {
        // With given, the body has been fetched already and path is just the label in the warning;
        // without it, path is appended to _origin and fetched with GET. The HTTP status is not
        // looked at here, so the body alone decides.
        const Fetched f = given ? *given : _http.get(_origin + path);
        try {
            const JsonDocument doc = JsonDocument::parse(f.body);
            reader(doc.root());
            // true means that nothing threw. By default a QVERIFY that fails inside reader marks
            // the test as failed but returns from the lambda alone, so true still comes back.
            return true;
        } catch (const std::exception &e) {
            qWarning().noquote() << path << "does not read:" << e.what();
            return false;
        }
    }

private slots:
    void initTestCase()
    {
        QVERIFY(_server.start());
        _origin = _server.origin().c_str();
    }

    void everyAnswerReads()
    {
        const QString api = "/api/sites/phim";
        // A set, because one person can appear in several videos; these slugs drive the person
        // requests further down.
        QSet<QString> persons;
        for (int page = 1; page <= 2; ++page) {
            QStringList slugs;
            QVERIFY(read(api + QString("/videos?page=%1&limit=100&compact=1&include_total=1").arg(page), [&](const JsonValue &root) {
                for (const JsonValue &item : root.object("data").array("items").elements())
                    slugs << VideoItem::fromJson(item).slug;
            }));
            for (const QString &slug : slugs) {
                QVERIFY(read(api + "/videos/" + slug, [&](const JsonValue &root) {
                    const VideoDetailResponse detail = VideoDetailResponse::fromJson(root);
                    // Must come before the loops: on failure it leaves the lambda, so an empty
                    // optional is not dereferenced.
                    QVERIFY(detail.video.has_value());
                    for (const auto &list : {detail.video->actors, detail.video->directors})
                        for (const auto &ref : list)
                            persons.insert(ref.slug);
                }));
                for (const char *more : {"/related?limit=12", "/related-parts?limit=12"})
                    QVERIFY(read(api + "/videos/" + slug + more, [](const JsonValue &root) {
                        for (const JsonValue &item : root.object("data").array("items").elements())
                            VideoItem::fromJson(item);
                    }));
            }
        }
        // Two pages of videos must name at least 40 different people; with an empty set the loop
        // below would pass without reading a single person.
        QVERIFY(persons.size() >= 40);
        for (const QString &slug : persons)
            QVERIFY(read(api + "/persons/" + slug + "?page=1&limit=30", [](const JsonValue &root) {
                QVERIFY(!Person::fromJson(root.object("person")).name.isEmpty());
                for (const JsonValue &item : root.array("videos").elements())
                    VideoItem::fromJson(item);
                // The number is dropped: the call is here for the exception that read() would
                // catch.
                root.integer("total_pages");
            }));
        // An empty list parses too, so each of the seven days is also checked for at least one
        // entry.
        for (int day = 1; day <= 7; ++day)
            QVERIFY(read(api + QString("/schedules?weekday=%1").arg(day),
                         [](const JsonValue &root) { QVERIFY(!ScheduleData::fromJson(root.object("data")).items.isEmpty()); }));
        QVERIFY(read(api + "/videos/top-views?limit=20", [](const JsonValue &root) {
            const TopViewsData top = TopViewsData::fromJson(root.object("data"));
            QVERIFY(top.day && top.week && top.month);
        }));
        QVERIFY(read(api + "/home-taxonomy-rows", [](const JsonValue &root) {
            root.text("default_lang");
            for (const JsonValue &row : root.array("data").elements())
                HomeTaxonomyRowBasic::fromJson(row);
        }));
        QVERIFY(read(api + "/taxonomies", [](const JsonValue &root) {
            QVERIFY(!TaxonomyGroups::fromJson(root.object("data")).category.isEmpty());
        }));
        QVERIFY(read(api + "/years", [](const JsonValue &root) {
            for (const JsonValue &year : root.object("data").array("years").elements())
                year.toInteger();
        }));
        QVERIFY(read(api + "/settings", [](const JsonValue &root) { SiteSettings::fromJson(root.object("data")); }));
        QVERIFY(read(api + "/desktop-manifest?platform=windows", [](const JsonValue &root) {
            const AppManifest manifest = AppManifest::fromJson(root);
            QVERIFY(manifest.ads.enabled && manifest.announcement.enabled);
        }));

        // read() fetches with GET, so the POST answers are fetched first and passed in by address.
        const Fetched viewed = _http.post(_origin + "/api/v1/videos/1001/view");
        QVERIFY(read("view", [](const JsonValue &root) { ViewCountResponse::fromJson(root); }, &viewed));
        const Fetched rated = _http.post(_origin + "/api/v1/videos/1001/rate", "action=like");
        QVERIFY(read("rate", [](const JsonValue &root) { QVERIFY(RateVideoResponse::fromJson(root).success); }, &rated));
        // A refused action must still give a body that reads as RateVideoResponse, with success
        // false and a non-empty error text.
        const Fetched refused = _http.post(_origin + "/api/v1/videos/1001/rate", "action=love");
        QVERIFY(read("refused rate", [](const JsonValue &root) {
            const RateVideoResponse answer = RateVideoResponse::fromJson(root);
            QVERIFY(!answer.success && answer.error && !answer.error->isEmpty());
        }, &refused));
    }
};

// Runs the tests under a QCoreApplication, without a GUI. The .moc include must follow the class,
// since a Q_OBJECT class defined in a .cpp needs its generated code there.
QTEST_GUILESS_MAIN(TestSampleReaders)
#include "test_sample_readers.moc"
