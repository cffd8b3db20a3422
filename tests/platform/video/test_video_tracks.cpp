/*
 * Plays sample streams from one local HTTP server in a real player and checks the tracks, subtitle
 * text and decoder that the player reports. The server starts once, and the tests share just it
 * and its origin; each playing test builds its own controller. The player works asynchronously, so
 * a test opens a stream, polls a fresh track list until the expected entries are there, and only
 * then acts on their ids. Rendition parsing is tested on plain text, without a player.
 */
#include "core/console.h"
#include "platform/video/hls_renditions.h"
#include "platform/video/video_controller.h"
#include "sample_server.h"
#include "test_temp.h"

#include <QFile>
#include <QScopeGuard>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

// The video layer's audio and subtitle tracks, and its hardware decoding option,
// on the sample catalogue's master playlist with two audio renditions and a
// WebVTT subtitle rendition, in real mpv (no picture, no sound).
class TestVideoTracks : public QObject
{
    Q_OBJECT

    sample::SampleServer server;
    // Set once the server is up. Tests append paths that begin with a slash.
    QString origin;

    // Returns the first track with this kind and exact title, or nothing. The kind is needed
    // because the sample uses "Tiếng Việt" for both an audio and a subtitle track. The result is a
    // copy, so its selected flag does not follow later changes: call again to see them.
    static std::optional<MediaTrack> find(const VideoController &player, MediaTrack::Kind kind, const QString &title)
    {
        // Kept in a local so that begin and end belong to the same list.
        const QList<MediaTrack> tracks = player.tracks();
        const auto at = std::find_if(tracks.begin(), tracks.end(), [&](const MediaTrack &track) {
            return track.kind == kind && track.title == title;
        });
        return at == tracks.end() ? std::nullopt : std::optional<MediaTrack>(*at);
    }
    static int count(const VideoController &player, MediaTrack::Kind kind)
    {
        const QList<MediaTrack> tracks = player.tracks();
        return int(std::count_if(tracks.begin(), tracks.end(), [kind](const MediaTrack &track) { return track.kind == kind; }));
    }
    // Waits for the three tracks of the sample (the subtitle comes once the file is open).
    static bool allTracks(const VideoController &player)
    {
        // The counts are exact, so a duplicated track would keep this false and let the wait run
        // out.
        return count(player, MediaTrack::Kind::Audio) == 2 && count(player, MediaTrack::Kind::Subtitle) == 1;
    }

private slots:
    // Qt Test runs this before the test functions, and skips them all if it fails.
    void initTestCase()
    {
        QVERIFY(server.start());
        origin = QString::fromStdString(server.origin());
    }

