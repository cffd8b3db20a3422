/*
 * Checks the HLS playlist functions on literal text and the task folder rules on real temporary
 * directories. The media playlist tests give one text to parseSegments, parseSpecialFiles and
 * createLocalM3u8, since the three must agree: segment N in the list is seg_N in the local
 * playlist, and the keys of the special files are the names written into the URI attributes. For
 * master playlists, the result of chooseVariant leads to audioRendition, and both end up in
 * createLocalMaster. The folder tests look at the disk as well as at return values.
 */
#include "services/hls/download_error.h"
#include "services/hls/playlist.h"
#include "services/hls/task_folder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace hls;

// Qt Test finds the private slots through the meta-object and runs them as tests; a slot with a
// _data twin runs once for each row the twin adds.
class TestHlsPlaylist : public QObject
{
    Q_OBJECT

private slots:
    void resolvedUrls_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QString>("expected");
        QTest::newRow("root, port 8443") << "https://cdn.example:8443/a/b" << "/x/seg.ts"
                                         << "https://cdn.example:8443/x/seg.ts";
        // The default port of the scheme is dropped from a root address, while the 8443 and 8080
        // rows keep theirs.
        QTest::newRow("root, default https port named") << "https://cdn.example:443/a" << "/x/seg.ts"
                                                        << "https://cdn.example/x/seg.ts";
        QTest::newRow("root, no port") << "http://127.0.0.1/a/b" << "/x/seg.ts" << "http://127.0.0.1/x/seg.ts";
        QTest::newRow("root, http on 8080") << "http://127.0.0.1:8080/a" << "/seg.ts" << "http://127.0.0.1:8080/seg.ts";
        QTest::newRow("relative") << "http://h/a/b" << "seg.ts" << "http://h/a/b/seg.ts";
        // A relative reference is joined as text: dots are not folded and the query stays on.
        QTest::newRow("relative keeps dots and query") << "http://h/a" << "../s.ts?t=1" << "http://h/a/../s.ts?t=1";
        QTest::newRow("absolute http") << "https://h/a" << "http://other/s.ts" << "http://other/s.ts";
        QTest::newRow("absolute https") << "http://h/a" << "https://other:9/s.ts" << "https://other:9/s.ts";
        // Only the scheme comes from the base here; its port 8443 belongs to the other host and
        // must not be carried over.
        QTest::newRow("scheme-relative, https") << "https://h:8443/a" << "//cdn.example/x/s.ts"
                                                << "https://cdn.example/x/s.ts";
        QTest::newRow("scheme-relative, http with port") << "http://h/a" << "//127.0.0.1:9000/s.ts"
                                                         << "http://127.0.0.1:9000/s.ts";
    }
    void resolvedUrls()
    {
        QFETCH(QString, base);
        QFETCH(QString, reference);
        QFETCH(QString, expected);
        QCOMPARE(resolveUrl(base, reference), expected);
    }

    // The query goes first and then the last path part, without a trailing slash. An address with
    // no slash at all comes back unchanged.
    void baseUrls()
    {
        QCOMPARE(baseUrl("http://h:1/a/b/index.m3u8?x=1"), QString("http://h:1/a/b"));
        QCOMPARE(baseUrl("index.m3u8"), QString("index.m3u8"));
    }

    void bestVariant_data()
    {
        QTest::addColumn<QString>("master");
        QTest::addColumn<QString>("expected");
        // A later variant wins only with a strictly higher bandwidth, so hi-a stays ahead of hi-b
        // at 2500000 each.
        QTest::newRow("first of equal highest")
            << "#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=800000\nlow.m3u8\n#EXT-X-STREAM-INF:BANDWIDTH=2500000\nhi-a.m3u8\n"
               "#EXT-X-STREAM-INF:BANDWIDTH=2500000\nhi-b.m3u8\n"
            << "http://h/p/hi-a.m3u8";
        // The address has to be the very next line after the stream tag. When no variant
        // qualifies, the master's own address is returned.
        QTest::newRow("blank line before the address: no variant")
            << "#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=800000\n\nlow.m3u8\n" << "http://h/p/master.m3u8";
        // The number that stands first in the line ranks the variant: v1 counts as 900000 and v2
        // as 700000, so v1 wins although v2 also names 1400000.
        QTest::newRow("average bandwidth first counts")
            << "#EXT-X-STREAM-INF:BANDWIDTH=900000,AVERAGE-BANDWIDTH=500000\nv1.m3u8\n"
               "#EXT-X-STREAM-INF:AVERAGE-BANDWIDTH=700000,BANDWIDTH=1400000\nv2.m3u8\n"
            << "http://h/p/v1.m3u8";
        // A variant ranked 0 must still beat having none. The row also covers CRLF line ends,
        // which must not stick to the address.
        QTest::newRow("no bandwidth counts as 0") << "#EXT-X-STREAM-INF:RESOLUTION=1x1\r\n/root/v.m3u8\r\n"
                                                  << "http://h/root/v.m3u8";
        // A tag is not taken for the address, and the search does not move on to the line after
        // it.
        QTest::newRow("tag line after the stream tag") << "#EXT-X-STREAM-INF:BANDWIDTH=5\n#EXT-X-FOO\nv.m3u8\n"
                                                       << "http://h/p/master.m3u8";
    }
    void bestVariant()
    {
        QFETCH(QString, master);
        QFETCH(QString, expected);
        QCOMPARE(pickBestVariant(master, "http://h/p/master.m3u8"), expected);
    }

    // The example of the local playlist, byte for byte, with the files read from the same text.
    void localPlaylistExample()
    {
        const QString media = "#EXTM3U\n#EXT-X-TARGETDURATION:6\n#EXT-X-KEY:METHOD=AES-128,URI=\"k/enc.key\"\n"
                              "#EXTINF:6.0,\n\na/000.ts\n#EXTINF:6.0,\n/media/001.ts\n#EXT-X-ENDLIST\n";
        const QString base = "http://127.0.0.1:8080/v";
        // The second address starts with a slash, so it loses the /v of the base but keeps port
        // 8080.
        QCOMPARE(parseSegments(media, base), QList<Resource>({{"http://127.0.0.1:8080/v/a/000.ts", {}},
                                                              {"http://127.0.0.1:8080/media/001.ts", {}}}));
        const SpecialFiles files = parseSpecialFiles(media, base);
        QCOMPARE(files, SpecialFiles({{"key_0", {"http://127.0.0.1:8080/v/k/enc.key", {}}}}));
        // The blank line between "#EXTINF" and its address is gone, and the joined lines end
        // without a line break.
        QCOMPARE(createLocalM3u8(media, files),
                 QString("#EXTM3U\n#EXT-X-TARGETDURATION:6\n#EXT-X-KEY:METHOD=AES-128,URI=\"key_0\"\n"
                         "#EXTINF:6.0,\nseg_0.ts\n#EXTINF:6.0,\nseg_1.ts\n#EXT-X-ENDLIST"));
    }

    // Every address line is a segment, whatever tags stand between it and its "#EXTINF",
    // and one without a duration gets the target duration in the local playlist; keys
    // without URI and maps get their own counters; comment lines before the header and
    // low-latency parts are left out.
    void segmentLinesAndSpecialFiles()
    {
        // The text mixes CRLF with LF and pads s2 with spaces, so lines have to be trimmed before
        // they are judged. s1 has no "#EXTINF" of its own, and the second map has an empty URI.
        const QString media = "# made by a sink\r\n#EXTM3U\r\n#EXT-X-TARGETDURATION:4\n#EXT-X-KEY:METHOD=NONE\n"
                              "#EXT-X-MAP:URI=\"init.mp4\"\n#EXTINF:2,\n#EXT-X-PROGRAM-DATE-TIME:2024-01-01T00:00:00Z\n"
                              "s0.m4s\ns1.m4s\n#EXTINF:2,\n  s2.m4s  \n#EXT-X-KEY:METHOD=AES-128,URI=\"/k1\",IV=0x1\n"
                              "#EXT-X-MAP:URI=\"\"\n#EXTINF:2,\n#EXT-X-PART:DURATION=1,URI=\"p.0.m4s\"\ns3.m4s\n"
                              "#EXT-X-PRELOAD-HINT:TYPE=PART,URI=\"p.1.m4s\"\n#EXT-X-ENDLIST\n";
        const QString base = "http://h/f";
        QList<Resource> expected;
        // The list holds char literals; turning each into a QString is what lets the + below join
        // strings.
        for (const QString name : {"s0", "s1", "s2", "s3"})
            expected.append({"http://h/f/" + name + ".m4s", {}});
        QCOMPARE(parseSegments(media, base), expected);
        QVERIFY(hasParts(media));
        const SpecialFiles files = parseSpecialFiles(media, base);
        // METHOD=NONE uses up no number, so the later AES-128 key is key_0. The map with the empty
        // URI adds no entry.
        QCOMPARE(files, SpecialFiles({{"init_0", {"http://h/f/init.mp4", {}}}, {"key_0", {"http://h/k1", {}}}}));
        // s1 gets "#EXTINF:4," from the target duration of 4. Names end in .ts whatever the source
        // extension was, and the date tag keeps its place between the duration and its segment.
        QCOMPARE(createLocalM3u8(media, files),
                 QString("#EXTM3U\n#EXT-X-TARGETDURATION:4\n#EXT-X-KEY:METHOD=NONE\n#EXT-X-MAP:URI=\"init_0\"\n"
                         "#EXTINF:2,\n#EXT-X-PROGRAM-DATE-TIME:2024-01-01T00:00:00Z\nseg_0.ts\n#EXTINF:4,\nseg_1.ts\n"
                         "#EXTINF:2,\nseg_2.ts\n#EXT-X-KEY:METHOD=AES-128,URI=\"key_0\",IV=0x1\n#EXT-X-MAP:URI=\"\"\n"
                         "#EXTINF:2,\nseg_3.ts\n#EXT-X-ENDLIST"));
        // Without a usable target duration, a missing duration is written as 0.
        QCOMPARE(createLocalM3u8("#EXTM3U\n#EXT-X-TARGETDURATION:x\ns.ts\n", {}),
                 QString("#EXTM3U\n#EXT-X-TARGETDURATION:x\n#EXTINF:0,\nseg_0.ts"));
        // A playlist without segments keeps its trimmed, non-empty lines.
        QCOMPARE(createLocalM3u8(" #EXTM3U \n\n#EXT-X-ENDLIST\n", {}), QString("#EXTM3U\n#EXT-X-ENDLIST"));
        // The attribute's own value is replaced, also when its text stands earlier in the
        // line; a line before the header names nothing.
        const QString odd = "stray.ts\n#EXTM3U\n#EXT-X-KEY:METHOD=AES-128,URI=\"AES\"\n#EXTINF:1,\ns.ts\n";
        // The stray line must not take number 0, or each later segment would be shifted by one
        // against the local names.
        QCOMPARE(parseSegments(odd, base), QList<Resource>({{"http://h/f/s.ts", {}}}));
        // Replacing the first "AES" in the line would give METHOD=key_0-128 and leave the URI as
        // it was.
        QCOMPARE(createLocalM3u8(odd, parseSpecialFiles(odd, base)),
                 QString("#EXTM3U\n#EXT-X-KEY:METHOD=AES-128,URI=\"key_0\"\n#EXTINF:1,\nseg_0.ts"));
        QVERIFY(parseSegments("#EXTM3U\n#EXT-X-PART:DURATION=1,URI=\"p.m4s\"\n", base).isEmpty());
        // The cut falls before the part line and so also before the later preload hint, leaving
        // neither to be found.
        QVERIFY(!hasParts(media.left(media.indexOf("#EXT-X-PART"))));
    }

    // Ranges of one file: the tag before or after "#EXTINF", an offset left out continues
    // where the previous range of the same address ended; the local playlist holds none.
    void byteRanges()
    {
        // The tag is written length@offset, while ByteRange holds the offset first. 500@100 ends
        // at 600, so the following 300 starts there and ends at 900. other.m4s has no earlier
        // range and starts at 0. Its range does not disturb all.m4s, whose 70 goes on at 900. The
        // last segment has no tag and means the whole file.
        const QString media = "#EXTM3U\n#EXT-X-TARGETDURATION:2\n#EXT-X-MAP:URI=\"all.m4s\",BYTERANGE=\"100@0\"\n"
                              "#EXTINF:2,\n#EXT-X-BYTERANGE:500@100\nall.m4s\n#EXT-X-BYTERANGE:300\n#EXTINF:2,\nall.m4s\n"
                              "#EXTINF:2,\n#EXT-X-BYTERANGE:50\nother.m4s\n#EXTINF:2,\n#EXT-X-BYTERANGE:70\nall.m4s\n"
                              "#EXTINF:2,\nall.m4s\n#EXT-X-ENDLIST\n";
        const QString base = "http://h/f";
        QCOMPARE(parseSegments(media, base),
                 QList<Resource>({{"http://h/f/all.m4s", ByteRange{100, 500}}, {"http://h/f/all.m4s", ByteRange{600, 300}},
                                  {"http://h/f/other.m4s", ByteRange{0, 50}}, {"http://h/f/all.m4s", ByteRange{900, 70}},
                                  {"http://h/f/all.m4s", {}}}));
        const SpecialFiles files = parseSpecialFiles(media, base);
        QCOMPARE(files, SpecialFiles({{"init_0", {"http://h/f/all.m4s", ByteRange{0, 100}}}}));
        // Each range becomes a file of its own, so five segments from two addresses give seg_0 to
        // seg_4. The map loses its BYTERANGE attribute too, because init_0 already holds just
        // those bytes.
        QString local = "#EXTM3U\n#EXT-X-TARGETDURATION:2\n#EXT-X-MAP:URI=\"init_0\"\n";
        for (int i = 0; i < 5; ++i)
            local += QString("#EXTINF:2,\nseg_%1.ts\n").arg(i);
        QCOMPARE(createLocalM3u8(media, files), local + "#EXT-X-ENDLIST");
        // The attribute first, and an init section without offset.
        const QString first = "#EXTM3U\n#EXT-X-MAP:BYTERANGE=\"64\",URI=\"i.mp4\"\n#EXTINF:1,\ns.m4s\n";
        // An init section without an offset starts at 0, so "64" covers bytes 0 to 63.
        QCOMPARE(parseSpecialFiles(first, base), SpecialFiles({{"init_0", {"http://h/f/i.mp4", ByteRange{0, 64}}}}));
        // Removing the leading attribute has to take its comma along, or the tag would start with
        // an empty attribute.
        QCOMPARE(createLocalM3u8(first, parseSpecialFiles(first, base)),
                 QString("#EXTM3U\n#EXT-X-MAP:URI=\"init_0\"\n#EXTINF:1,\nseg_0.ts"));

        // In order: a zero length, no number, a negative length, nothing at all, an @ without
        // offset, and a number too large for 64 bits.
        for (const QString bad : {"#EXT-X-BYTERANGE:0@5", "#EXT-X-BYTERANGE:abc", "#EXT-X-BYTERANGE:-5@0",
                                  "#EXT-X-BYTERANGE:", "#EXT-X-BYTERANGE:5@", "#EXT-X-BYTERANGE:99999999999999999999"}) {
            // A bad range has to stop the parse; dropping it quietly would turn the segment into
            // the whole file.
            QVERIFY_THROWS_EXCEPTION(PlaylistError, parseSegments("#EXTM3U\n" + bad + "\n#EXTINF:1,\ns.ts\n", base));
        }
        // The range attribute of a map is held to the same rule, in parseSpecialFiles.
        QVERIFY_THROWS_EXCEPTION(PlaylistError,
                                 parseSpecialFiles("#EXTM3U\n#EXT-X-MAP:URI=\"i.mp4\",BYTERANGE=\"x\"\n", base));
    }

    // The first line that is neither blank nor a plain comment must be the header, after trimming.
    void playlistText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("playlist");
        QTest::newRow("header") << "#EXTM3U\n#EXT-X-ENDLIST" << true;
        QTest::newRow("blank lines, then header") << "\n \r\n  #EXTM3U\n" << true;
        QTest::newRow("comments first") << "# sink 1.0\n\n# another\n#EXTM3U\n" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("blank") << " \n\n" << false;
        QTest::newRow("no header") << "#EXTINF:2,\ns.ts\n" << false;
        QTest::newRow("comment only") << "# nothing\n" << false;
        // A line starting with "#EXT" is a tag, not a comment, so it may not come before the
        // header.
        QTest::newRow("tag before header") << "#EXT-X-VERSION:3\n#EXTM3U\n" << false;
        // The header has to be a line of its own; finding the text somewhere inside is not enough.
        QTest::newRow("html") << "<html>#EXTM3U</html>" << false;
    }
    void playlistText()
    {
        QFETCH(QString, text);
        QFETCH(bool, playlist);
        QCOMPARE(isPlaylistText(text), playlist);
    }

    // The chosen variant's audio group picks its rendition: the default one, else the
    // first; a rendition without URI is muxed into the video, so there is none.
    void audioRenditions()
    {
        // The entries are laid out to mislead a loose parser: hi-en stands before the default
        // hi-vi, a default subtitle entry shares the group name hi, and both a NAME and a CODECS
        // value hold commas inside their quotes.
        const QString master =
            "#EXTM3U\n"
            "#EXT-X-MEDIA:TYPE=AUDIO,GROUP-ID=\"lo\",NAME=\"Tiếng Việt, gốc\",LANGUAGE=\"vi\",URI=\"a/lo-vi.m3u8\"\n"
            "#EXT-X-MEDIA:TYPE=AUDIO,GROUP-ID=\"hi\",NAME=\"en\",LANGUAGE=\"en\",URI=\"//cdn.example/hi-en.m3u8\"\n"
            "#EXT-X-MEDIA:TYPE=SUBTITLES,GROUP-ID=\"hi\",NAME=\"s\",DEFAULT=YES,URI=\"subs.m3u8\"\n"
            "#EXT-X-MEDIA:TYPE=AUDIO,GROUP-ID=\"hi\",NAME=\"vi\",DEFAULT=YES,CHANNELS=\"2\",URI=\"/hi-vi.m3u8\"\n"
            "#EXT-X-MEDIA:TYPE=AUDIO,GROUP-ID=\"muxed\",NAME=\"main\",DEFAULT=YES\n"
            "#EXT-X-STREAM-INF:BANDWIDTH=800000,AUDIO=\"lo\"\nlo.m3u8\n"
            "#EXT-X-STREAM-INF:BANDWIDTH=2000000,CODECS=\"avc1.4d401f,mp4a.40.2\",RESOLUTION=1280x720,"
            "SUBTITLES=\"hi\",AUDIO=\"hi\"\nhi.m3u8\n"
            "#EXT-X-STREAM-INF:BANDWIDTH=100,AUDIO=\"muxed\"\nm.m3u8\n";
        const QString url = "https://h/p/master.m3u8";
        const Variant variant = chooseVariant(master, url);
        QCOMPARE(variant.url, QString("https://h/p/hi.m3u8"));
        // SUBTITLES="hi" stands before AUDIO in the same line, and the commas inside CODECS must
        // not split the attributes.
        QCOMPARE(variant.audioGroup, QString("hi"));
        const auto hi = audioRendition(master, url, variant.audioGroup);
        QVERIFY(hi);
        // The subtitle entry is also marked default and comes earlier, so the type has to be
        // checked as well as the group.
        QCOMPARE(hi->url, QString("https://h/hi-vi.m3u8"));
        // No entry of group lo is marked default, so its first one is taken.
        const auto lo = audioRendition(master, url, "lo");
        QVERIFY(lo);
        QCOMPARE(lo->url, QString("https://h/p/a/lo-vi.m3u8"));
        QVERIFY(!audioRendition(master, url, "muxed"));
        QVERIFY(!audioRendition(master, url, "missing"));
        // A variant without an AUDIO attribute has no group to look up, and an empty name must
        // match nothing.
        QVERIFY(!audioRendition(master, url, ""));

        // The group is renamed to "audio" in both tags, which must agree for the player to link
        // them. SUBTITLES is left out because the local master has no such group, and LANGUAGE is
        // absent because the source entry had none.
        QCOMPARE(createLocalMaster(variant, *hi, "video.m3u8", "audio/local.m3u8"),
                 QString("#EXTM3U\n#EXT-X-MEDIA:TYPE=AUDIO,GROUP-ID=\"audio\",NAME=\"vi\",CHANNELS=\"2\",DEFAULT=YES,"
                         "AUTOSELECT=YES,URI=\"audio/local.m3u8\"\n"
                         "#EXT-X-STREAM-INF:BANDWIDTH=2000000,RESOLUTION=1280x720,CODECS=\"avc1.4d401f,mp4a.40.2\","
                         "AUDIO=\"audio\"\nvideo.m3u8"));
        // Cutting the text before the 2000000 variant leaves lo as the only choice. Its name must
        // survive with the comma inside, and DEFAULT=YES is written although the source entry
        // lacked it.
        QVERIFY(createLocalMaster(chooseVariant(master.left(master.indexOf("#EXT-X-STREAM-INF:BANDWIDTH=2")), url),
                                   *lo, "v.m3u8", "a/l.m3u8")
                    .contains("NAME=\"Tiếng Việt, gốc\",LANGUAGE=\"vi\",DEFAULT=YES"));
    }

    // kept tells whether the id may serve as the folder name unchanged; otherwise nameFor has to
    // make up another one.
    void taskFolderNames_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("kept");
        QTest::newRow("plain") << "phim-abc_tap-1" << true;
        QTest::newRow("vietnamese") << QString::fromUtf8("phim-đẹp_tập-1") << true;
        QTest::newRow("parent") << ".." << false;
        QTest::newRow("dot") << "." << false;
        QTest::newRow("slash") << "../../etc_x" << false;
        QTest::newRow("backslash") << "..\\..\\x_y" << false;
        // Joined from pieces because a plain literal would end at the NUL.
        QTest::newRow("nul") << QString("a") + QChar(0) + "b_c" << false;
        QTest::newRow("drive") << "C:_x" << false;
        QTest::newRow("control") << "a\nb_c" << false;
        QTest::newRow("empty") << "" << false;
        // 300 letters are over the limit of 200 bytes checked below.
        QTest::newRow("too long") << QString(300, 'a') << false;
    }
    void taskFolderNames()
    {
        QFETCH(QString, id);
        QFETCH(bool, kept);
        QTemporaryDir temp;
        const QString downloads = temp.path() + "/downloads";
        const QString name = TaskFolder::nameFor(id);
        QCOMPARE(name == id, kept);
        QVERIFY(!name.contains('/') && !name.contains('\\') && !name.contains(QChar(0)) && name != ".." && name != ".");
        // Counted in UTF-8 bytes rather than characters, since a letter such as đ takes two.
        QVERIFY(name.toUtf8().size() <= 200);
        const QString path = TaskFolder::pathFor(downloads, id);
        // Asked before the folder is made, so the answer must not depend on its existence.
        QVERIFY(TaskFolder::isTaskFolder(downloads, path));
        QVERIFY(QDir().mkpath(path));
        // The folder has to be a direct child of downloads, not something deeper or beside it.
        QCOMPARE(QFileInfo(path).absoluteDir().absolutePath(), QFileInfo(downloads).absoluteFilePath());
        // Distinct unsafe ids keep distinct folders.
        if (!kept)
            QVERIFY(TaskFolder::nameFor(id + "x") != name);
    }

    // Deleting is confined to the downloads folder, whatever path a tampered list holds.
    void deletionStaysInside()
    {
        QTemporaryDir temp;
        const QString downloads = temp.path() + "/docs/downloads";
        const QString outside = temp.path() + "/outside";
        QVERIFY(QDir().mkpath(downloads + "/task") && QDir().mkpath(outside));
        // The marker shows whether a deletion ever reached outside; it is looked for after each
        // attempt.
        QFile marker(outside + "/keep.txt");
        QVERIFY(marker.open(QIODevice::WriteOnly));
        marker.write("keep");
        marker.close();
        QVERIFY(QFile::link(outside, downloads + "/link"));

        // The list holds outside both plainly and through "..", downloads in several spellings,
        // and its parents. "link/.." is downloads when folded as text but the temporary folder
        // when the link is followed. The last path names outside for any C call that stops at the
        // NUL.
        for (const QString &path : {outside, downloads + "/../../outside", downloads, downloads + "/",
                                    downloads + "/.", temp.path(), QString("/"), downloads + "/link/..",
                                    QString(outside + QChar(0) + "x")}) {
            QVERIFY2(!TaskFolder::isTaskFolder(downloads, path), qPrintable(path));
            // Called although the check above refused the path, so removeConfined has to refuse by
            // itself and not rely on its caller.
            TaskFolder::removeConfined(downloads, path);
            QVERIFY2(QFile::exists(outside + "/keep.txt"), qPrintable(path));
            QVERIFY(QFileInfo(downloads).isDir());
        }
        // A link inside is removed as a link; its target stays.
        TaskFolder::removeConfined(downloads, downloads + "/link");
        // isSymLink looks at the link itself, not at what it points to.
        QVERIFY(!QFileInfo(downloads + "/link").isSymLink());
        QVERIFY(QFile::exists(outside + "/keep.txt"));
        // An ordinary task folder does go away, so the refusals above do not come from removing
        // nothing at all.
        TaskFolder::removeConfined(downloads, downloads + "/task");
        QVERIFY(!QFileInfo::exists(downloads + "/task"));
    }
};

// Runs without an application object, so tests added here cannot count on an event loop. The moc
// include below is needed because the Q_OBJECT class is defined in a source file.
QTEST_APPLESS_MAIN(TestHlsPlaylist)
#include "test_hls_playlist.moc"
