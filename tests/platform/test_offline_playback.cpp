#include "platform/video/media_source.h"
#include "platform/video/video_controller.h"
#include "sample_server.h"
#include "services/download/download_fixture.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>

// Episodes downloaded by the engine play and seek from disk in mpv, with the
// server gone.
class TestOfflinePlayback : public QObject
{
    Q_OBJECT

    sample::SampleServer server;
    DownloadFixture f;
    QString deadOrigin;

    QString local(const QString &id) const { return f.downloads() + "/" + id + "/local.m3u8"; }

private slots:
    void initTestCase()
    {
        QVERIFY(server.start());
        const QString origin = QString::fromStdString(server.origin());
        f.open();
        const QList<std::pair<QString, QString>> episodes = {
            {"ts", "/media/hls/ts/index.m3u8"}, {"aes", "/media-root/hls/aes/index.m3u8"},
            {"aesseq", "/media/hls/aes-seq/index.m3u8"}, {"fmp4", "/media/hls/fmp4/index.m3u8"},
            {"rangets", "/media/hls/single-ts/tag-first.m3u8"}, {"rangefmp4", "/media/hls/single-fmp4/index.m3u8"},
            {"loose", "/media-scheme/hls/ts/loose.m3u8"}, {"audio", "/media/hls/audio/master.m3u8"},
            {"tracks", "/media/hls/tracks/master.m3u8"}};
        for (const auto &[slug, path] : episodes)
            QCoro::waitFor(f.service->enqueue(DownloadFixture::request(slug, "1", origin + path)));
        for (const auto &episode : episodes)
            QTRY_COMPARE_WITH_TIMEOUT(f.status(episode.first + "_1"), DownloadStatus::completed, 30000);
        server.stop(); // offline from here on
        deadOrigin = origin;
    }

