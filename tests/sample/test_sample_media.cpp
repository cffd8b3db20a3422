// The sample server as a fixture: every playlist's files are served, byte ranges, images,
// the fault rules, the control endpoints, TLS and the program itself.

#include "sample/http_fetch.h"
#include "sample_server.h"

#include <QDeadlineTimer>
#include <QJsonArray>
#include <QProcess>
#include <QSet>
#include <QSslCertificate>
#include <QTest>

namespace {

// Address resolution as the download engine does it: absolute stays, "/x" goes on the
// origin, anything else on the playlist's folder.
QString resolve(const QString &playlistUrl, const QString &reference)
{
    // Only these two lower-case schemes count as absolute; a reference in any other form goes on
    // to the rules below.
    if (reference.startsWith("http://") || reference.startsWith("https://"))
        return reference;
    const QUrl base(playlistUrl);
    if (reference.startsWith('/'))
        return base.scheme() + "://" + base.authority() + reference;
    return playlistUrl.left(playlistUrl.lastIndexOf('/')) + "/" + reference;
}

// Gives the quoted URI value of a playlist tag, or a null string when the tag has none.
QString uriAttribute(const QString &line)
{
    // The 5 below is the length of the text searched for here, up to and including the opening
    // quote. In #EXT-X-KEY:METHOD=AES-128,URI="k.key" the match is at 26, the value starts at 31,
    // the closing quote is at 36, and 36 - 26 - 5 leaves the 5 characters of k.key.
    const int at = line.indexOf("URI=\"");
    return at < 0 ? QString() : line.mid(at + 5, line.indexOf('"', at + 5) - at - 5);
}

} // namespace

// The tests share one plain server, started once without controls or TLS, and reach it over real
// HTTP. A test that needs controls or TLS starts a server of its own, so its token, request log
// and manifest changes stay out of the others. Faults are the shared state that tests do change on
// the common server, and init() clears them.
class TestSampleMedia : public QObject
{
    Q_OBJECT

    sample::SampleServer _server;
    HttpFetch _http;
    // Scheme, host and port without a trailing slash, so paths are appended with their leading
    // slash. Empty until initTestCase() has started the server.
    QString _origin;

    // Fetches a playlist and everything it names; returns the number of media segments.
    int walkPlaylist(const QString &url, QSet<QString> &seen)
    {
        // The QVERIFY and QCOMPARE macros leave the enclosing function with a plain return, which
        // does not compile in a function returning int. The void lambdas around them solve that. A
        // failed check ends only its lambda: the test is marked as failed, but the walk goes on
        // and still returns a count.
        const Fetched playlist = _http.get(url);
        [&] {
            QVERIFY2(playlist.status == 200, qPrintable(url));
            QCOMPARE(playlist.contentType, QByteArray("application/vnd.apple.mpegurl"));
            QVERIFY(playlist.body.startsWith("#EXTM3U"));
        }();
        int segments = 0;
        const QStringList lines = QString::fromUtf8(playlist.body).split('\n');
        for (int i = 0; i < lines.size(); ++i) {
            const QString line = lines[i].trimmed();
            // In a master playlist the variant's address is the line after this tag. value() gives
            // an empty string where the tag is the last line, while indexing would run past the
            // end. The variant's segments are added to the total of its master.
            if (line.startsWith("#EXT-X-STREAM-INF")) {
                segments += walkPlaylist(resolve(url, lines.value(i + 1).trimmed()), seen);
                // Steps over the address just followed; otherwise the last branch would count the
                // variant playlist as a segment and expect a video type from it.
                ++i;
            } else if (line.startsWith("#EXT-X-KEY") || line.startsWith("#EXT-X-MAP")) {
                // Keys and init sections are named in a tag's attribute, not on a line of their
                // own. They do not go into the seen set and do not count as segments.
                const Fetched file = _http.get(resolve(url, uriAttribute(line)));
                [&] {
                    QVERIFY2(file.status == 200 && !file.body.isEmpty(), qPrintable(url + " " + line));
                    // An AES-128 key is exactly 16 bytes, so an error page or a text form of the
                    // key fails here.
                    if (line.startsWith("#EXT-X-KEY"))
                        QCOMPARE(file.body.size(), 16);
                }();
            } else if (!line.isEmpty() && !line.startsWith('#')) {
                // Counted before the check for repeats, so the result is the number of segment
                // lines, not of downloads. A playlist whose segments were all fetched through an
                // earlier one still returns more than 0, which the caller relies on.
                ++segments;
                const QString address = resolve(url, line);
                if (seen.contains(address))
                    continue;
                // The set holds resolved addresses, so a file written once relative and once
                // absolute is fetched a single time if both resolve to the same address.
                seen.insert(address);
                const Fetched file = _http.get(address);
                [&] {
                    QVERIFY2(file.status == 200 && !file.body.isEmpty(), qPrintable(address));
                    // The expected type follows the ending of the line as written: .ts is an MPEG
                    // transport stream, anything else is taken as fragmented MP4.
                    QCOMPARE(file.contentType, QByteArray(line.endsWith(".ts") ? "video/mp2t" : "video/mp4"));
                }();
            }
        }
        return segments;
    }

private slots:
    void initTestCase()
    {
        // The origin can be read only after the start, since it contains the port the server
        // listens on.
        QVERIFY(_server.start());
        _origin = _server.origin().c_str();
    }

