/*
 * Runs the download service against a local sample server and compares what lands on disk, in the
 * saved list and in the notifications with the server's own media. A test usually opens a fixture,
 * queues a playlist, waits for a status while the event loop turns, then checks files, counters
 * and the requests the server recorded. Faults set on the server hold back or break chosen
 * segments, which gives a known moment to pause, cancel or lose the network. The one server is
 * shared by the whole class, so its faults and records are cleared before each test.
 */
#include "download_fixture.h"

#include "core/console.h"
#include "sample_server.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QSignalSpy>

// Lets a list of fault rules travel as a data column of faultMatrix.
Q_DECLARE_METATYPE(QList<sample::FaultRule>)

namespace {

using Files = QList<std::pair<QString, QString>>; // local name → file in the media folder

// What the local playlist must be for one of the generated media playlists: the
// non-empty lines, URIs of keys and maps pointing at the local files, segment lines
// numbered in order.
QString expectedLocal(const QString &mediaPlaylist)
{
    // Built from the server's file on disk, not from what was served, so one expectation fits the
    // relative, root-relative and absolute forms of a playlist.
    QStringList out;
    int segment = 0;
    for (QString line : QString::fromUtf8(DownloadFixture::read(mediaPlaylist)).split('\n')) {
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        // Only the URI is swapped and the other attributes stay: METHOD=AES-128,URI="enc.key"
        // becomes METHOD=AES-128,URI="key_0". Each key line gets the name key_0, so this fits
        // playlists with a single key, and likewise a single map.
        if (line.startsWith("#EXT-X-KEY"))
            line.replace(QRegularExpression("URI=\"[^\"]+\""), "URI=\"key_0\"");
        else if (line.startsWith("#EXT-X-MAP"))
            line.replace(QRegularExpression("URI=\"[^\"]+\""), "URI=\"init_0\"");
        else if (!line.startsWith('#'))
            line = QString("seg_%1.ts").arg(segment++);
        out.append(line);
    }
    // Joined without a final newline, so the service's file must not end with one either.
    return out.join('\n');
}

// The byte ranges an ffmpeg single-file playlist names, in order: the init section's
// (when there is one) first, then one per segment.
QList<std::pair<qint64, qint64>> rangesOf(const QString &mediaPlaylist)
{
    QList<std::pair<qint64, qint64>> ranges; // offset, length
    // Matches both the segment tag's "BYTERANGE:" form and the quoted "BYTERANGE=" attribute of a
    // map line. The offset is required, so this reads the playlists that write offsets out, not
    // those that leave them out.
    static const QRegularExpression range("BYTERANGE[:=]\"?(\\d+)@(\\d+)");
    auto it = range.globalMatch(QString::fromUtf8(DownloadFixture::read(mediaPlaylist)));
    while (it.hasNext()) {
        const auto match = it.next();
        // The playlist writes length before offset and the pair turns them round: "500@1000" gives
        // {1000, 500}.
        ranges.append({match.captured(2).toLongLong(), match.captured(1).toLongLong()});
    }
    return ranges;
}

// Counts the address lines, that is, lines that are neither empty nor start with '#'.
int segmentCount(const QString &mediaPlaylist)
{
    int count = 0;
    for (const QString &line : QString::fromUtf8(DownloadFixture::read(mediaPlaylist)).split('\n'))
        count += !line.trimmed().isEmpty() && !line.trimmed().startsWith('#');
    return count;
}

// Names are relative to the folder, such as "audio/seg_0.ts", and sorted so that lists compare
// directly. Hidden files are included to make leftovers show. The folder must come without a
// trailing slash, since one character is cut for it. A folder that does not exist gives an empty
// list.
QStringList filesUnder(const QString &folder)
{
    QStringList names;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        names.append(it.next().mid(folder.size() + 1));
    names.sort();
    return names;
}

} // namespace

// Tests differ in the slugs they queue, and each makes its own DownloadFixture, so no task passes
// from one test to another.
class TestDownloadService : public QObject
{
    Q_OBJECT

    sample::SampleServer server;
    QString media;

    QString url(const QString &path) const { return QString::fromStdString(server.origin()) + path; }

    // The pattern is searched for anywhere in the path unless it is anchored. Failed attempts
    // count as well, so three failures and a success make 4.
    int requestsTo(const QString &pattern) const
    {
        const QRegularExpression re(pattern);
        int count = 0;
        for (const auto &record : server.requests())
            count += re.match(QString::fromStdString(record.path)).hasMatch();
        return count;
    }

    // A full expected list has to go through playlistsFirst as well, so that both sides are
    // arranged in the same way.
    QStringList requestedPaths() const
    {
        QStringList paths;
        for (const auto &record : server.requests())
            paths.append(QString::fromStdString(record.path));
        return DownloadFixture::playlistsFirst(paths);
    }

    // A failNext above 0 limits the rule to that many matching requests, after which the segment
    // is served normally. With 0 the rule holds until it is removed, for which the returned id is
    // needed.
    int fault(const QString &pattern, int failNext, int status = 0, int delayMs = 0, long long closeAfter = -1)
    {
        sample::FaultRule rule;
        rule.pathPattern = pattern.toStdString();
        rule.failNext = failNext;
        rule.status = status;
        rule.delayMs = delayMs;
        rule.closeAfterBytes = closeAfter;
        return server.addFault(rule);
    }

    // Segment i of the generated /media/bench/N playlist is this media file.
    QString benchSegment(int i) const { return media + QString("/hls/ts/seg_%1.ts").arg(i % 24, 3, 10, QChar('0')); }

    // Adds up the segments alone. Comparing totalBytes with this sum shows that keys, init
    // sections and playlists are not part of it.
    static qint64 segmentBytes(const QString &folder, int count)
    {
        qint64 total = 0;
        for (int i = 0; i < count; ++i)
            total += QFileInfo(folder + QString("/seg_%1.ts").arg(i)).size();
        return total;
    }

private slots:
    // The media folder is both what the server serves and what the downloaded files are compared
    // with.
    void initTestCase()
    {
        QVERIFY(server.start());
        media = QString::fromStdString(server.mediaDir());
    }

    // Called before each data row as well as each test. A rule that was not used up would
    // otherwise strike the next test, and old records would spoil its request counts.
    void init()
    {
        server.clearFaults();
        server.clearRequests();
        server.clearRawResponses();
    }