    void renditionAttributes_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("uri");
        QTest::addColumn<bool>("isDefault");
        // Splitting at each comma would cut this name down to "Gốc".
        QTest::newRow("quoted comma in the name")
            << "#EXT-X-MEDIA:TYPE=AUDIO,GROUP-ID=\"a\",NAME=\"Gốc, bản 2\",LANGUAGE=\"en\",URI=\"o/x.m3u8\",DEFAULT=YES"
            << "Gốc, bản 2" << "en" << "o/x.m3u8" << true;
        // Attributes that are absent come back as empty strings, not as a parse failure.
        QTest::newRow("no language, no uri")
            << "#EXT-X-MEDIA:TYPE=AUDIO,GROUP-ID=\"a\",NAME=\"Chính\",DEFAULT=NO" << "Chính" << "" << "" << false;
        // The quote opened before a.m3u8 never closes, so NAME is not read as an attribute of its
        // own. The line still counts as one rendition, with its fields empty and the default flag
        // false.
        QTest::newRow("unterminated quote") << "#EXT-X-MEDIA:TYPE=AUDIO,URI=\"a.m3u8,NAME=Chính" << "" << "" << ""
                                            << false;
    }
    void renditionAttributes()
    {
        QFETCH(QString, line);
        QFETCH(QString, name);
        QFETCH(QString, language);
        QFETCH(QString, uri);
        QFETCH(bool, isDefault);
        // Wrapped in a minimal playlist: the stream address after the tag must not be counted as a
        // rendition.
        const QList<HlsRendition> renditions = HlsRendition::read(("#EXTM3U\n" + line + "\nv.m3u8\n").toUtf8());
        // Checked first because a failed comparison returns from the test, before the list is
        // indexed.
        QCOMPARE(renditions.size(), 1);
        QCOMPARE(renditions[0].name, name);
        QCOMPARE(renditions[0].language, language);
        QCOMPARE(renditions[0].uri, uri);
        QCOMPARE(renditions[0].isDefault, isDefault);
    }

    // One player goes through the whole sequence, so each step starts from the state the last one
    // left, and ids found at the start are used to the end.
    void listAndChooseTracks()
    {
        // Declared before the guard and the player, so it is destroyed after both: lines logged
        // while the player closes still have a list to go to.
        QStringList console;
        const Console::Sink previous = Console::setSink([&console](const QString &line) { console.append(line); });
        // Runs on an early return from a failed check too; otherwise the sink would keep a
        // reference to a dead list.
        const auto restore = qScopeGuard([&previous] { Console::setSink(previous); });
        VideoController player(VideoController::Options::headless());
        player.openUrl(origin + "/media/hls/tracks/master.m3u8", {{"User-Agent", "Mozilla/5.0"}});
        QTRY_VERIFY_WITH_TIMEOUT(allTracks(player), 10000);

        // Named from the renditions; the stream's default audio plays, the subtitle is off.
        const auto vietnamese = find(player, MediaTrack::Kind::Audio, "Tiếng Việt");
        const auto original = find(player, MediaTrack::Kind::Audio, "Gốc");
        const auto subtitle = find(player, MediaTrack::Kind::Subtitle, "Tiếng Việt");
        QVERIFY(vietnamese && original && subtitle);
        QCOMPARE(vietnamese->language, "vi");
        QCOMPARE(original->language, "en");
        QVERIFY(vietnamese->isDefault && vietnamese->selected && !original->selected);
        QVERIFY(!subtitle->selected);
        // Asks mpv itself, so the selected flag in the list is checked against the track really in
        // use.
        QCOMPARE(player.propertyText("current-tracks/audio/id"), QString::number(vietnamese->id));

        player.selectAudioTrack(original->id);
        QTRY_COMPARE_WITH_TIMEOUT(player.propertyText("current-tracks/audio/id"), QString::number(original->id), 5000);
        // Looked up again, since the earlier copy still carries the old flag.
        QTRY_VERIFY(find(player, MediaTrack::Kind::Audio, "Gốc")->selected);

        // Subtitles on: mpv reports the sample's first line while it is on screen (0.5 s to 4 s).
        player.selectSubtitleTrack(subtitle->id);
        player.play();
        QTRY_VERIFY(find(player, MediaTrack::Kind::Subtitle, "Tiếng Việt")->selected);
        QTRY_VERIFY2_WITH_TIMEOUT(player.position() > 1.0,
                                  qPrintable(QString("at %1, playing %2, buffering %3, error %4")
                                                 .arg(player.position()).arg(player.isPlaying())
                                                 .arg(player.isBuffering()).arg(player.error())),
                                  10000);
        // Held inside the line's time: the added subtitle file may come in later on a loaded machine.
        player.pause();
        // Past 4 s the line would be off screen and the wait for its text could not succeed;
        // failing here reports the position instead.
        QVERIFY2(player.position() < 4.0, qPrintable(QString::number(player.position())));
        QTRY_COMPARE_WITH_TIMEOUT(player.subtitleText(), QString("Xin chào, đây là phụ đề"), 10000);
        // Sought back into the line: it is read again, and shown once.
        player.seek(1.0);
        // A seek completes later and need not land exactly: anything between 0.9 and 1.1 counts.
        QTRY_VERIFY_WITH_TIMEOUT(qAbs(player.position() - 1.0) < 0.1, 5000);
        QTest::qWait(1000); // the segment is read again within this, the line twice if it were kept

        // Compared at once, without polling, so a doubled line fails instead of being waited out.
        QCOMPARE(player.subtitleText(), QString("Xin chào, đây là phụ đề"));
        player.play();

        // Id 0 stands for no subtitle track.
        player.selectSubtitleTrack(0);
        QTRY_VERIFY(!find(player, MediaTrack::Kind::Subtitle, "Tiếng Việt")->selected);
        QTRY_COMPARE(player.subtitleText(), QString());

        // One line per opening names the decoder: in software on a machine without one.
        QTRY_VERIFY(console.contains("[Video] decoder: software"));
        // Still one after the track changes and the seek, which must not log the decoder again.
        QCOMPARE(console.count("[Video] decoder: software"), 1);
    }

    void playlistWithoutRenditionsHasMpvTracksOnly()
    {
        VideoController player(VideoController::Options::headless());
        player.openUrl(origin + "/media/hls/ts/index.m3u8");
        // Waiting for the open file gives the next check its meaning: before that, zero subtitles
        // would prove nothing.
        QTRY_VERIFY_WITH_TIMEOUT(player.isInitialized() && count(player, MediaTrack::Kind::Audio) == 1, 10000);
        QCOMPARE(count(player, MediaTrack::Kind::Subtitle), 0);
    }

    // A local master opens subtitle renditions only from its own folder.
    void localMasterStaysInItsFolder()
    {
        QTemporaryDir dir(testTemplate("tracks"));
        QVERIFY(dir.isValid());
        // Opening a file for writing does not create missing folders.
        QDir(dir.path()).mkpath("sub");
        // Sits beside the temporary folder and carries its unique name, so runs do not collide: a
        // folder "x" gives "../outside-x.m3u8".
        QFile outside(dir.filePath("../outside-" + QFileInfo(dir.path()).fileName() + ".m3u8"));
        const QByteArray subPlaylist = "#EXTM3U\n#EXT-X-TARGETDURATION:10\n#EXTINF:10,\ns.vtt\n#EXT-X-ENDLIST\n";
        const QByteArray vtt = "WEBVTT\n\n00:00:00.000 --> 00:00:09.000\nDòng\n";
        // True only if the file opened and took all the bytes. The file closes on return, so the
        // player finds it complete.
        auto write = [](const QString &path, const QByteArray &data) {
            QFile file(path);
            return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
        };
        QVERIFY(write(dir.filePath("sub/index.m3u8"), subPlaylist) && write(dir.filePath("sub/s.vtt"), vtt));
        // The file really exists, so its rendition cannot be left out merely for being missing.
        QVERIFY(write(outside.fileName(), subPlaylist));
        // The video: the first TS segment of the sample, as a one-segment local playlist.
        QVERIFY(write(dir.filePath("video.m3u8"), "#EXTM3U\n#EXT-X-TARGETDURATION:2\n#EXTINF:2,\nseg_000.ts\n#EXT-X-ENDLIST\n"));
        {
            QNetworkAccessManager network;
            QNetworkReply *reply = network.get(QNetworkRequest(QUrl(origin + "/media/hls/ts/seg_000.ts")));
            // Polling also runs the event loop, without which the request would not progress. The
            // body is read only once it is complete.
            QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), 10000);
            QVERIFY(write(dir.filePath("seg_000.ts"), reply->readAll()));
            reply->deleteLater();
        }
        const QString name = QFileInfo(outside.fileName()).fileName();
        // Three renditions that differ in where they point: inside the folder, one level above it,
        // and on the web server. Their distinct names let the test tell which one was opened.
        QVERIFY(write(dir.filePath("master.m3u8"),
                      ("#EXTM3U\n"
                       "#EXT-X-MEDIA:TYPE=SUBTITLES,GROUP-ID=\"s\",NAME=\"Trong\",LANGUAGE=\"vi\",URI=\"sub/index.m3u8\"\n"
                       "#EXT-X-MEDIA:TYPE=SUBTITLES,GROUP-ID=\"s\",NAME=\"Ngoài\",LANGUAGE=\"vi\",URI=\"../" + name + "\"\n"
                       "#EXT-X-MEDIA:TYPE=SUBTITLES,GROUP-ID=\"s\",NAME=\"Web\",LANGUAGE=\"vi\",URI=\"" + origin + "/media/hls/tracks/sub/index.m3u8\"\n"
                       "#EXT-X-STREAM-INF:BANDWIDTH=200000,SUBTITLES=\"s\"\nvideo.m3u8\n").toUtf8()));
        VideoController player(VideoController::Options::headless());
        player.openLocalPlaylist(dir.filePath("master.m3u8"));
        QTRY_VERIFY_WITH_TIMEOUT(find(player, MediaTrack::Kind::Subtitle, "Trong"), 10000);
        QTest::qWait(300); // any other addition would have come with it
        // "Trong" was found above, so a count of one means that "Ngoài" and "Web" were both left
        // out.
        QCOMPARE(count(player, MediaTrack::Kind::Subtitle), 1);
        // The temporary folder deletes only its own contents, and this file lies outside it.
        outside.remove();
    }

    void hardwareDecodingOption_data()
    {
        QTest::addColumn<QString>("option");
        QTest::newRow("automatic, safe") << QString(VideoOptions::kHardwareDecodingOn);
        QTest::newRow("off") << QString(VideoOptions::kHardwareDecodingOff);
    }
    void hardwareDecodingOption()
    {
        QFETCH(QString, option);
        VideoOptions options = VideoOptions::headless();
        // Checks the default before the row's value replaces it.
        QCOMPARE(options.hardwareDecoding, QString("auto-safe")); // on unless turned off
        options.hardwareDecoding = option;
        VideoController player(options);
        // This is the mode asked for, readable before any file is open; hwdec-current below is
        // what decoding actually uses.
        QCOMPARE(player.propertyText("hwdec"), option);
        player.openUrl(origin + "/media/hls/tracks/master.m3u8");
        QTRY_VERIFY_WITH_TIMEOUT(player.isInitialized(), 10000);
        player.play();
        QTRY_VERIFY_WITH_TIMEOUT(player.position() > 0.5, 10000); // plays either way
        QCOMPARE(player.propertyText("hwdec-current"), QString("no")); // no decoder hardware here
    }
};

// Provides an event loop without a GUI, which the polling and the network need.
QTEST_GUILESS_MAIN(TestVideoTracks)
#include "test_video_tracks.moc"
