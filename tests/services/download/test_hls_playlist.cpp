#include "services/hls/playlist.h"
#include "services/hls/task_folder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace hls;

class TestHlsPlaylist : public QObject
{
    Q_OBJECT

private slots:
    void resolveUrl_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QString>("expected");
        QTest::newRow("root, port 8443") << "https://cdn.example:8443/a/b" << "/x/seg.ts"
                                         << "https://cdn.example:8443/x/seg.ts";
        QTest::newRow("root, default https port named") << "https://cdn.example:443/a" << "/x/seg.ts"
                                                        << "https://cdn.example/x/seg.ts";
        QTest::newRow("root, no port") << "http://127.0.0.1/a/b" << "/x/seg.ts" << "http://127.0.0.1/x/seg.ts";
        QTest::newRow("root, http on 8080") << "http://127.0.0.1:8080/a" << "/seg.ts" << "http://127.0.0.1:8080/seg.ts";
        QTest::newRow("relative") << "http://h/a/b" << "seg.ts" << "http://h/a/b/seg.ts";
        QTest::newRow("relative keeps dots and query") << "http://h/a" << "../s.ts?t=1" << "http://h/a/../s.ts?t=1";
        QTest::newRow("absolute http") << "https://h/a" << "http://other/s.ts" << "http://other/s.ts";
        QTest::newRow("absolute https") << "http://h/a" << "https://other:9/s.ts" << "https://other:9/s.ts";
    }
    void resolveUrl()
    {
        QFETCH(QString, base);
        QFETCH(QString, reference);
        QFETCH(QString, expected);
        QCOMPARE(_resolveUrl(base, reference), expected);
    }

    void baseUrl()
    {
        QCOMPARE(_baseUrl("http://h:1/a/b/index.m3u8?x=1"), QString("http://h:1/a/b"));
        QCOMPARE(_baseUrl("index.m3u8"), QString("index.m3u8"));
    }

    void pickBestVariant_data()
    {
        QTest::addColumn<QString>("master");
        QTest::addColumn<QString>("expected");
        QTest::newRow("first of equal highest")
            << "#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=800000\nlow.m3u8\n#EXT-X-STREAM-INF:BANDWIDTH=2500000\nhi-a.m3u8\n"
               "#EXT-X-STREAM-INF:BANDWIDTH=2500000\nhi-b.m3u8\n"
            << "http://h/p/hi-a.m3u8";
        QTest::newRow("blank line before the address: no variant")
            << "#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=800000\n\nlow.m3u8\n" << "http://h/p/master.m3u8";
        QTest::newRow("average bandwidth first counts")
            << "#EXT-X-STREAM-INF:BANDWIDTH=900000,AVERAGE-BANDWIDTH=500000\nv1.m3u8\n"
               "#EXT-X-STREAM-INF:AVERAGE-BANDWIDTH=700000,BANDWIDTH=1400000\nv2.m3u8\n"
            << "http://h/p/v1.m3u8";
        QTest::newRow("no bandwidth counts as 0") << "#EXT-X-STREAM-INF:RESOLUTION=1x1\r\n/root/v.m3u8\r\n"
                                                  << "http://h/root/v.m3u8";
        QTest::newRow("tag line after the stream tag") << "#EXT-X-STREAM-INF:BANDWIDTH=5\n#EXT-X-FOO\nv.m3u8\n"
                                                       << "http://h/p/master.m3u8";
    }
    void pickBestVariant()
    {
        QFETCH(QString, master);
        QFETCH(QString, expected);
        QCOMPARE(_pickBestVariant(master, "http://h/p/master.m3u8"), expected);
    }

    // The example of the local playlist, byte for byte, with the files read from the same text.
    void localPlaylistExample()
    {
        const QString media = "#EXTM3U\n#EXT-X-TARGETDURATION:6\n#EXT-X-KEY:METHOD=AES-128,URI=\"k/enc.key\"\n"
                              "#EXTINF:6.0,\n\na/000.ts\n#EXTINF:6.0,\n/media/001.ts\n#EXT-X-ENDLIST\n";
        const QString base = "http://127.0.0.1:8080/v";
        QCOMPARE(_parseSegments(media, base),
                 QStringList({"http://127.0.0.1:8080/v/a/000.ts", "http://127.0.0.1:8080/media/001.ts"}));
        const SpecialFiles files = _parseSpecialFiles(media, base);
        QCOMPARE(files, SpecialFiles({{"key_0", "http://127.0.0.1:8080/v/k/enc.key"}}));
        QCOMPARE(_createLocalM3u8(media, files),
                 QString("#EXTM3U\n#EXT-X-TARGETDURATION:6\n#EXT-X-KEY:METHOD=AES-128,URI=\"key_0\"\n"
                         "#EXTINF:6.0,\nseg_0.ts\n#EXTINF:6.0,\nseg_1.ts\n#EXT-X-ENDLIST"));
    }

    // A segment behind a tag line is neither downloaded nor rewritten, and the numbering
    // skips it in both places; keys without URI and maps get their own counters.
    void skippedSegmentsAndSpecialFiles()
    {
        const QString media = "#EXTM3U\r\n#EXT-X-KEY:METHOD=NONE\n#EXT-X-MAP:URI=\"init.mp4\"\n"
                              "#EXTINF:2,\n#EXT-X-BYTERANGE:100@0\nskipped.ts\n"
                              "#EXTINF:2,\n  s1.m4s  \n#EXT-X-KEY:METHOD=AES-128,URI=\"/k1\",IV=0x1\n"
                              "#EXT-X-MAP:URI=\"\"\n#EXTINF:2,\ns2.m4s\n#EXT-X-ENDLIST\n";
        const QString base = "http://h/f";
        QCOMPARE(_parseSegments(media, base), QStringList({"http://h/f/s1.m4s", "http://h/f/s2.m4s"}));
        const SpecialFiles files = _parseSpecialFiles(media, base);
        QCOMPARE(files, SpecialFiles({{"init_0", "http://h/f/init.mp4"}, {"key_0", "http://h/k1"}}));
        QCOMPARE(_createLocalM3u8(media, files),
                 QString("#EXTM3U\n#EXT-X-KEY:METHOD=NONE\n#EXT-X-MAP:URI=\"init_0\"\n#EXTINF:2,\n"
                         "#EXT-X-BYTERANGE:100@0\nskipped.ts\n#EXTINF:2,\nseg_0.ts\n"
                         "#EXT-X-KEY:METHOD=AES-128,URI=\"key_0\",IV=0x1\n#EXT-X-MAP:URI=\"\"\n"
                         "#EXTINF:2,\nseg_1.ts\n#EXT-X-ENDLIST"));
        // A playlist without segments keeps its trimmed, non-empty lines.
        QCOMPARE(_createLocalM3u8(" #EXTM3U \n\n#EXT-X-ENDLIST\n", {}), QString("#EXTM3U\n#EXT-X-ENDLIST"));
    }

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
        QTest::newRow("nul") << QString("a") + QChar(0) + "b_c" << false;
        QTest::newRow("drive") << "C:_x" << false;
        QTest::newRow("control") << "a\nb_c" << false;
        QTest::newRow("empty") << "" << false;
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
        QVERIFY(name.toUtf8().size() <= 200);
        const QString path = TaskFolder::pathFor(downloads, id);
        QVERIFY(TaskFolder::isTaskFolder(downloads, path));
        QVERIFY(QDir().mkpath(path));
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
        QFile marker(outside + "/keep.txt");
        QVERIFY(marker.open(QIODevice::WriteOnly));
        marker.write("keep");
        marker.close();
        QVERIFY(QFile::link(outside, downloads + "/link"));

        for (const QString &path : {outside, downloads + "/../../outside", downloads, downloads + "/",
                                    downloads + "/.", temp.path(), QString("/"), downloads + "/link/..",
                                    QString(outside + QChar(0) + "x")}) {
            QVERIFY2(!TaskFolder::isTaskFolder(downloads, path), qPrintable(path));
            TaskFolder::removeConfined(downloads, path);
            QVERIFY2(QFile::exists(outside + "/keep.txt"), qPrintable(path));
            QVERIFY(QFileInfo(downloads).isDir());
        }
        // A link inside is removed as a link; its target stays.
        TaskFolder::removeConfined(downloads, downloads + "/link");
        QVERIFY(!QFileInfo(downloads + "/link").isSymLink());
        QVERIFY(QFile::exists(outside + "/keep.txt"));
        TaskFolder::removeConfined(downloads, downloads + "/task");
        QVERIFY(!QFileInfo::exists(downloads + "/task"));
    }
};

QTEST_APPLESS_MAIN(TestHlsPlaylist)
#include "test_hls_playlist.moc"