    // Every playlist kind and address form, file by file against the server's media.
    void fullDownload_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<int>("segments");
        QTest::addColumn<QString>("extension");
        // Pairs the fixed local name of a key or init section with its source inside the media
        // folder.
        QTest::addColumn<Files>("special");
        QTest::newRow("ts, relative") << "/media/hls/ts/index.m3u8" << "hls/ts" << 24 << "ts" << Files{};
        QTest::newRow("ts, root-relative") << "/media-root/hls/ts/index.m3u8" << "hls/ts" << 24 << "ts" << Files{};
        QTest::newRow("aes, absolute") << "/media-abs/hls/aes/index.m3u8" << "hls/aes" << 12 << "ts"
                                       << Files{{"key_0", "enc.key"}};
        // The key sits in a subfolder here, yet its local name is still the flat key_0.
        QTest::newRow("aes without IV, mixed") << "/media-mixed/hls/aes-seq/index.m3u8" << "hls/aes-seq" << 12 << "ts"
                                               << Files{{"key_0", "k/enc.key"}};
        QTest::newRow("fmp4, root-relative") << "/media-root/hls/fmp4/index.m3u8" << "hls/fmp4" << 12 << "m4s"
                                             << Files{{"init_0", "init.mp4"}};
        // v2 has the highest plain BANDWIDTH, but its line names AVERAGE-BANDWIDTH first.
        QTest::newRow("master") << "/media/hls/master/master.m3u8" << "hls/master/v1" << 5 << "ts" << Files{};
    }
    void fullDownload()
    {
        QFETCH(QString, path);
        QFETCH(QString, folder);
        QFETCH(int, segments);
        QFETCH(QString, extension);
        QFETCH(Files, special);

        DownloadFixture f;
        f.open();
        // This waits only until the task is queued. The transfer itself goes on while the QTRY
        // macro below runs the event loop.
        QCoro::waitFor(f.service->enqueue(DownloadFixture::request("phim-a", "tap-1", url(path))));
        const QString id = "phim-a_tap-1";
        QTRY_COMPARE_WITH_TIMEOUT(f.status(id), DownloadStatus::completed, 20000);

        // A copy, so the later checks all look at the same moment.
        const DownloadTask task = *f.task(id);
        QCOMPARE(task.downloadPath, f.downloads() + "/" + id);
        QCOMPARE(task.totalSegments, segments);
        QCOMPARE(task.downloadedSegments, segments);
        QCOMPARE(task.progress, 1.0);
        QCOMPARE(task.totalBytes, segmentBytes(task.downloadPath, segments));
        // A lower bound, because the service may notify more often: 24 segments need at least 27.
        QVERIFY(f.notifications >= segments + 3); // new task, downloading, totals, each segment, completed

        QStringList expectedNames = {"local.m3u8"};
        for (int i = 0; i < segments; ++i) {
            // Server names are padded to three digits and local ones are not, so seg_007.m4s is
            // stored as seg_7.ts. Local segments end in .ts whatever the source's extension.
            const QString source = media + "/" + folder + QString("/seg_%1.%2").arg(i, 3, 10, QChar('0')).arg(extension);
            QCOMPARE(DownloadFixture::read(task.downloadPath + QString("/seg_%1.ts").arg(i)), DownloadFixture::read(source));
            expectedNames.append(QString("seg_%1.ts").arg(i));
        }
        for (const auto &[name, source] : special) {
            QCOMPARE(DownloadFixture::read(task.downloadPath + "/" + name), DownloadFixture::read(media + "/" + folder + "/" + source));
            expectedNames.append(name);
        }
        expectedNames.sort();
        // Comparing the full list of names also catches files that should not be there, which the
        // checks by name above would miss.
        QCOMPARE(filesUnder(task.downloadPath), expectedNames); // no partial files left

        const QString local = QString::fromUtf8(DownloadFixture::read(task.downloadPath + "/local.m3u8"));
        QCOMPARE(local, expectedLocal(media + "/" + folder + "/index.m3u8"));
        QCOMPARE(*QCoro::waitFor(f.service->getLocalM3u8Path(id)), task.downloadPath + "/local.m3u8");
        // The saved list must hold the same task as memory, field for field.
        QCOMPARE(f.stored().value(0), task);
        for (const auto &record : server.requests())
            QCOMPARE(QString::fromStdString(record.header("User-Agent")), QString("Mozilla/5.0"));
    }

    // Forms other producers write: one file cut into byte ranges (the range tag after or
    // before "#EXTINF", offsets left out), an init section that is a range too, and
    // scheme-relative addresses with durations missing and a comment before the header.
    // Every local file is its range or its file; the local playlist names only local files.
    void otherProducersForms_data()
    {
        QTest::addColumn<QString>("path");
        // It may differ from the playlist that is downloaded: the tag-first form is checked
        // against the ranges of index.m3u8, which describes the same cuts.
        QTest::addColumn<QString>("source"); // the generated playlist that names the same files
        QTest::addColumn<QString>("whole");  // the one file of a single-file stream
        QTest::newRow("single-file TS") << "/media/hls/single-ts/index.m3u8" << "hls/single-ts/index.m3u8"
                                        << "hls/single-ts/index.ts";
        QTest::newRow("single-file TS, range tag first") << "/media/hls/single-ts/tag-first.m3u8"
                                                         << "hls/single-ts/index.m3u8" << "hls/single-ts/index.ts";
        QTest::newRow("single-file fMP4") << "/media-abs/hls/single-fmp4/index.m3u8" << "hls/single-fmp4/index.m3u8"
                                          << "hls/single-fmp4/index.m4s";
        QTest::newRow("scheme-relative, durations missing") << "/media-scheme/hls/ts/loose.m3u8"
                                                            << "hls/ts/loose.m3u8" << "";
    }
    void otherProducersForms()
    {
        QFETCH(QString, path);
        QFETCH(QString, source);
        QFETCH(QString, whole);

        DownloadFixture f;
        f.open();
        QCoro::waitFor(f.service->enqueue(DownloadFixture::request("o", "1", url(path))));
        QTRY_COMPARE_WITH_TIMEOUT(f.status("o_1"), DownloadStatus::completed, 20000);
        const DownloadTask task = *f.task("o_1");

        const int segments = segmentCount(media + "/" + source);
        // Pins the count, since the loops below would pass without checking anything if the helper
        // found no segments.
        QCOMPARE(segments, 12);
        QCOMPARE(task.totalSegments, segments);
        QCOMPARE(task.downloadedSegments, segments);
        QCOMPARE(task.totalBytes, segmentBytes(task.downloadPath, segments));
        QStringList expectedNames = {"local.m3u8"};
        for (int i = 0; i < segments; ++i)
            expectedNames.append(QString("seg_%1.ts").arg(i));

        QList<QByteArray> expected; // the init section, when there is one, then the segments
        QStringList ranges;
        if (whole.isEmpty()) {
            for (int i = 0; i < segments; ++i)
                expected.append(DownloadFixture::read(media + QString("/hls/ts/seg_%1.ts").arg(i, 3, 10, QChar('0'))));
            QCOMPARE(requestsTo("^/media/hls/ts/seg_0\\d\\d\\.ts$"), segments);
            // An address starting with "//" has to be resolved against the scheme. Glued onto the
            // path instead, it would leave a double slash in a recorded request.
            QCOMPARE(requestsTo("//"), 0);
        } else {
            const QByteArray file = DownloadFixture::read(media + "/" + whole);
            for (const auto &[offset, length] : rangesOf(media + "/" + source)) {
                expected.append(file.mid(offset, length));
                // The end of an HTTP range is inclusive: offset 1000 with length 500 is
                // "bytes=1000-1499".
                ranges.append(QString("bytes=%1-%2").arg(offset).arg(offset + length - 1));
            }
            // The fMP4 stream has one range more than it has segments, for its init section.
            QCOMPARE(expected.size(), segments + (whole.endsWith(".m4s") ? 1 : 0));
            QStringList asked; // only the ranges are fetched, each once (in any order)
            // Picks the requests for the media file itself by its last path part, such as
            // index.ts, leaving out the playlist.
            for (const auto &record : server.requests())
                if (QString::fromStdString(record.path).endsWith(whole.section('/', -1)))
                    asked.append(QString::fromStdString(record.header("Range")));
            asked.sort();
            ranges.sort();
            QCOMPARE(asked, ranges);
        }
        // Taking the init section off the front shifts the rest, so that expected[i] is segment i
        // in the loop below. This has to come before that loop.
        if (expected.size() > segments) {
            QCOMPARE(DownloadFixture::read(task.downloadPath + "/init_0"), expected.takeFirst());
            expectedNames.append("init_0");
        }
        for (int i = 0; i < segments; ++i)
            QCOMPARE(DownloadFixture::read(task.downloadPath + QString("/seg_%1.ts").arg(i)), expected[i]);
        expectedNames.sort();
        QCOMPARE(filesUnder(task.downloadPath), expectedNames);

        // Header first, a duration before every local segment, no ranges, nothing remote.
        const QStringList local = QString::fromUtf8(DownloadFixture::read(task.downloadPath + "/local.m3u8")).split('\n');
        QCOMPARE(local.first(), QString("#EXTM3U"));
        QCOMPARE(local.filter("BYTERANGE"), QStringList());
        QCOMPARE(local.filter("127.0.0.1"), QStringList());
        QStringList segmentLines, expectedLines;
        for (int i = 1; i < local.size(); ++i) {
            if (!local[i].startsWith('#')) {
                segmentLines.append(local[i]);
                expectedLines.append(QString("seg_%1.ts").arg(expectedLines.size()));
                // The tag must stand directly before the address, even where the source playlist
                // gave no duration.
                QVERIFY2(local[i - 1].startsWith("#EXTINF:2"), qPrintable(local[i - 1]));
            }
        }
        QCOMPARE(segmentLines, expectedLines);
        QCOMPARE(local.filter("#EXTINF").size(), segments);
    }

    // A master whose variant names an audio group with its own rendition: the audio is
    // downloaded into its own folder and counted; "local.m3u8" names both local playlists.
    // A pause during the audio resumes there.
    void separateAudio()
    {
        DownloadFixture f;
        f.open();
        const QString video = media + "/hls/audio/video";
        const QString audio = media + "/hls/audio/audio";
        const int videoSegments = segmentCount(video + "/index.m3u8");
        const int audioSegments = segmentCount(audio + "/index.m3u8");
        // Audio segment 2 must exist and have others after it, or the pause would not fall in the
        // middle of the audio.
        QVERIFY(videoSegments >= 5 && audioSegments >= 5);
        const int total = videoSegments + audioSegments;

        // Holding audio segment 2 for two seconds stops the count at all the video segments plus
        // audio 0 and 1.
        fault("/hls/audio/audio/seg_002\\.ts$", 1, 0, 2000);
        QCoro::waitFor(f.service->enqueue(DownloadFixture::request("am", "1", url("/media-root/hls/audio/master.m3u8"))));
        QTRY_COMPARE_WITH_TIMEOUT(f.task("am_1")->downloadedSegments, videoSegments + 2, 20000);
        QCOMPARE(f.task("am_1")->totalSegments, total);
        QCoro::waitFor(f.service->pause("am_1"));
        QTRY_COMPARE_WITH_TIMEOUT(f.status("am_1"), DownloadStatus::paused, 2000);
        server.clearRequests();
        QCoro::waitFor(f.service->resume("am_1"));
        QTRY_COMPARE_WITH_TIMEOUT(f.status("am_1"), DownloadStatus::completed, 20000);
        // A resume reads the master and both media playlists again, but asks for no video segment.
        // The segment paths start with /media/ although the playlists came from /media-root/.
        QStringList expectedRequests = {"/media-root/hls/audio/master.m3u8", "/media-root/hls/audio/video/index.m3u8",
                                        "/media-root/hls/audio/audio/index.m3u8"};
        // Counting audio 0 and 1 as done, the rest are all asked for, including those that may
        // have arrived uncounted before the pause.
        for (int i = 2; i < audioSegments; ++i)
            expectedRequests.append(QString("/media/hls/audio/audio/seg_%1.ts").arg(i, 3, 10, QChar('0')));
        QCOMPARE(requestedPaths(), DownloadFixture::playlistsFirst(expectedRequests));

        const DownloadTask task = *f.task("am_1");
        QCOMPARE(task.totalSegments, total);
        QCOMPARE(task.downloadedSegments, total);
        QStringList names = {"audio/local.m3u8", "local.m3u8", "video.m3u8"};
        // Covers both folders, since totalBytes is one sum over video and audio.
        qint64 bytes = 0;
        for (int i = 0; i < videoSegments; ++i) {
            const QString name = QString("seg_%1.ts").arg(i);
            QCOMPARE(DownloadFixture::read(task.downloadPath + "/" + name),
                     DownloadFixture::read(video + QString("/seg_%1.ts").arg(i, 3, 10, QChar('0'))));
            bytes += QFileInfo(task.downloadPath + "/" + name).size();
            names.append(name);
        }
        for (int i = 0; i < audioSegments; ++i) {
            const QString name = QString("audio/seg_%1.ts").arg(i);
            QCOMPARE(DownloadFixture::read(task.downloadPath + "/" + name),
                     DownloadFixture::read(audio + QString("/seg_%1.ts").arg(i, 3, 10, QChar('0'))));
            bytes += QFileInfo(task.downloadPath + "/" + name).size();
            names.append(name);
        }
        names.sort();
        QCOMPARE(filesUnder(task.downloadPath), names);
        QCOMPARE(task.totalBytes, bytes);
        // With separate audio the video playlist takes the name video.m3u8, because local.m3u8 is
        // needed for the master that joins the two.
        QCOMPARE(QString::fromUtf8(DownloadFixture::read(task.downloadPath + "/video.m3u8")), expectedLocal(video + "/index.m3u8"));
        QCOMPARE(QString::fromUtf8(DownloadFixture::read(task.downloadPath + "/audio/local.m3u8")),
                 expectedLocal(audio + "/index.m3u8"));
        // The master is spelled out in full. Its addresses are relative to the task's folder, so
        // the copy refers to nothing on the server.
        QCOMPARE(QString::fromUtf8(DownloadFixture::read(task.downloadPath + "/local.m3u8")),
                 QString("#EXTM3U\n#EXT-X-MEDIA:TYPE=AUDIO,GROUP-ID=\"audio\",NAME=\"audio_1\",LANGUAGE=\"vi\",DEFAULT=YES,"
                         "AUTOSELECT=YES,URI=\"audio/local.m3u8\"\n#EXT-X-STREAM-INF:BANDWIDTH=228800,RESOLUTION=320x180,"
                         "CODECS=\"avc1.42c00c,mp4a.40.2\",AUDIO=\"audio\"\nvideo.m3u8"));
        QCOMPARE(*QCoro::waitFor(f.service->getLocalM3u8Path("am_1")), task.downloadPath + "/local.m3u8");
    }

    void localPlaylistText()
    {
        DownloadFixture f;
        f.open();
        QCoro::waitFor(f.service->enqueue(DownloadFixture::request("p", "e", url("/media-abs/hls/aes-seq/index.m3u8"))));
        QTRY_COMPARE_WITH_TIMEOUT(f.status("p_e"), DownloadStatus::completed, 20000);
        // Written out by hand instead of through expectedLocal, so a mistake in that helper cannot
        // hide one in the service. The media sequence has to stay at 5: with no IV in the key
        // line, AES-128 segments take theirs from the sequence number, and seg_0 would not decrypt
        // with another start.
        QString expected = "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:2\n#EXT-X-MEDIA-SEQUENCE:5\n"
                           "#EXT-X-PLAYLIST-TYPE:VOD\n#EXT-X-KEY:METHOD=AES-128,URI=\"key_0\"\n";
        for (int i = 0; i < 12; ++i)
            expected += QString("#EXTINF:2.000000,\nseg_%1.ts\n").arg(i);
        expected += "#EXT-X-ENDLIST";
        QCOMPARE(QString::fromUtf8(DownloadFixture::read(f.downloads() + "/p_e/local.m3u8")), expected);
    }

    // Newest queued first; the same title and episode from another server is the same task.
    void queueOrderAndDuplicates()
    {
        DownloadFixture f;
        f.open();
        // The first task starts at once and the other two wait behind it, which is what makes the
        // order below visible.
        for (const QString v : {"v0", "v1", "v2"})
            QCoro::waitFor(f.service->enqueue(
                DownloadFixture::request("phim", v, url("/media/hls/master/" + v + "/index.m3u8"))));
        QCOMPARE(f.status("phim_v0"), DownloadStatus::downloading);
        const int before = f.notifications;
        // Same slug and episode but another address: the call changes nothing and notifies no one.
        QCoro::waitFor(f.service->enqueue(DownloadFixture::request("phim", "v0", url("/media/hls/ts/index.m3u8"))));
        QCOMPARE(f.notifications, before);
        QCOMPARE(f.service->tasks().size(), 3);
        QCOMPARE(f.service->tasks().first().id, QString("phim_v2"));
        QCOMPARE(f.service->getTask("phim", "v1")->m3u8Url, url("/media/hls/master/v1/index.m3u8"));

        for (const QString id : {"phim_v0", "phim_v1", "phim_v2"})
            QTRY_COMPARE_WITH_TIMEOUT(f.status(id), DownloadStatus::completed, 20000);
        const QStringList playlists = requestedPaths().filter("index.m3u8");
        // v0 was already running, then v2 overtakes v1 as the newer one. The list also shows that
        // the duplicate's address was never fetched, since hls/ts/index.m3u8 would appear here.
        QCOMPARE(playlists, QStringList({"/media/hls/master/v0/index.m3u8", "/media/hls/master/v2/index.m3u8",
                                         "/media/hls/master/v1/index.m3u8"}));
    }

    // A failing or dropped segment is tried again; the sixth failure fails the task,
    // which keeps its counted segments and continues from there on retry.
    void retries()
    {
        DownloadFixture f;
        f.open();
        fault("/hls/aes/seg_003\\.ts$", 3);
        fault("/hls/aes/seg_005\\.ts$", 2, 0, 0, 1000); // connection dropped after 1000 bytes, twice
        QCoro::waitFor(f.service->enqueue(DownloadFixture::request("a", "1", url("/media/hls/aes/index.m3u8"))));
        QTRY_COMPARE_WITH_TIMEOUT(f.status("a_1"), DownloadStatus::completed, 20000);
        // Three failures and the success make four requests; for segment 5, two dropped
        // connections and the success make three.
        QCOMPARE(requestsTo("aes/seg_003"), 4);
        QCOMPARE(requestsTo("aes/seg_005"), 3);
        QCOMPARE(DownloadFixture::read(f.downloads() + "/a_1/seg_5.ts"), DownloadFixture::read(media + "/hls/aes/seg_005.ts"));

        server.clearRequests();
        // Six failures use up the first try and its five retries. They also use up the rule, so
        // the later retry of the task meets a server that works.
        fault("/hls/aes-seq/seg_004\\.ts$", 6);
        QCoro::waitFor(f.service->enqueue(DownloadFixture::request("b", "1", url("/media/hls/aes-seq/index.m3u8"))));
        QTRY_COMPARE_WITH_TIMEOUT(f.status("b_1"), DownloadStatus::failed, 20000);
        QCOMPARE(requestsTo("aes-seq/seg_004"), 6);
        const DownloadTask failed = *f.task("b_1");
        // Segments 0 to 3 are counted, and a count of 4 is also the index from which the retry
        // goes on.
        QCOMPARE(failed.downloadedSegments, 4);
        QCOMPARE(f.stored().value(0).status, DownloadStatus::failed);
        // A failed task keeps its key and counted segments, but no partial file and no local
        // playlist.
        QCOMPARE(filesUnder(failed.downloadPath), QStringList({"key_0", "seg_0.ts", "seg_1.ts", "seg_2.ts", "seg_3.ts"}));

        server.clearRequests();
        QCoro::waitFor(f.service->retry("b_1"));
        QTRY_COMPARE_WITH_TIMEOUT(f.status("b_1"), DownloadStatus::completed, 20000);
        QCOMPARE(requestsTo("seg_00[0-3]|enc\\.key"), 0);
        // 12 segments less the 4 already counted leaves 8, each asked for once.
        QCOMPARE(requestsTo("aes-seq/seg_"), 8);
        for (int i = 0; i < 12; ++i)
            QCOMPARE(DownloadFixture::read(failed.downloadPath + QString("/seg_%1.ts").arg(i)),
                     DownloadFixture::read(media + QString("/hls/aes-seq/seg_%1.ts").arg(i, 3, 10, QChar('0'))));
        QCOMPARE(f.task("b_1")->totalBytes, segmentBytes(failed.downloadPath, 12));
    }

    // The faults a transfer meets, one segment at a time and with four in flight: the
    // same notifications in the same order, and files identical to the server's media.
    void faultMatrix_data()
    {
        QTest::addColumn<QList<sample::FaultRule>>("rules"); // on segments of /media/bench/20
        QTest::addColumn<int>("pauseAt"); // pause when this many are counted, then resume (-1: no pause)
        QTest::addColumn<int>("failsAt"); // the task fails with this many counted, a retry completes (-1: none)
        // The segment text goes inside a group, so it can be an alternation or a class: "3|4" hits
        // segments 3 and 4, and "1[0-2]" hits 10 to 12.
        const auto rule = [](const std::string &segments, int failNext, long long closeAfter = -1,
                             long long throttle = 0, int delayMs = 0) {
            sample::FaultRule r;
            r.pathPattern = "/bench/20/seg_(" + segments + ")\\.ts$";
            r.failNext = failNext;
            r.closeAfterBytes = closeAfter;
            r.throttleBytesPerSecond = throttle;
            r.delayMs = delayMs;
            return r;
        };
        // Four failures stay below the six that would fail the task, even if one segment took them
        // all.
        QTest::newRow("fail next 4") << QList{rule("3|4", 4)} << -1 << -1;
        QTest::newRow("closed mid-body") << QList{rule("2|9", 3, 1000)} << -1 << -1;
        // With failNext 0 the throttle applies to each matching request and not just the first
        // few.
        QTest::newRow("throttled") << QList{rule("1[0-2]", 0, -1, 400000)} << -1 << -1;
        QTest::newRow("pause during segment 7 of 20") << QList{rule("7", 1, -1, 0, 1000)} << 7 << -1;
        // Segments 0 to 3 are counted before segment 4 gives up, hence the 4 in the last column.
        QTest::newRow("a segment fails for good") << QList{rule("4", 6)} << -1 << 4;
        // Segment 5 has run out of tries while 3 is still coming: 3 and 4 are counted first.
        QTest::newRow("a later segment fails first") << QList{rule("5", 6), rule("3", 1, -1, 0, 1000)} << -1 << 5;
    }
    void faultMatrix()
    {
        QFETCH(QList<sample::FaultRule>, rules);
        QFETCH(int, pauseAt);
        QFETCH(int, failsAt);
        const QString id = "m_20";

        QList<QStringList> traces;
        // One segment at a time sets the reference trace, and four in flight must reproduce it.
        // Both passes do the same steps with a new fixture.
        for (const int inFlight : {1, 4}) {
            // Rules count down as they strike, so the second pass needs them cleared and added
            // afresh to meet the same faults.
            server.clearFaults();
            server.clearRequests();
            for (const sample::FaultRule &r : rules)
                server.addFault(r);
            DownloadFixture f;
            // Set before open(), so that the service opened there is the one that works with this
            // number.
            f.segmentsInFlight = inFlight;
            f.open();
            QStringList trace;
            // Added before the task is queued, so that the first notification is in the trace too.
            f.service->addListener([&] {
                const auto task = f.task(id);
                // A notification may come when the task is not in the list, and then there is
                // nothing to record.
                if (!task)
                    return;
                // Holds status, counters, progress and bytes, so traces differ if a segment is
                // counted out of turn or a size is added at another moment. With 7 of 20 counted,
                // the middle reads "7/20".
                trace.append(QString("%1 %2/%3 %4 bytes %5")
                                 .arg(int(task->status))
                                 .arg(task->downloadedSegments)
                                 .arg(task->totalSegments)
                                 .arg(task->progress)
                                 .arg(task->totalBytes));
            });
            QCoro::waitFor(f.service->enqueue(DownloadFixture::request("m", "20", url("/media/bench/20.m3u8"))));
            const QString folder = f.downloads() + "/" + id;
            if (pauseAt >= 0) {
                // Segment pauseAt is held back; with four in flight a later one is already whole, uncounted.
                QTRY_COMPARE_WITH_TIMEOUT(f.task(id)->downloadedSegments, pauseAt, 20000);
                // Segment 9 being whole while 7 is held shows that later segments really are
                // fetched ahead. With one in flight this could not happen, so the wait is left
                // out.
                if (inFlight > 1)
                    QTRY_VERIFY(QFileInfo::exists(folder + QString("/seg_%1.ts").arg(pauseAt + 2)));
                // Checked once more because the wait above let events run: a whole segment 9 must
                // not have raised the count.
                QCOMPARE(f.task(id)->downloadedSegments, pauseAt);
                QCoro::waitFor(f.service->pause(id));
            }
            // A row uses at most one of the two columns; with both at -1 the task is expected to
            // run through.
            const DownloadStatus stop = pauseAt >= 0 ? DownloadStatus::paused
                                        : failsAt >= 0 ? DownloadStatus::failed
                                                       : DownloadStatus::completed;
            QTRY_COMPARE_WITH_TIMEOUT(f.status(id), stop, 20000);
            // The status can change before the service has finished its work, so the files are
            // looked at only once it is idle.
            QTRY_VERIFY(!f.service->isBusy());
            if (stop != DownloadStatus::completed) {
                // The unused column is -1, so the larger value is the one in use: max(7, -1) is 7.
                const int counted = std::max(pauseAt, failsAt);
                QCOMPARE(f.task(id)->downloadedSegments, counted);
                QCOMPARE(f.stored().value(0), *f.task(id));
                // The bench playlist has no key or init section, so the number of files equals the
                // number of counted segments. Later segments that arrived ahead must have been
                // removed.
                QCOMPARE(filesUnder(f.downloads() + "/" + id).size(), counted); // nothing uncounted is left
                if (pauseAt >= 0) // one at a time, the next segment is first asked for after the resume
                    QCOMPARE(requestsTo(QString("/bench/20/seg_%1\\.ts$").arg(pauseAt + 2)), inFlight == 1 ? 0 : 1);
                // Whatever is left of the rules must not disturb the second run, which is expected
                // to complete.
                server.clearFaults();
                QCoro::waitFor(stop == DownloadStatus::paused ? f.service->resume(id) : f.service->retry(id));
                QTRY_COMPARE_WITH_TIMEOUT(f.status(id), DownloadStatus::completed, 20000);
            }
            QTRY_VERIFY(!f.service->isBusy());
            QStringList names = {"local.m3u8"};
            for (int i = 0; i < 20; ++i) {
                QCOMPARE(DownloadFixture::read(folder + QString("/seg_%1.ts").arg(i)), DownloadFixture::read(benchSegment(i)));
                names.append(QString("seg_%1.ts").arg(i));
            }
            names.sort();
            QCOMPARE(filesUnder(folder), names);
            QCOMPARE(f.task(id)->totalBytes, segmentBytes(folder, 20));
            QCOMPARE(f.stored().value(0), *f.task(id));
            traces.append(trace);
        }
        // Guards against two empty traces being equal: the 20 segments and at least three other
        // changes have to be there.
        QVERIFY(traces[0].size() >= 20 + 3);
        QCOMPARE(traces[1], traces[0]);
    }

    // A segment that is slow to answer keeps its turn but not the others' places: the
    // ones after it go on being fetched (uncounted) while it is awaited.
    void slowSegmentHoldsNoPlace()
    {
        const QString id = "m_20";
        server.addFault([] {
            sample::FaultRule r;
            r.pathPattern = "/bench/20/seg_2\\.ts$";
            r.failNext = 1;
            // Long enough for segments 3 to 9 to arrive while segment 2 is still awaited.
            r.delayMs = 3000;
            return r;
        }());
        DownloadFixture f;
        f.segmentsInFlight = 4;
        f.open();
        QCoro::waitFor(f.service->enqueue(DownloadFixture::request("m", "20", url("/media/bench/20.m3u8"))));
        const QString folder = f.downloads() + "/" + id;
        // Four places in all: one by one after a held window, segment 9 would wait for 6 to be counted.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(folder + "/seg_9.ts"), 10000);
        // Segment 9 is on disk, yet only 0 and 1 count, because counting follows playlist order.
        QCOMPARE(f.task(id)->downloadedSegments, 2);
        QTRY_COMPARE_WITH_TIMEOUT(f.status(id), DownloadStatus::completed, 20000);
        for (int i = 0; i < 20; ++i)
            QCOMPARE(DownloadFixture::read(folder + QString("/seg_%1.ts").arg(i)), DownloadFixture::read(benchSegment(i)));
        QTRY_VERIFY(!f.service->isBusy());
    }

    // A server that goes silent ends the request at the receive limit; the retry gets the file.
    void receiveTimeout()
    {
        DownloadFixture f;
        // The second limit, 300 ms, is far below the 2000 ms of silence set on the next line, so
        // the first request is cut off.
        f.open({}, DownloadTimeouts{std::chrono::milliseconds(5000), std::chrono::milliseconds(300)});
        fault("/hls/master/v0/seg_002\\.ts$", 1, 0, 2000);
        QCoro::waitFor(f.service->enqueue(DownloadFixture::request("slow", "1", url("/media/hls/master/v0/index.m3u8"))));
        QTRY_COMPARE_WITH_TIMEOUT(f.status("slow_1"), DownloadStatus::completed, 10000);
        // The request that timed out and the one that fetched the file. A single request would
        // mean the silence had simply been waited out.
        QCOMPARE(requestsTo("v0/seg_002"), 2);
        QCOMPARE(DownloadFixture::read(f.downloads() + "/slow_1/seg_2.ts"), DownloadFixture::read(media + "/hls/master/v0/seg_002.ts"));
    }

    void pauseAndResume()
    {
        DownloadFixture f;
        f.open();
        // Holds segment 7 for two seconds, which leaves time to pause while exactly 0 to 6 are
        // counted.
        fault("/bench/20/seg_7\\.ts$", 1, 0, 2000);
        QCoro::waitFor(f.service->enqueue(DownloadFixture::request("bench", "20", url("/media/bench/20.m3u8"))));
        QTRY_COMPARE_WITH_TIMEOUT(f.task("bench_20")->downloadedSegments, 7, 20000);
        QCOMPARE(f.status("bench_20"), DownloadStatus::downloading); // segment 7 is in flight
        QCoro::waitFor(f.service->pause("bench_20"));
        // The limit of one second is shorter than the delay on segment 7, so a pause that waited
        // for the answer would fail here.
        QTRY_COMPARE_WITH_TIMEOUT(f.status("bench_20"), DownloadStatus::paused, 1000); // the request stops at once
        QTRY_VERIFY(!f.service->isBusy());
        const DownloadTask paused = *f.task("bench_20");
        QCOMPARE(paused.downloadedSegments, 7);
        QCOMPARE(f.stored().value(0), paused);
        QCOMPARE(filesUnder(paused.downloadPath).size(), 7); // seg_0 … seg_6, no partial file

        server.clearRequests();
        QCoro::waitFor(f.service->resume("bench_20"));
        QTRY_COMPARE_WITH_TIMEOUT(f.status("bench_20"), DownloadStatus::completed, 20000);
        QStringList expected = {"/media/bench/20.m3u8"};
        // The playlist is read again and the segments go on from 7, the first one not counted.
        for (int i = 7; i < 20; ++i)
            expected.append(QString("/media/bench/20/seg_%1.ts").arg(i));
        QCOMPARE(requestedPaths(), DownloadFixture::playlistsFirst(expected));
        for (int i = 0; i < 20; ++i)
            QCOMPARE(DownloadFixture::read(paused.downloadPath + QString("/seg_%1.ts").arg(i)), DownloadFixture::read(benchSegment(i)));
        QCOMPARE(f.task("bench_20")->totalBytes, segmentBytes(paused.downloadPath, 20));

        // Pausing a queued task and resuming a task that is not paused.
        fault("/bench/21/seg_2\\.ts$", 1, 0, 1500);
        // Its slow segment 2 keeps the service occupied, so that bench_22 is still queued when it
        // is paused.
        QCoro::waitFor(f.service->enqueue(DownloadFixture::request("bench", "21", url("/media/bench/21.m3u8"))));
        QCoro::waitFor(f.service->enqueue(DownloadFixture::request("bench", "22", url("/media/bench/22.m3u8"))));
        QCOMPARE(f.status("bench_22"), DownloadStatus::queued);
        QCoro::waitFor(f.service->pause("bench_22"));
        QCOMPARE(f.status("bench_22"), DownloadStatus::paused);
        // Retry must leave a paused task alone, since only resume may start it again.
        QCoro::waitFor(f.service->retry("bench_22"));
        QCOMPARE(f.status("bench_22"), DownloadStatus::paused);
        QTRY_COMPARE_WITH_TIMEOUT(f.status("bench_21"), DownloadStatus::completed, 20000);
        QTRY_VERIFY(!f.service->isBusy());
        // When bench_21 is done the service goes idle and does not pick up the paused task.
        QCOMPARE(f.status("bench_22"), DownloadStatus::paused);
    }

    void cancelAndDeleteAll()
    {
        DownloadFixture f;
        f.open();
        // Three seconds on segment 3 make sure that the cancel meets a transfer in flight.
        fault("/bench/10/seg_3\\.ts$", 1, 0, 3000);
        QCoro::waitFor(f.service->enqueue(DownloadFixture::request("c", "1", url("/media/bench/10.m3u8"))));
        QTRY_COMPARE_WITH_TIMEOUT(f.task("c_1")->downloadedSegments, 3, 20000);
        QCoro::waitFor(f.service->cancel("c_1"));
        // The task and its folder are gone as soon as cancel returns, before the service is known
        // to be idle.
        QVERIFY(!f.task("c_1"));
        QVERIFY(!QFileInfo::exists(f.downloads() + "/c_1"));
        QTRY_VERIFY(!f.service->isBusy());
        // Gives late events of the stopped transfer time to arrive before the list is looked at
        // again.
        QTest::qWait(100);
        QVERIFY(!f.task("c_1")); // the transfer's cancellation does not bring it back as paused
        QVERIFY(f.stored().isEmpty());

        // One completed, one transferring, one queued.
        QCoro::waitFor(f.service->enqueue(DownloadFixture::request("d", "1", url("/media/hls/master/v0/index.m3u8"))));
        QTRY_COMPARE_WITH_TIMEOUT(f.status("d_1"), DownloadStatus::completed, 20000);
        fault("/bench/11/seg_2\\.ts$", 1, 0, 3000);
        QCoro::waitFor(f.service->enqueue(DownloadFixture::request("d", "2", url("/media/bench/11.m3u8"))));
        QCoro::waitFor(f.service->enqueue(DownloadFixture::request("d", "3", url("/media/bench/12.m3u8"))));
        // With 0 and 1 counted and segment 2 held back, d_2 is certain to be in transfer and d_3
        // still waits in the queue.
        QTRY_COMPARE_WITH_TIMEOUT(f.task("d_2")->downloadedSegments, 2, 20000);
        const int before = f.notifications;
        QCoro::waitFor(f.service->deleteAll());
        QVERIFY(f.notifications > before);
        QVERIFY(f.service->tasks().isEmpty());
        QTRY_VERIFY(!f.service->isBusy());
        QTest::qWait(100);
        QVERIFY(f.service->tasks().isEmpty());
        QVERIFY(f.stored().isEmpty());
        QCOMPARE(filesUnder(f.downloads()), QStringList());
        // The queued task must not start in the gap left by the transfer that was stopped.
        QCOMPARE(requestsTo("bench/12"), 0);
    }

    // Loss pauses the transfer in progress; the next queued task fails while offline;
    // the return resumes the paused one. The platform's monitor is started by the
    // first transfer, not by loading the list (the program's start-up).
    void connectivityLossAndReturn()
    {
        DownloadFixture f;
        f.open();
        QCoro::waitFor(f.service->ensureLoaded());
        QCOMPARE(f.connectivity.starts, 0);
        // Segment 5 is held so that the loss of the network finds the transfer at a known count.
        fault("/bench/20/seg_5\\.ts$", 1, 0, 2000);
        QCoro::waitFor(f.service->enqueue(DownloadFixture::request("net", "a", url("/media/bench/20.m3u8"))));
        QTRY_COMPARE_WITH_TIMEOUT(f.task("net_a")->downloadedSegments, 5, 20000);
        QCOMPARE(f.connectivity.starts, 1);
        QCoro::waitFor(f.service->enqueue(DownloadFixture::request("net", "b", url("/media/hls/ts/index.m3u8"))));
        QCOMPARE(f.status("net_b"), DownloadStatus::queued);

        // Set before the loss is reported, because net_b is started as soon as net_a makes way and
        // has to meet a failing server.
        const int offline = fault(".*", 0, 503); // every request fails while "offline"
        f.connectivity.report({"none"});
        QTRY_COMPARE_WITH_TIMEOUT(f.status("net_a"), DownloadStatus::paused, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(f.status("net_b"), DownloadStatus::failed, 5000);
        QCOMPARE(f.task("net_a")->downloadedSegments, 5);
        // An empty report counts as offline, just like "none".
        f.connectivity.report({}); // still offline: nothing changes
        QVERIFY(!f.service->isBusy());

        // The server has to answer again before the return is reported, as the report itself sets
        // off the resume.
        server.removeFault(offline);
        // One working connection is enough to be online, even with "none" in the same report.
        f.connectivity.report({"none", "wifi"});
        QTRY_COMPARE_WITH_TIMEOUT(f.status("net_a"), DownloadStatus::completed, 20000);
        // The return of the network resumes what the loss had paused; a failed task waits for the
        // user's retry.
        QCOMPARE(f.status("net_b"), DownloadStatus::failed);
        QCOMPARE(f.connectivity.starts, 1); // once, whatever the transfers after the first
        f.connectivity.report({"ethernet"}); // no task left to resume
        QTest::qWait(50);
        QVERIFY(!f.service->isBusy());
    }

    // A playlist that cannot be fetched fails at once (no retries); a body that is not a
    // playlist, a playlist without whole segments or with a broken range, and a master
    // playlist without a media playlist behind it fail with a console line.
    void playlistFailures()
    {
        DownloadFixture f;
        f.open();
        QStringList lines;
        // Console output is collected in the list for exact comparison, and the previous sink goes
        // back at the end of the test.
        const auto previous = Console::setSink([&lines](const QString &line) { lines.append(line); });
        server.setRawResponse("/media/html/index.m3u8", 200, "text/html", "<html>Bảo trì</html>");
        // Has the header but no segment, unlike the "blank" body further down, which lacks the
        // header too. The two give different messages.
        server.setRawResponse("/media/empty/index.m3u8", 200, "application/vnd.apple.mpegurl", "#EXTM3U\n\n#EXT-X-ENDLIST\n");

        QCoro::waitFor(f.service->enqueue(DownloadFixture::request("x", "404", url("/media/hls/none/index.m3u8"))));
        QTRY_COMPARE_WITH_TIMEOUT(f.status("x_404"), DownloadStatus::failed, 5000);
        // A segment would be tried up to six times, but a playlist that answers with an error is
        // asked for once.
        QCOMPARE(requestsTo("/media/hls/none/"), 1);
        QCOMPARE(lines, QStringList()); // HTTP failures print nothing

        QCoro::waitFor(f.service->enqueue(DownloadFixture::request("x", "html", url("/media/html/index.m3u8"))));
        QTRY_COMPARE_WITH_TIMEOUT(f.status("x_html"), DownloadStatus::failed, 5000);
        QCOMPARE(lines, QStringList({"[DownloadService] download error: not an HLS playlist: " + url("/media/html/index.m3u8")}));

        // What cannot make a playable copy fails with its reason, leaving no local playlist.
        server.setRawResponse("/media/blank/index.m3u8", 200, "application/vnd.apple.mpegurl", "");
        server.setRawResponse("/media/comment/index.m3u8", 200, "application/vnd.apple.mpegurl", "# only a comment\n");
        server.setRawResponse("/media/parts/index.m3u8", 200, "application/vnd.apple.mpegurl",
                              "#EXTM3U\n#EXT-X-TARGETDURATION:2\n#EXT-X-PART-INF:PART-TARGET=1\n"
                              "#EXT-X-PART:DURATION=1,URI=\"p0.m4s\"\n#EXT-X-PRELOAD-HINT:TYPE=PART,URI=\"p1.m4s\"\n");
        server.setRawResponse("/media/range/index.m3u8", 200, "application/vnd.apple.mpegurl",
                              "#EXTM3U\n#EXTINF:2,\n#EXT-X-BYTERANGE:10@x\n/media/hls/ts/seg_000.ts\n");
        // An empty reason marks the case whose message quotes the faulty tag instead of ending
        // with the playlist's address.
        const QList<std::pair<QString, QString>> unplayable = {
            {"empty", "no segments in the playlist: "}, {"blank", "not an HLS playlist: "},
            {"comment", "not an HLS playlist: "}, {"parts", "only low-latency parts, no whole segments: "},
            {"range", ""}};
        for (const auto &[name, reason] : unplayable) {
            lines.clear();
            QCoro::waitFor(f.service->enqueue(DownloadFixture::request("x", name, url("/media/" + name + "/index.m3u8"))));
            QTRY_COMPARE_WITH_TIMEOUT(f.status("x_" + name), DownloadStatus::failed, 5000);
            const QString expected = reason.isEmpty() ? "invalid byte range in the playlist: #EXT-X-BYTERANGE:10@x"
                                                      : reason + url("/media/" + name + "/index.m3u8");
            QCOMPARE(lines, QStringList({"[DownloadService] download error: " + expected}));
            QVERIFY(!QFile::exists(f.downloads() + "/x_" + name + "/local.m3u8"));
        }
        // The range playlist names this segment, so the broken range must be found before anything
        // is fetched.
        QCOMPARE(requestsTo("seg_000"), 0);

        // A master whose variant address is parted from its tag by a blank line names no
        // variant; a master behind a master is not followed either. Both fail instead of
        // "completing" with a local playlist that points at nothing.
        server.setRawResponse("/media/blank/master.m3u8", 200, "application/vnd.apple.mpegurl",
                              "#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=800000\n\nv0/index.m3u8\n");
        server.setRawResponse("/media/nested/master.m3u8", 200, "application/vnd.apple.mpegurl",
                              "#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=800000\ninner.m3u8\n");
        server.setRawResponse("/media/nested/inner.m3u8", 200, "application/vnd.apple.mpegurl",
                              "#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=800000\n/media/hls/ts/index.m3u8\n");
        for (const QString name : {"blank", "nested"}) {
            lines.clear();
            QCoro::waitFor(f.service->enqueue(DownloadFixture::request("m", name, url("/media/" + name + "/master.m3u8"))));
            QTRY_COMPARE_WITH_TIMEOUT(f.status("m_" + name), DownloadStatus::failed, 5000);
            QCOMPARE(lines, QStringList({"[DownloadService] download error: no media playlist behind the master playlist: "
                                         + url("/media/" + name + "/master.m3u8")}));
            QVERIFY(!QFile::exists(f.downloads() + "/m_" + name + "/local.m3u8"));
            // A failed task offers no local path to play from.
            QCOMPARE(QCoro::waitFor(f.service->getLocalM3u8Path("m_" + name)), std::nullopt);
        }
        QCOMPARE(requestsTo("/media/blank/master.m3u8"), 2); // the master, then once more as its own variant
        Console::setSink(previous);
    }

    // Loading turns an interrupted transfer into a pause without notifying; ids and
    // stored paths can never lead outside the downloads folder.
    void loadingAndPathSafety()
    {
        DownloadFixture f;
        const QString outside = f.profile.path() + "/outside";
        QVERIFY(QDir().mkpath(outside));
        QFile keep(outside + "/keep.bin");
        // The content is 8 bytes long, so the write is known to be complete before the file serves
        // as a witness.
        QVERIFY(keep.open(QIODevice::WriteOnly) && keep.write("precious") == 8);
        keep.close();

        f.open();
        DownloadTask tampered{.id = "t_1", .videoSlug = "t", .videoTitle = "T", .thumb = "", .episodeSlug = "1",
                              .episodeName = "1", .m3u8Url = url("/media/hls/master/v0/index.m3u8"), .serverName = "s"};
        tampered.status = DownloadStatus::downloading;
        tampered.downloadPath = outside;
        // Claims two finished segments that do not exist in the task's own folder. The resumed
        // download still has to deliver all five.
        tampered.downloadedSegments = 2;
        // Differs from the first in that its id climbs out of the folder as well, and it claims to
        // be completed, so that nothing but the path check stands between it and playback.
        DownloadTask escaping = tampered;
        escaping.id = "../../outside";
        escaping.status = DownloadStatus::completed;
        escaping.downloadPath = f.downloads() + "/../../outside";
        // The tasks are written straight to the store, and the second open() below makes a service
        // that reads them as if from an earlier run.
        QCoro::waitFor(f.store->saveTasks({tampered, escaping}));
        f.open();

        QCoro::waitFor(f.service->ensureLoaded());
        // Turning the transfer into a pause is part of loading, so listeners hear nothing of it.
        QCOMPARE(f.notifications, 0);
        QCOMPARE(f.status("t_1"), DownloadStatus::paused);
        QVERIFY(!f.service->isBusy());
        QVERIFY(!QCoro::waitFor(f.service->getLocalM3u8Path("../../outside")));

        // Resuming moves the tampered task into its own folder; nothing is written outside.
        QCoro::waitFor(f.service->resume("t_1"));
        QTRY_COMPARE_WITH_TIMEOUT(f.status("t_1"), DownloadStatus::completed, 20000);
        QCOMPARE(f.task("t_1")->downloadPath, f.downloads() + "/t_1");
        QCOMPARE(f.task("t_1")->downloadedSegments, 5);
        QCOMPARE(filesUnder(outside), QStringList({"keep.bin"}));

        // Slugs that would change the path.
        QCoro::waitFor(f.service->enqueue(DownloadFixture::request("..", "../../../outside", url("/media/hls/master/v0/index.m3u8"))));
        QCoro::waitFor(f.service->enqueue(DownloadFixture::request("a\\..\\b", QString("c") + QChar(0) + "d", url("/media/hls/master/v0/index.m3u8"))));
        QTRY_COMPARE_WITH_TIMEOUT(f.status(".._../../../outside"), DownloadStatus::completed, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(f.status(QString("a\\..\\b_c") + QChar(0) + "d"), DownloadStatus::completed, 20000);
        for (const auto &task : f.service->tasks()) {
            // The tampered entry is left out because it keeps its stored path and was never
            // downloaded.
            if (task.status != DownloadStatus::completed || task.id == escaping.id)
                continue;
            // The parent must be the downloads folder itself, so a nested folder would fail just
            // as one outside would.
            QCOMPARE(QFileInfo(task.downloadPath).absolutePath(), f.downloads());
            QVERIFY(QFileInfo::exists(*QCoro::waitFor(f.service->getLocalM3u8Path(task.id))));
        }

        // Removal is the riskier direction: cancelling an entry whose stored path leads elsewhere
        // must not delete what lies there.
        QCoro::waitFor(f.service->cancel("../../outside"));
        QCoro::waitFor(f.service->deleteAll());
        QCOMPARE(filesUnder(outside), QStringList({"keep.bin"}));
        QCOMPARE(filesUnder(f.downloads()), QStringList());
    }

    void storageStatsAndLocalPath()
    {
        DownloadFixture f;
        QString queried;
        // Replaces the query of the real drive with fixed numbers and notes which folder it was
        // asked about.
        f.open([&queried](QString folder) -> QCoro::Task<DriveSpace> {
            queried = folder;
            co_return DriveSpace{1000, 250};
        });
        const StorageStats empty = QCoro::waitFor(f.service->getStorageStats());
        // With nothing downloaded yet the first number is 0, and the other two are the drive's
        // own, passed on unchanged.
        QCOMPARE(empty, StorageStats(0, 1000, 250));
        QCOMPARE(queried, f.documents());

        QCoro::waitFor(f.service->enqueue(DownloadFixture::request("s", "1", url("/media/hls/fmp4/index.m3u8"))));
        QTRY_COMPARE_WITH_TIMEOUT(f.status("s_1"), DownloadStatus::completed, 20000);
        qint64 total = 0;
        // Counts each file in the downloads folder, including the init section and the local
        // playlist, so it is larger than the task's totalBytes.
        for (const QString &name : filesUnder(f.downloads()))
            total += QFileInfo(f.downloads() + "/" + name).size();
        QCOMPARE(QCoro::waitFor(f.service->getStorageStats()).downloadBytes(), total);

        QVERIFY(QCoro::waitFor(f.service->getLocalM3u8Path("s_1")));
        // Deletes the files behind the service's back. The list still says completed, so the path
        // must be checked on disk at each call.
        QVERIFY(QDir(f.downloads() + "/s_1").removeRecursively());
        QVERIFY(!QCoro::waitFor(f.service->getLocalM3u8Path("s_1")));
        QVERIFY(!QCoro::waitFor(f.service->getLocalM3u8Path("missing")));
    }
};

QTEST_GUILESS_MAIN(TestDownloadService)
#include "test_download_service.moc"