    // Qt Test calls this before each test function and again before each data row, so a rule left
    // behind by a row that failed halfway cannot change the next one.
    void init() { _server.clearFaults(); }

    // Every playlist an episode or an ad points at plays: its variants, keys, init sections and
    // segments are all served, in every reference form.
    void everyPlaylistServesItsFiles()
    {
        // A set, because several episodes may point at the same playlist, which then needs only
        // one walk.
        QSet<QString> playlists;
        // Two pages of 100 cover a catalogue of up to 200 titles; titles beyond that would go
        // unchecked without any failure.
        for (int page = 1; page <= 2; ++page) {
            const QJsonArray items = _http.get(_origin + QString("/api/sites/phim/videos?limit=100&page=%1").arg(page))
                                         .json()["data"]["items"].toArray();
            for (const QJsonValue &item : items) {
                // The list gives the slug, and the episodes with their playlist links are read
                // from the title's own answer, hence one more request per title.
                const QJsonObject detail = _http.get(_origin + "/api/sites/phim/videos/" + item["slug"].toString()).json();
                for (const QJsonValue &server : detail["server_episodes"].toArray())
                    for (const QJsonValue &ep : server["server_data"].toArray())
                        if (!ep["link_m3u8"].toString().isEmpty())
                            playlists.insert(ep["link_m3u8"].toString());
            }
        }
        const QJsonObject manifest = _http.get(_origin + "/api/sites/phim/desktop-manifest?platform=windows").json();
        // Ads may also be plain video files, which have no playlist to walk, so the ending
        // decides.
        for (const QJsonValue &ad : manifest["ads"]["video_ads"].toArray())
            if (ad["video_url"].toString().endsWith(".m3u8"))
                playlists.insert(ad["video_url"].toString());

        // Without this floor a catalogue that came back empty would leave the loop below nothing
        // to do, and the test would pass.
        QVERIFY(playlists.size() >= 10);
        // Shared by the walks of all playlists, so a segment that several of them name is
        // downloaded once.
        QSet<QString> seen;
        for (const QString &url : playlists) {
            const int segments = walkPlaylist(url, seen);
            QVERIFY2(segments > 0, qPrintable(url));
            if (url.endsWith("/media/hls/ts/index.m3u8"))
                QVERIFY(segments >= 20);
        }
        // The rewritten forms really differ.
        const QString abs = QString::fromUtf8(_http.get(_origin + "/media-abs/hls/fmp4/index.m3u8").body);
        // The playlist is asked for under /media-abs, but its addresses lead to /media with the
        // full origin in front. Both places where an address can stand are checked: the tag
        // attribute and the line of its own, where the newline in the search text ties the match
        // to the start of a line.
        QVERIFY(abs.contains("URI=\"" + _origin + "/media/hls/fmp4/init.mp4\"") && abs.contains("\n" + _origin + "/media/hls/fmp4/seg_000.m4s"));
        const QString root = QString::fromUtf8(_http.get(_origin + "/media-root/hls/aes/index.m3u8").body);
        QVERIFY(root.contains("URI=\"/media/hls/aes/enc.key\"") && root.contains("\n/media/hls/aes/seg_000.ts"));
        const QString scheme = QString::fromUtf8(_http.get(_origin + "/media-scheme/hls/audio/master.m3u8").body);
        const QString hostPart = _origin.mid(_origin.indexOf("//"));
        // Here the addresses keep the /media-scheme prefix, so the nested playlists are also
        // requested under that prefix.
        QVERIFY(scheme.contains("URI=\"" + hostPart + "/media-scheme/hls/audio/audio/index.m3u8\"") &&
                scheme.contains("\n" + hostPart + "/media-scheme/hls/audio/video/index.m3u8"));
    }