    void playAndSeek_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<double>("length");
        QTest::addColumn<bool>("edl");
        QTest::newRow("MPEG-TS") << "ts_1" << 48.0 << false;
        QTest::newRow("AES-128") << "aes_1" << 24.0 << false;
        QTest::newRow("AES-128, IV from the sequence") << "aesseq_1" << 24.0 << false;
        QTest::newRow("fMP4") << "fmp4_1" << 24.0 << true;
        QTest::newRow("TS byte ranges of one file") << "rangets_1" << 24.0 << false;
        QTest::newRow("fMP4 byte ranges of one file") << "rangefmp4_1" << 24.0 << true;
        QTest::newRow("comment first, durations missing") << "loose_1" << 24.0 << false;
        QTest::newRow("separate audio rendition") << "audio_1" << 10.0 << false;
        QTest::newRow("two audio and a subtitle rendition") << "tracks_1" << 10.0 << false;
    }
    void playAndSeek()
    {
        QFETCH(QString, id);
        QFETCH(double, length);
        QFETCH(bool, edl);
        QCOMPARE(MediaSource::forLocalPlaylist(local(id)).url.startsWith("edl://"), edl);

        VideoController player(VideoController::Options::headless());
        QSignalSpy completed(&player, &VideoController::completedChanged);
        player.openLocalPlaylist(local(id));
        QTRY_VERIFY_WITH_TIMEOUT(player.isPlaying(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(qAbs(player.duration() - length) < 1.0, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(player.position() > 0.3, 10000);
        QCOMPARE(player.propertyText("width"), QString("320")); // frames decode (keys and init sections work)
        QCOMPARE(player.propertyText("current-tracks/audio/codec"), QString("aac")); // every source has sound

        // Into the middle: playback goes on from there, no jump to the end.
        const double middle = length / 2 + 0.5;
        player.seek(middle);
        QTRY_VERIFY_WITH_TIMEOUT(player.position() >= middle - 0.5 && player.position() < middle + 2, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(player.position() > middle + 0.8, 10000);
        QVERIFY(!player.isCompleted());
        QCOMPARE(player.error(), QString());

        player.pause();
        QTRY_VERIFY(!player.isPlaying());
        const double paused = player.position();
        QTest::qWait(400);
        QVERIFY(qAbs(player.position() - paused) < 0.05);

        player.seek(length - 1.0);
        player.play();
        QTRY_VERIFY_WITH_TIMEOUT(player.isCompleted(), 10000);
        QCOMPARE(completed.count(), 1);
        QVERIFY(!player.isPlaying());
        QCOMPARE(player.error(), QString());
    }

    // A master with two audio renditions and a WebVTT subtitle rendition: every file
    // arrives as the server has it, the local playlists name only local files, and the
    // copy offers the same tracks with the server gone.
    void renditionsKeptOffline()
    {
        const QString copy = f.downloads() + "/tracks_1";
        const QString media = QString::fromStdString(server.mediaDir()) + "/hls/tracks";
        const QList<std::pair<QString, QString>> folders = {
            {"", "video"}, {"/audio", "vi"}, {"/audio_1", "orig"}, {"/subs_0", "sub"}};
        for (const auto &[local, remote] : folders) {
            const QStringList sources = QDir(media + "/" + remote).entryList({"seg_*", "sub_*"}, QDir::Files, QDir::Name);
            QVERIFY(!sources.isEmpty());
            const QString extension = remote == "sub" ? "vtt" : "ts";
            QCOMPARE(QDir(copy + local).entryList({"seg_*"}, QDir::Files).size(), sources.size());
            for (int i = 0; i < sources.size(); ++i)
                QCOMPARE(DownloadFixture::read(copy + local + QString("/seg_%1.%2").arg(i).arg(extension)),
                         DownloadFixture::read(media + "/" + remote + "/" + sources[i]));
            const QString playlist = QString::fromUtf8(
                DownloadFixture::read(copy + local + (local.isEmpty() ? "/video.m3u8" : "/local.m3u8")));
            for (const QString &line : playlist.split('\n'))
                if (!line.startsWith('#'))
                    QVERIFY2(QRegularExpression(QString("^seg_\\d+\\.%1$").arg(extension)).match(line).hasMatch(),
                             qPrintable(line));
        }
        QCOMPARE(QString::fromUtf8(DownloadFixture::read(copy + "/local.m3u8")),
                 QString("#EXTM3U\n"
                         "#EXT-X-MEDIA:TYPE=AUDIO,GROUP-ID=\"audio\",NAME=\"Tiếng Việt\",LANGUAGE=\"vi\",DEFAULT=YES,"
                         "AUTOSELECT=YES,URI=\"audio/local.m3u8\"\n"
                         "#EXT-X-MEDIA:TYPE=AUDIO,GROUP-ID=\"audio\",NAME=\"Gốc\",LANGUAGE=\"en\",DEFAULT=NO,"
                         "AUTOSELECT=YES,URI=\"audio_1/local.m3u8\"\n"
                         "#EXT-X-MEDIA:TYPE=SUBTITLES,GROUP-ID=\"subs\",NAME=\"Tiếng Việt\",LANGUAGE=\"vi\",DEFAULT=NO,"
                         "AUTOSELECT=YES,URI=\"subs_0/local.m3u8\"\n"
                         "#EXT-X-STREAM-INF:BANDWIDTH=250000,RESOLUTION=320x180,CODECS=\"avc1.64000d,mp4a.40.2\","
                         "AUDIO=\"audio\",SUBTITLES=\"subs\"\nvideo.m3u8"));

        // mpv's track list, read from the local master.
        VideoController player(VideoController::Options::headless());
        player.openLocalPlaylist(copy + "/local.m3u8");
        auto track = [&player](MediaTrack::Kind kind, const QString &title) -> std::optional<MediaTrack> {
            for (const MediaTrack &t : player.tracks())
                if (t.kind == kind && t.title == title)
                    return t;
            return std::nullopt;
        };
        QTRY_VERIFY_WITH_TIMEOUT(track(MediaTrack::Kind::Audio, "Gốc") && track(MediaTrack::Kind::Subtitle, "Tiếng Việt"),
                                 10000);
        QVERIFY(track(MediaTrack::Kind::Audio, "Tiếng Việt")->selected);
        player.selectAudioTrack(track(MediaTrack::Kind::Audio, "Gốc")->id);
        player.selectSubtitleTrack(track(MediaTrack::Kind::Subtitle, "Tiếng Việt")->id);
        QTRY_COMPARE_WITH_TIMEOUT(player.propertyText("current-tracks/audio/lang"), QString("en"), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(track(MediaTrack::Kind::Subtitle, "Tiếng Việt")->selected, 5000);
        player.play();
        QTRY_VERIFY_WITH_TIMEOUT(player.position() > 1.0, 10000);
        QCOMPARE(player.error(), QString());
        // The subtitle's line at its time, and once more after a seek back into it.
        player.pause();
        player.seek(1.0);
        QTRY_COMPARE_WITH_TIMEOUT(player.subtitleText(), QString("Xin chào, đây là phụ đề"), 10000);
        player.seek(2.0);
        QTRY_VERIFY_WITH_TIMEOUT(qAbs(player.position() - 2.0) < 0.1, 5000);
        QTest::qWait(500);
        QCOMPARE(player.subtitleText(), QString("Xin chào, đây là phụ đề"));
    }

    // The sound of the separate rendition comes through the local master: its video
    // playlist alone is silent.
    void videoPlaylistAloneIsSilent()
    {
        VideoController player(VideoController::Options::headless());
        player.openLocalPlaylist(f.downloads() + "/audio_1/video.m3u8");
        QTRY_VERIFY_WITH_TIMEOUT(player.isPlaying() && player.position() > 0.3, 10000);
        QCOMPARE(player.propertyText("width"), QString("320"));
        QCOMPARE(player.propertyText("current-tracks/audio/codec"), QString());
    }

    // A network address plays with the request headers on every request.
    void remoteWithHeaders()
    {
        sample::SampleServer live;
        QVERIFY(live.start());
        VideoController player(VideoController::Options::headless());
        player.openUrl(QString::fromStdString(live.origin()) + "/media/hls/aes/index.m3u8",
                       {{"Referer", "https://a.example/, b"}, {"X-Client", "tavelo"}});
        QTRY_VERIFY_WITH_TIMEOUT(player.isPlaying() && player.position() > 0.3, 10000);
        const auto requests = live.requests();
        QVERIFY(requests.size() >= 3); // playlist, key, segments
        for (const auto &record : requests) {
            QCOMPARE(record.header("Referer"), std::string("https://a.example/, b"));
            QCOMPARE(record.header("X-Client"), std::string("tavelo"));
        }
    }

    // Segments lost from disk after the download: the video stops where they
    // begin with an error; it is not the end of the episode.
    void missingSegmentsAreAnError()
    {
        QTemporaryDir copy;
        QVERIFY(copy.isValid());
        const QDir source(f.downloads() + "/ts_1");
        for (const QString &name : source.entryList(QDir::Files))
            QVERIFY(QFile::copy(source.filePath(name), copy.filePath(name)));
        const qsizetype segments = QDir(copy.path()).entryList({"seg_*.ts"}, QDir::Files).size();
        QCOMPARE(segments, 24);
        for (int i = 4; i < segments; ++i) // from 0:08 on
            QVERIFY(QFile::remove(copy.filePath(QStringLiteral("seg_%1.ts").arg(i))));

        VideoController player(VideoController::Options::headless());
        player.openLocalPlaylist(copy.filePath("local.m3u8"));
        QTRY_VERIFY_WITH_TIMEOUT(player.isPlaying(), 10000);
        player.seek(5);
        QTRY_VERIFY_WITH_TIMEOUT(!player.error().isEmpty(), 20000);
        QVERIFY2(player.position() > 6 && player.position() < 9, qPrintable(QString::number(player.position())));
        QVERIFY(!player.isCompleted() && !player.isPlaying());
    }

    void errors()
    {
        VideoController player(VideoController::Options::headless());
        player.openLocalPlaylist(f.downloads() + "/missing/local.m3u8");
        QVERIFY(!player.error().isEmpty());

        player.openUrl(deadOrigin + "/media/hls/ts/index.m3u8", {{"Referer", "https://a.example/, b"}});
        QTRY_VERIFY_WITH_TIMEOUT(!player.error().isEmpty(), 10000);
        QVERIFY(!player.isPlaying() && !player.isCompleted());
    }
};

QTEST_GUILESS_MAIN(TestOfflinePlayback)
#include "test_offline_playback.moc"
