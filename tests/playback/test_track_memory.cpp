#include "data/local/player_preferences.h"
#include "data/local/preferences.h"
#include "playback/desktop_controls_model.h"
#include "playback/player_view_controller.h"
#include "platform/video/video_controller.h"
#include "sample_server.h"
#include "test_temp.h"
#include "widgets/player/scripted_video_controller.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

// What the players remember, on real SQLite and real mpv: the audio and subtitle
// choice per title from one episode to the next and across a restart of the
// store, falling back to the stream's default; the desktop volume and mute.
class TestTrackMemory : public QObject
{
    Q_OBJECT

    sample::SampleServer server;
    QString tracksUrl, plainUrl;
    std::unique_ptr<QTemporaryDir> dir;

    // The store "after a restart": a fresh store on the same database file, once the
    // writes issued so far have committed.
    std::unique_ptr<Preferences> restarted(const Preferences &store)
    {
        QTest::qWait(100);
        return std::make_unique<Preferences>(store.databasePath());
    }

    static std::unique_ptr<VideoController> open(const QString &url)
    {
        auto video = std::make_unique<VideoController>(VideoController::Options::headless());
        video->openUrl(url);
        return video;
    }
    // The id of the item labelled `label` in a track choice's list; -1 without one.
    static int idOf(const QVariantList &items, const QString &label)
    {
        for (const QVariant &item : items)
            if (item.toMap().value("label").toString() == label)
                return item.toMap().value("id").toInt();
        return -1;
    }
    static QString current(const QVariantList &items)
    {
        for (const QVariant &item : items)
            if (item.toMap().value("current").toBool())
                return item.toMap().value("label").toString();
        return {};
    }

private slots:
    void initTestCase()
    {
        QVERIFY(server.start());
        const QString origin = QString::fromStdString(server.origin());
        tracksUrl = origin + "/media/hls/tracks/master.m3u8";
        plainUrl = origin + "/media/hls/ts/index.m3u8";
    }
    void init()
    {
        dir = std::make_unique<QTemporaryDir>(testTemplate("track-memory"));
        QVERIFY(dir->isValid());
    }

