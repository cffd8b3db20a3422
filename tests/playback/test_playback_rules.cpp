/*
 * Checks small playback rules without a window or a real player: which links count as web
 * addresses, how speeds and times are written, and how a title, a server and an episode become a
 * history entry or a download request. Qt Test runs each _data function first and then the test of
 * the same name once per row, with QFETCH reading the columns by name. The inputs are built anew
 * for every row, so no state passes between them.
 */
#include "data/dto/video_detail.h"
#include "data/dto/video_item.h"
#include "playback/playback_rules.h"

#include <QtTest>

class TestPlaybackRules : public QObject
{
    Q_OBJECT

private slots:
    void webAddresses_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("https") << "https://cdn.example/a/index.m3u8" << true;
        // Blanks around the link are tolerated, and plain http with a port passes just as https
        // does.
        QTest::newRow("http, spaces") << "  http://127.0.0.1:8080/v.m3u8 " << true;
        QTest::newRow("upper-case scheme") << "HTTPS://cdn.example/v.m3u8" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("edl") << "edl://a.ts;b.ts" << false;
        // The outer scheme decides: an http address wrapped in another scheme is still refused.
        QTest::newRow("lavf") << "lavf://http://cdn.example/v" << false;
        // Three slashes leave the host empty, so a valid scheme alone is not enough.
        QTest::newRow("no host") << "https:///v.m3u8" << false;
        QTest::newRow("relative") << "/media/v.m3u8" << false;
        QTest::newRow("empty") << "" << false;
    }
    void webAddresses()
    {
        QFETCH(QString, link);
        QFETCH(bool, accepted);
        QCOMPARE(Playback::isWebAddress(link), accepted);
    }

    void speedsAndTimes()
    {
        QStringList labels;
        for (double speed : Playback::speeds())
            labels << Playback::speedLabel(speed);
        // Order and spelling are both fixed here: 1 is written without decimals, while 2 keeps
        // one.
        QCOMPARE(labels, (QStringList{"0.5x", "0.75x", "1x", "1.25x", "1.5x", "2.0x"}));

        QCOMPARE(Playback::timeText(5000, 750000), QStringLiteral("0:05 / 12:30"));
        // 3723 s is 1 h 2 min 3 s, which brings in the hour part. The position lies past the
        // duration and is shown as it is, not cut to 1:02:00.
        QCOMPARE(Playback::timeText(3723000, 3720000), QStringLiteral("1:02:03 / 1:02:00"));
        QCOMPARE(Playback::timeText(-400, 0), QStringLiteral("0:00 / 0:00")); // a seek report before the start
    }

    // The history keeps the poster (landscape: the thumb), the download the thumb;
    // each falls back to the other picture when its own is missing.
    void historyAndDownload_data()
    {
        QTest::addColumn<QString>("poster");
        QTest::addColumn<QString>("thumb");
        QTest::addColumn<QString>("historyThumb");
        QTest::addColumn<QString>("downloadThumb");
        QTest::newRow("both") << "p.jpg" << "t.jpg" << "p.jpg" << "t.jpg";
        QTest::newRow("poster only") << "p.jpg" << "" << "p.jpg" << "p.jpg";
        QTest::newRow("thumb only") << "" << "t.jpg" << "t.jpg" << "t.jpg";
    }
    void historyAndDownload()
    {
        QFETCH(QString, poster);
        QFETCH(QString, thumb);
        QFETCH(QString, historyThumb);
        QFETCH(QString, downloadThumb);
        VideoItem item;
        item.id = 42;
        item.slug = "drama";
        item.title = "Drama";
        item.poster = poster;
        item.thumb = thumb;
        ServerEpisode server;
        server.serverId = "s1";
        server.serverName = "Vietsub";
        EpisodeInput episode;
        episode.slug = "tap-2";
        episode.name = "2";
        episode.linkM3u8 = "https://cdn.example/2.m3u8";

        const WatchEntry entry = playbackHistoryEntry(PlaybackTitle::ofShort(item), server, episode, 12.3456, 60.0);
        QCOMPARE(entry.videoId(), qint64(42));
        QCOMPARE(entry.videoSlug(), QString("drama"));
        QCOMPARE(entry.thumb(), historyThumb);
        QCOMPARE(entry.serverId(), QString("s1"));
        QCOMPARE(entry.episodeSlug(), QString("tap-2"));
        // 12.3456 s is 12345.6 ms; the fraction is dropped, since rounding would give 12346.
        QCOMPARE(entry.positionMs(), qint64(12345));
        QCOMPARE(entry.durationMs(), qint64(60000));
        QVERIFY(entry.isShort());

        const DownloadRequest request = playbackDownloadRequest(PlaybackTitle::ofShort(item), server, episode);
        QCOMPARE(request.thumb, downloadThumb);
        QCOMPARE(request.videoSlug, QString("drama"));
        QCOMPARE(request.episodeSlug, QString("tap-2"));
        QCOMPARE(request.m3u8Url, episode.linkM3u8);
        QCOMPARE(request.serverName, QString("Vietsub"));

        VideoDetail film;
        film.slug = "film";
        // Server and episode are the same as above, so the short flag can only come from how the
        // PlaybackTitle was made.
        QVERIFY(!playbackHistoryEntry(PlaybackTitle::of(film), server, episode, 1, 2).isShort());
    }
};

QTEST_GUILESS_MAIN(TestPlaybackRules)
#include "test_playback_rules.moc"