    void benchPlaylistReusesSegments()
    {
        QSet<QString> seen;
        const Fetched playlist = _http.get(_origin + "/media/bench/300.m3u8");
        // One #EXTINF tag belongs to each segment, so counting the tags counts the segments; they
        // are numbered from 0, which makes 299 the last.
        QCOMPARE(playlist.body.count("#EXTINF"), 300);
        const Fetched last = _http.get(_origin + "/media/bench/300/seg_299.ts");
        QCOMPARE(last.status, 200);
        // The long playlist repeats a run of 24 files: 299 = 12 * 24 + 11, so the last segment
        // must have the same bytes as seg_011.
        QCOMPARE(last.body, _http.get(_origin + "/media/hls/ts/seg_011.ts").body); // 299 % 24
        // A playlist of zero segments is refused as a bad request instead of being served empty.
        QCOMPARE(_http.get(_origin + "/media/bench/0.m3u8").status, 400);
    }

    void mp4ByteRanges()
    {
        const Fetched whole = _http.get(_origin + "/media/ads/preroll.mp4");
        QCOMPARE(whole.status, 200);
        // Makes sure the range asked for below lies well inside the file, so the answer cannot be
        // shortened by its end.
        QVERIFY(whole.body.size() > 1000);
        // Both ends of an HTTP byte range are inclusive: 100-199 is 100 bytes, which is why the
        // comparison takes 100 bytes from offset 100.
        const Fetched part = _http.get(_origin + "/media/ads/preroll.mp4", {{"Range", "bytes=100-199"}});
        QCOMPARE(part.status, 206);
        QCOMPARE(part.body, whole.body.mid(100, 100));
    }

    void pathsCannotLeaveTheirFolders()
    {
        // The first address escapes the dots and the second the slashes, so a plain search for
        // "../" in the raw path would find neither.
        QCOMPARE(_http.get(_origin + "/media/%2E%2E/%2E%2E/CMakeCache.txt").status, 404);
        QCOMPARE(_http.get(_origin + "/images/..%2F..%2Fmedia.stamp").status, 404);
    }

    // Every title's poster and thumbnail, every slider background and avatar is a JPEG, in
    // whichever form the catalogue writes its path.
    void everyImageIsServed()
    {
        // Collects which ways of writing a path were met. The count of 3 at the end proves that
        // the catalogue exercised all of them; without it, a catalogue using one form would pass.
        QSet<QString> forms;
        // A failed check returns from the lambda only, so the remaining images are still requested
        // and their failures reported too.
        auto check = [&](const QString &path) {
            forms.insert(path.startsWith("http") ? "absolute" : path.startsWith('/') ? "root" : "relative");
            // A relative path gets the missing slash: "images/a.jpg" and "/images/a.jpg" both end
            // up as the origin plus /images/a.jpg.
            const QString url = path.startsWith("http") ? path : _origin + (path.startsWith('/') ? "" : "/") + path;
            const Fetched image = _http.get(url);
            // FF D8 are the two bytes a JPEG starts with, so the content is checked as well as the
            // declared type.
            QVERIFY2(image.status == 200 && image.contentType == "image/jpeg" && image.body.startsWith("\xFF\xD8"), qPrintable(url));
        };
        for (int page = 1; page <= 2; ++page) {
            const QJsonArray items = _http.get(_origin + QString("/api/sites/phim/videos?limit=100&page=%1").arg(page))
                                         .json()["data"]["items"].toArray();
            for (const QJsonValue &item : items) {
                check(item["poster"].toString());
                check(item["thumb"].toString());
                // The slider background is optional; asking for it on a title without one would
                // check an empty path.
                if (item.toObject().contains("featured_slider_bg"))
                    check(item["featured_slider_bg"].toString());
            }
        }
        const QJsonObject person = _http.get(_origin + "/api/sites/phim/persons/nguyen-minh-thu").json();
        check(person["person"]["avatar"].toString());
        QCOMPARE(forms.size(), 3);
    }