    void labels_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("label");
        QTest::newRow("name") << int(MediaTrack::Kind::Audio) << "Gốc" << "en" << "Gốc";
        QTest::newRow("language without a name") << int(MediaTrack::Kind::Audio) << " " << "vi" << "vi";
        QTest::newRow("audio with neither") << int(MediaTrack::Kind::Audio) << "" << "" << "Âm thanh 2";
        QTest::newRow("subtitle with neither") << int(MediaTrack::Kind::Subtitle) << "" << "" << "Phụ đề 2";
    }
    void labels()
    {
        QFETCH(int, kind);
        QFETCH(QString, title);
        QFETCH(QString, language);
        QFETCH(QString, label);
        MediaTrack track;
        track.kind = MediaTrack::Kind(kind);
        track.title = title;
        track.language = language;
        QCOMPARE(TrackChoice::label(track, 2), label);
    }

    void choiceFollowsTheTitle()
    {
        auto store = std::make_unique<Preferences>(dir->filePath("prefs.db"));
        auto memory = std::make_unique<PlayerPreferences>(*store);
        auto view = std::make_unique<PlayerViewController>();
        view->setMemory(memory.get());
        view->setTitleKey("phim-co-phu-de");
        TrackChoice *tracks = view->tracks();

        // Episode 1 opens with the stream's defaults; the viewer takes the original
        // audio and the subtitles.
        auto first = open(tracksUrl);
        view->setVideoController(first.get());
        QTRY_VERIFY_WITH_TIMEOUT(tracks->hasAudioChoice() && tracks->hasSubtitleChoice(), 10000);
        QCOMPARE(current(tracks->audioItems()), "Tiếng Việt");
        QCOMPARE(tracks->subtitleItems().first().toMap().value("label"), "Tắt");
        QCOMPARE(current(tracks->subtitleItems()), "Tắt");
        tracks->chooseAudio(idOf(tracks->audioItems(), "Gốc"));
        tracks->chooseSubtitle(idOf(tracks->subtitleItems(), "Tiếng Việt"));
        QTRY_COMPARE(current(tracks->audioItems()), "Gốc");
        QTRY_COMPARE(tracks->subtitleLabel(), "Tiếng Việt");
        QCOMPARE(first->propertyText("current-tracks/audio/id"), QString::number(idOf(tracks->audioItems(), "Gốc")));

        // Episode 2 of the same title opens with that choice.
        auto second = open(tracksUrl);
        view->setVideoController(second.get());
        QTRY_VERIFY_WITH_TIMEOUT(tracks->audioLabel() == "Gốc" && tracks->subtitleLabel() == "Tiếng Việt", 10000);
        QTRY_COMPARE(second->propertyText("current-tracks/audio/lang"), "en");
        QVERIFY(!second->propertyText("current-tracks/sub/id").isEmpty());

        // So does the next visit, after a restart; another title keeps the stream's defaults.
        view.reset();
        memory.reset();
        store = restarted(*store);
        memory = std::make_unique<PlayerPreferences>(*store);
        for (const QString &title : {"phim-co-phu-de", "phim-khac"}) {
            const bool remembered = title == "phim-co-phu-de";
            PlayerViewController next;
            next.setMemory(memory.get());
            next.setTitleKey(title);
            auto video = open(tracksUrl);
            next.setVideoController(video.get());
            QTRY_VERIFY_WITH_TIMEOUT(next.tracks()->hasSubtitleChoice(), 10000);
            QTest::qWait(300); // a remembered choice is applied as the tracks arrive
            QCOMPARE(next.tracks()->audioLabel(), remembered ? "Gốc" : "Tiếng Việt");
            QCOMPARE(next.tracks()->subtitleLabel(), remembered ? "Tiếng Việt" : "Tắt");
            if (remembered) {
                next.tracks()->chooseSubtitle(0); // "Tắt" is remembered too
                QTRY_COMPARE(next.tracks()->subtitleLabel(), "Tắt");
            }
        }
        PlayerViewController again;
        again.setMemory(memory.get());
        again.setTitleKey("phim-co-phu-de");
        auto third = open(tracksUrl);
        again.setVideoController(third.get());
        QTRY_VERIFY_WITH_TIMEOUT(again.tracks()->audioLabel() == "Gốc" && again.tracks()->hasSubtitleChoice(), 10000);
        QTest::qWait(300);
        QCOMPARE(again.tracks()->subtitleLabel(), "Tắt");

        // An episode without those tracks plays its own and offers no choice.
        auto plain = open(plainUrl);
        again.setVideoController(plain.get());
        QTRY_VERIFY_WITH_TIMEOUT(plain->isInitialized() && !again.tracks()->audioItems().isEmpty(), 10000);
        QVERIFY(!again.tracks()->hasAudioChoice() && !again.tracks()->hasSubtitleChoice());
        // mpv reports the selected track a moment after the list.
        QTRY_VERIFY(!again.tracks()->audioLabel().isEmpty());
        QCOMPARE(current(again.tracks()->audioItems()), again.tracks()->audioLabel());
    }

    void desktopVolumeAcrossRestart()
    {
        auto store = std::make_unique<Preferences>(dir->filePath("prefs.db"));
        {
            PlayerPreferences memory(*store);
            ScriptedVideoController video;
            PlayerViewController view;
            view.setMemory(&memory);
            view.setVideoController(&video);
            QCOMPARE(video.vol, 1.0); // nothing remembered yet
            DesktopControlsModel controls;
            controls.attach(&view);
            controls.setVolume(0.3);
            controls.toggleMute();
            QCOMPARE(video.vol, 0.0);

            // The next episode, in a new control layer, starts muted.
            ScriptedVideoController next;
            view.setVideoController(&next);
            QCOMPARE(next.vol, 0.0);
        }
        store = restarted(*store);
        PlayerPreferences memory(*store);
        ScriptedVideoController video;
        PlayerViewController view;
        view.setMemory(&memory);
        view.setVideoController(&video);
        QCOMPARE(video.vol, 0.0);
        DesktopControlsModel controls;
        controls.attach(&view);
        controls.toggleMute(); // back to the level before muting
        QCOMPARE(video.vol, 0.3);

        // A view that does not remember leaves the video as it is.
        ScriptedVideoController other;
        PlayerViewController plainView;
        plainView.setVideoController(&other);
        QCOMPARE(other.vol, 1.0);
    }
};

QTEST_GUILESS_MAIN(TestTrackMemory)
#include "test_track_memory.moc"