    void faultStatusAndFailNext_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("failNext");
        QTest::addColumn<QList<int>>("answers"); // statuses of consecutive requests to /years?sort=latest
        // With failNext at 0 the rule has no count and stays in force for all three requests. The
        // $ also shows that the pattern is matched against the path alone, as the request goes on
        // with a query.
        QTest::newRow("status on every request") << "/years$" << 503 << 0 << QList<int>{503, 503, 503};
        // With a count but no status the failures are answered with 500, and the rule stops
        // applying once the count is used up.
        QTest::newRow("fail next 2") << "years" << 0 << 2 << QList<int>{500, 500, 200};
        QTest::newRow("status for the next one") << "years" << 429 << 1 << QList<int>{429, 200};
        // The text occurs only in the query of the request, so the rule must not fire.
        QTest::newRow("pattern is not matched in the query") << "sort=latest" << 503 << 0 << QList<int>{200};
        QTest::newRow("other paths unaffected") << "/videos$" << 503 << 0 << QList<int>{200};
    }

    void faultStatusAndFailNext()
    {
        QFETCH(QString, pattern);
        QFETCH(int, status);
        QFETCH(int, failNext);
        QFETCH(QList<int>, answers);
        sample::FaultRule rule;
        rule.pathPattern = pattern.toStdString();
        rule.status = status;
        rule.failNext = failNext;
        // The rules of the row before are already gone, so this one acts alone.
        _server.addFault(rule);
        // The order matters: each request that fails uses up one of failNext, so an extra request
        // to this path before or inside the loop would shift the answers.
        for (int expected : answers) {
            const Fetched f = _http.get(_origin + "/api/sites/phim/years?sort=latest");
            QCOMPARE(f.status, expected);
            if (expected != 200) {
                // A missing key gives an undefined value, which differs from false, so the field
                // must really be there.
                QCOMPARE(f.json().value("success"), QJsonValue(false));
                QVERIFY(!f.json().value("error").toString().isEmpty());
            }
        }
    }

    void faultDelayAndRemoval()
    {
        sample::FaultRule rule;
        rule.pathPattern = "/years$";
        rule.delayMs = 600;
        const int id = _server.addFault(rule);
        const Fetched slow = _http.get(_origin + "/api/sites/phim/years");
        QCOMPARE(slow.status, 200);
        // 10 ms below the delay of 600, to allow for rounding between the server's timer and the
        // client's clock.
        QVERIFY2(slow.elapsedMs >= 590, qPrintable(QString::number(slow.elapsedMs)));
        _server.removeFault(id);
        // Had the rule survived its removal, this request would again take about 600 ms.
        QVERIFY(_http.get(_origin + "/api/sites/phim/years").elapsedMs < 590);
    }

    void faultCloseAfterBytes()
    {
        const QByteArray whole = _http.get(_origin + "/media/hls/ts/seg_001.ts").body;
        // The file must be longer than the cut at 4000 bytes, or the connection would never be
        // broken early.
        QVERIFY(whole.size() > 5000);
        sample::FaultRule rule;
        rule.pathPattern = "seg_001\\.ts$";
        rule.closeAfterBytes = 4000;
        _server.addFault(rule);
        const Fetched cut = _http.get(_origin + "/media/hls/ts/seg_001.ts");
        // The status line has already gone out when the connection breaks, so the request looks
        // successful by its status and only the network error shows the cut.
        QCOMPARE(cut.status, 200);
        QVERIFY(cut.error != QNetworkReply::NoError);
        QCOMPARE(cut.body, whole.left(4000));
        // Close before any byte: the headers arrive, the body never does.
        _server.clearFaults();
        // Zero is a real limit and not "off"; a rule that leaves this field alone, as in the delay
        // test, delivers the full body. The earlier rule is cleared first so that its 4000 bytes
        // do not compete with this one.
        rule.closeAfterBytes = 0;
        _server.addFault(rule);
        const Fetched none = _http.get(_origin + "/media/hls/ts/seg_001.ts");
        QVERIFY(none.error != QNetworkReply::NoError);
        QVERIFY(none.body.isEmpty());
    }

    void faultThrottle()
    {
        // Fetched before any rule exists, both as the reference body and to derive the second rate
        // from its size.
        const QByteArray whole = _http.get(_origin + "/media/hls/ts/seg_002.ts").body;
        // A slow rate, and a fast one where the whole body is smaller than a twentieth of a second's
        // worth: it too must arrive at the rate, not in one write.
        for (const qint64 rate : {qint64(40000), qint64(whole.size()) * 25}) {
            // Removes the rate of the previous round, since both rules match the same file.
            _server.clearFaults();
            sample::FaultRule rule;
            rule.pathPattern = "seg_002";
            rule.throttleBytesPerSecond = rate;
            _server.addFault(rule);
            const Fetched slow = _http.get(_origin + "/media/hls/ts/seg_002.ts");
            QCOMPARE(slow.body, whole);
            // A lower bound only: the last hundredth-of-a-second chunk goes out when the bytes before it are due.
            const qint64 floorMs = whole.size() * 1000 / rate * 6 / 10;
            // The floor is 60 percent of the ideal time. At 25 times the size per second the ideal
            // is 1000 / 25 = 40 ms and the floor 24 ms; a body of 20000 bytes at 40000 B/s would
            // give 500 and 300 ms. The size is multiplied by 1000 before dividing, as integer
            // division would otherwise lose the fraction.
            QVERIFY2(slow.elapsedMs >= floorMs,
                     qPrintable(QString("%1 B/s: %2 ms < %3 ms").arg(rate).arg(slow.elapsedMs).arg(floorMs)));
        }
    }

    void controlEndpoints()
    {
        sample::SampleServer::Options options;
        options.control = true;
        sample::SampleServer server(options);
        QVERIFY(server.start());
        const QString origin = server.origin().c_str();
        const auto token = controlHeaders(server.controlToken());
        const QByteArray json = "application/json";
        const Fetched added = _http.post(origin + "/__control/faults", "{\"path_pattern\":\"/years$\",\"status\":502}", json, token);
        QCOMPARE(added.status, 200);
        // The id from the answer is the handle for removing the rule again through its own
        // address.
        const int id = added.json().value("id").toInt();
        QCOMPARE(_http.get(origin + "/api/sites/phim/years").status, 502);
        QCOMPARE(_http.post(origin + QString("/__control/faults/%1/remove").arg(id), {}, json, token).status, 200);
        QCOMPARE(_http.get(origin + "/api/sites/phim/years").status, 200);
        // A lone opening parenthesis is not a valid regular expression; the rule is refused when
        // it is added.
        QCOMPARE(_http.post(origin + "/__control/faults", "{\"path_pattern\":\"(\"}", json, token).status, 400);

        const QJsonArray log = _http.get(origin + "/__control/requests", token).json()["requests"].toArray();
        // The two entries are the requests to /years above, the one answered 502 by the fault and
        // the one after its removal, so faulted requests are logged as well.
        QCOMPARE(log.size(), 2); // control requests are not logged
        QCOMPARE(log[0]["path"].toString(), QString("/api/sites/phim/years"));

        QCOMPARE(_http.post(origin + "/__control/manifest/patch", "{\"version_code\":3}", json, token).status, 200);
        QCOMPARE(_http.get(origin + "/api/sites/phim/desktop-manifest?platform=windows").json()["version_code"].toInt(), 3);
        QCOMPARE(_http.post(origin + "/__control/raw", "{\"path\":\"/api/sites/phim/settings\",\"status\":200,\"body\":\"nope\"}",
                            json, token).status, 200);
        // The body set through the control is returned as it is, although it is not JSON.
        QCOMPARE(_http.get(origin + "/api/sites/phim/settings").body, QByteArray("nope"));
    }

    // What a page of another site can send to a loopback port without asking: no
    // custom header, a text or form body. The controls answer none of it, and
    // only a server started with them has them at all.
    void controlsNeedTheOptionTheTokenAndJson()
    {
        sample::SampleServer::Options options;
        options.control = true;
        sample::SampleServer server(options);
        QVERIFY(server.start());
        const QString origin = server.origin().c_str();
        QCOMPARE(server.controlToken().size(), std::size_t(32));
        // The second server is never started, so the token already exists after construction and
        // belongs to the instance, not to the options.
        QVERIFY(server.controlToken() != sample::SampleServer(options).controlToken());
        const auto token = controlHeaders(server.controlToken());
        // As long as the real token, so the refusal cannot come from the length.
        const auto wrong = controlHeaders(std::string(32, '0'));
        const QByteArray manifest = "{\"version_code\":99,\"download_url\":\"http://127.0.0.1/x.exe\"}";

        struct Case { const char *name; Fetched fetched; int status; };
        // All requests are sent while this array is being filled, before the first status is
        // compared. Rows expecting 403 lack only the right token, and rows expecting 415 carry it
        // and differ only in the content type, so each status has a single cause. A server without
        // the option answers 404 even to its own token.
        const Case cases[] = {
            {"no token", _http.post(origin + "/__control/manifest", manifest, "application/json"), 403},
            {"wrong token", _http.post(origin + "/__control/manifest", manifest, "application/json", wrong), 403},
            {"text body", _http.post(origin + "/__control/manifest", manifest, "text/plain", token), 415},
            {"form body", _http.post(origin + "/__control/manifest/patch", manifest, "application/x-www-form-urlencoded", token), 415},
            {"empty text post", _http.post(origin + "/__control/manifest/reset", {}, "text/plain", token), 415},
            {"log without token", _http.get(origin + "/__control/requests"), 403},
            {"hits without token", _http.get(origin + "/__control/collected"), 403},
            {"log with a wrong token", _http.get(origin + "/__control/requests", wrong), 403},
            {"without the option", _http.post(_origin + "/__control/manifest", manifest, "application/json",
                                              controlHeaders(_server.controlToken())), 404},
            {"log without the option", _http.get(_origin + "/__control/requests"), 404},
        };
        for (const Case &c : cases)
            QVERIFY2(c.fetched.status == c.status, qPrintable(QString("%1: %2").arg(c.name).arg(c.fetched.status)));
        // Nothing of it took effect.
        QCOMPARE(_http.get(origin + "/api/sites/phim/desktop-manifest?platform=windows").json()["version_code"].toInt(), 1);
        // The shared server must be unchanged too, since one of the rows above went to it.
        QCOMPARE(_http.get(_origin + "/api/sites/phim/desktop-manifest?platform=windows").json()["version_code"].toInt(), 1);

        // The same manifest now gets through, which shows the refusals were not due to its
        // content. A charset parameter after the JSON type is accepted.
        QCOMPARE(_http.post(origin + "/__control/manifest", manifest, "application/json; charset=utf-8", token).status, 200);
        QCOMPARE(_http.get(origin + "/api/sites/phim/desktop-manifest?platform=windows").json()["version_code"].toInt(), 99);
        QCOMPARE(_http.get(origin + "/__control/collected", token).status, 200);
    }

    // A page of another site whose name resolves to 127.0.0.1 sends its own name as
    // Host: refused before anything is read or changed, catalogue and controls alike.
    void foreignHostsAreRefused_data()
    {
        QTest::addColumn<QByteArray>("host"); // "PORT" stands for the server's port; empty: no Host line
        QTest::addColumn<bool>("own");
        QTest::newRow("127.0.0.1") << QByteArray("127.0.0.1:PORT") << true;
        QTest::newRow("localhost") << QByteArray("localhost:PORT") << true;
        // Host names are compared without regard to case.
        QTest::newRow("LocalHost") << QByteArray("LocalHost:PORT") << true;
        QTest::newRow("[::1]") << QByteArray("[::1]:PORT") << true;
        QTest::newRow("another site") << QByteArray("rebind.example:PORT") << false;
        // This row and the next catch a comparison that looks only at the start or only at the end
        // of the name.
        QTest::newRow("a name under localhost") << QByteArray("localhost.rebind.example:PORT") << false;
        QTest::newRow("a name ending in the address") << QByteArray("x.127.0.0.1:PORT") << false;
        QTest::newRow("another port") << QByteArray("127.0.0.1:1") << false;
        QTest::newRow("no port") << QByteArray("127.0.0.1") << false;
        QTest::newRow("empty port") << QByteArray("127.0.0.1:") << false;
        // A number parser that tolerates a sign would read this as the right port.
        QTest::newRow("port with a sign") << QByteArray("127.0.0.1:+PORT") << false;
        QTest::newRow("no Host") << QByteArray() << false;
    }

    void foreignHostsAreRefused()
    {
        QFETCH(QByteArray, host);
        QFETCH(bool, own);
        sample::SampleServer::Options options;
        options.control = true;
        sample::SampleServer server(options);
        QVERIFY(server.start());
        const QByteArray port = QByteArray::number(server.port());
        host.replace("PORT", port);
        // An empty host leaves out the whole header line, which is different from sending Host
        // with no value.
        const QByteArray hostLine = host.isEmpty() ? QByteArray() : "Host: " + host + "\r\n";
        const QByteArray auth = "Authorization: Bearer " + QByteArray::fromStdString(server.controlToken()) + "\r\n";
        const QByteArray patch = "{\"version_code\":7}";

        // Written to the socket as raw text, because an HTTP client fills in Host by itself and
        // could not send the row without one. Connection: close lets the server end the exchange.
        const int catalogue = rawStatus(quint16(server.port()),
                                        "GET /api/sites/phim/years HTTP/1.1\r\n" + hostLine + "Connection: close\r\n\r\n");
        const int log = rawStatus(quint16(server.port()),
                                  "GET /__control/requests HTTP/1.1\r\n" + hostLine + auth + "Connection: close\r\n\r\n");
        const int control = rawStatus(quint16(server.port()),
                                      "POST /__control/manifest/patch HTTP/1.1\r\n" + hostLine + auth
                                          + "Content-Type: application/json\r\nContent-Length: "
                                          + QByteArray::number(patch.size()) + "\r\nConnection: close\r\n\r\n" + patch);
        if (own) {
            QCOMPARE(catalogue, 200);
            QCOMPARE(log, 200);
            QCOMPARE(control, 200);
            // Only the catalogue request counts; the log query and the patch are control requests.
            QCOMPARE(server.requests().size(), std::size_t(1));
        } else {
            // 421 is the HTTP status for a request directed at a server that does not answer for
            // that host. The two control requests carry a valid token, so the Host alone is what
            // refuses them.
            QCOMPARE(catalogue, 421);
            QCOMPARE(log, 421);
            QCOMPARE(control, 421);
            QVERIFY(server.requests().empty()); // not even logged
        }
        // Read from the server object and not over HTTP, so the check does not depend on a Host
        // being accepted. The patch shows as 7, the untouched manifest as 1.
        const QJsonObject manifest = QJsonDocument::fromJson(QByteArray::fromStdString(server.manifestJson())).object();
        QCOMPARE(manifest["version_code"].toInt(), own ? 7 : 1);
    }

    // Addresses in answers name the server itself, whatever Host the client sent.
    void answersNameTheServersOwnOrigin()
    {
        const Fetched viaLocalhost = _http.get(QString("http://localhost:%1/api/sites/phim/settings").arg(_server.port()));
        QCOMPARE(viaLocalhost.status, 200);
        // A server that built its addresses from the Host header would answer with localhost here.
        QCOMPARE(viaLocalhost.json()["data"]["logo_url"].toString(), _origin + "/images/logo.jpg");
    }

    void tlsWithTheRunsCertificate()
    {
        sample::SampleServer::Options options;
        options.tls = true;
        sample::SampleServer server(options);
        QVERIFY(server.start());
        const QString origin = server.origin().c_str();
        QVERIFY(origin.startsWith("https://127.0.0.1:"));

        // A client with its default trust must fail the handshake, which proves that the
        // certificate is really verified in these tests.
        HttpFetch untrusting;
        QCOMPARE(untrusting.get(origin + "/api/sites/phim/years").error, QNetworkReply::SslHandshakeFailedError);

        HttpFetch trusting;
        const auto certificates = QSslCertificate::fromData(QByteArray::fromStdString(server.certificatePem()));
        QCOMPARE(certificates.size(), 1);
        // This replaces the list of trusted authorities, so the handshake succeeds through the
        // run's certificate and no other.
        trusting.ssl.setCaCertificates(certificates);
        const Fetched f = trusting.get(origin + "/api/sites/phim/years");
        QCOMPARE(f.status, 200);
        QVERIFY(f.json()["data"]["years"].isArray());
        QVERIFY(trusting.get(origin + "/api/sites/phim/videos?limit=1").json()["data"]["items"][0]["poster"].isString());
    }

    void programPrintsItsOriginAndStopsOnSignal()
    {
        // Without --control: its origin alone, and no controls.
        QProcess plain;
        // Port 0 lets the system choose a free one, so the printed origin is the only way to learn
        // the address.
        plain.start(TAVELO_SAMPLE_SERVER_PROGRAM, {"--port", "0"});
        QVERIFY(plain.waitForStarted());
        QVERIFY(plain.waitForReadyRead(10000));
        const QString plainOrigin = QString::fromUtf8(plain.readLine()).trimmed();
        QVERIFY2(plainOrigin.startsWith("http://127.0.0.1:"), qPrintable(plainOrigin));
        QCOMPARE(_http.get(plainOrigin + "/api/sites/phim/years").status, 200);
        QCOMPARE(_http.get(plainOrigin + "/__control/requests").status, 404);
        QCOMPARE(_http.post(plainOrigin + "/__control/manifest", "{}", "application/json").status, 404);
        plain.terminate();
        QVERIFY(plain.waitForFinished(10000));
        // Read after the process has ended, so nothing can still follow; the origin line was
        // already taken by readLine().
        QCOMPARE(plain.readAll().trimmed(), QByteArray()); // no token printed

        // With --control: the token of the run on the second line.
        QProcess program;
        program.start(TAVELO_SAMPLE_SERVER_PROGRAM, {"--port", "0", "--control"});
        QVERIFY(program.waitForStarted());
        QDeadlineTimer deadline(10000);
        QByteArray printed;
        // The two lines may arrive in separate pieces, so reading goes on until both newlines are
        // there. The deadline covers the whole loop, so many small pieces cannot stretch the wait
        // beyond ten seconds.
        while (printed.count('\n') < 2 && !deadline.hasExpired() && program.waitForReadyRead(int(deadline.remainingTime())))
            printed += program.readAll();
        const QList<QByteArray> lines = printed.trimmed().split('\n');
        QCOMPARE(lines.size(), 2);
        const QString origin = QString::fromUtf8(lines[0]).trimmed();
        const std::string token = lines[1].trimmed().toStdString();
        QVERIFY2(origin.startsWith("http://127.0.0.1:"), qPrintable(origin));
        QCOMPARE(token.size(), std::size_t(32));
        QCOMPARE(_http.get(origin + "/api/sites/phim/years").status, 200);
        QCOMPARE(_http.get(origin + "/__control/requests").status, 403);
        // Only the request to /years is in the log; the refused control request before this one
        // was not recorded.
        QCOMPARE(_http.get(origin + "/__control/requests", controlHeaders(token)).json()["requests"].toArray().size(), 1);
        program.terminate();
        QVERIFY(program.waitForFinished(10000));
        // A process killed by the signal would be reported as a crash on Unix, so a normal exit
        // with code 0 means the program handled it and shut down by itself.
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);

        QProcess wrong;
        wrong.start(TAVELO_SAMPLE_SERVER_PROGRAM, {"--port", "x"});
        QVERIFY(wrong.waitForFinished(10000));
        // A port that is not a number ends the program with code 2 and not by a signal or a
        // timeout.
        QCOMPARE(wrong.exitCode(), 2);
    }
};

// Runs with a core application and no window system, which is enough for the event loop that
// network and processes need. The class is declared in a .cpp file, so its moc output has to be
// included below it.
QTEST_GUILESS_MAIN(TestSampleMedia)
#include "test_sample_media.moc"
