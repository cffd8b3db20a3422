// The desktop's media controls on a private session bus: Debian's playerctl
// (a client we did not write) reads and drives the player on screen over MPRIS,
// and the window's media keys drive it the same way. The player screen, a
// pre-roll, the short player and the offline player, with real mpv on the
// sample catalogue.

#include "player_fixture.h"

#include "data/dto/media_url.h"
#include "playback/download_button_state.h"
#include "platform/desktop/media_session.h"
#include "platform/desktop/mpris_service.h"
#include "playback/desktop_services.h"
#include "playback/player_route.h"
#include "short_drama_model.h"
#include "short_player_model.h"

#include <QDBusConnection>
#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QTest>

namespace {

// Runs a D-Bus client while this process goes on answering on the bus; its
// standard output, trimmed.
QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted(5000))
        return QStringLiteral("<%1 did not start>").arg(program);
    (void)QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 20000);
    const QByteArray errors = process.readAllStandardError();
    if (!errors.isEmpty())
        qWarning().noquote() << program << arguments.join(' ') << ":" << QString::fromUtf8(errors).trimmed();
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

QString playerctl(const QStringList &arguments)
{
    return run(QStringLiteral("playerctl"), QStringList{QStringLiteral("-p"), QStringLiteral("tavelo")} + arguments);
}

QString metadataField(const QString &field)
{
    return playerctl({QStringLiteral("metadata"), QStringLiteral("--format"), QStringLiteral("{{%1}}").arg(field)});
}

} // namespace

// What another client hears on the bus: the player's PropertiesChanged and Seeked.
class BusListener : public QObject
{
    Q_OBJECT
public:
    QStringList statuses;  // every PlaybackStatus announced
    QList<qlonglong> seeks; // every Seeked position (µs)
    int metadataChanges = 0;

public slots:
    void propertiesChanged(const QString &interface, const QVariantMap &changed, const QStringList &)
    {
        if (interface != QLatin1String("org.mpris.MediaPlayer2.Player"))
            return;
        if (changed.contains(QStringLiteral("PlaybackStatus")))
            statuses << changed.value(QStringLiteral("PlaybackStatus")).toString();
        if (changed.contains(QStringLiteral("Metadata")))
            ++metadataChanges;
    }
    void seeked(qlonglong position) { seeks << position; }
};

class TestMediaControls : public QObject
{
    Q_OBJECT

    PlayerFixture f;
    std::unique_ptr<DesktopServices> desktop;
    QDBusConnection other = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("listener"));
    BusListener heard;

    PlayerScreenModel *openPlayer(const PlayerRequest &request)
    {
        Navigator::instance().pushRoute(playerRoute(request));
        PlayerScreenModel *model = nullptr;
        [&] {
            QTRY_VERIFY_WITH_TIMEOUT((model = f.model()) != nullptr, 5000);
            QTRY_COMPARE(f.currentPage()->opacity(), 1.0);
        }();
        return model;
    }

    // A media key pressed in the window (no text: QTest's ASCII table has none for them).
    void mediaKey(Qt::Key key) { QTest::sendKeyEvent(QTest::Click, f.view.get(), key, QString(), Qt::NoModifier); }

    static bool playing(AbstractVideoController *video) { return video && video->isPlaying(); }

private slots:
    void initTestCase()
    {
        QVERIFY2(qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"), "run under dbus-run-session");
        f.useAds(false);
        QVERIFY(f.start());
        desktop = std::make_unique<DesktopServices>(*f.view);
        QVERIFY(desktop->mpris());
        QCOMPARE(desktop->mpris()->serviceName(), QString::fromLatin1(MprisService::kServiceName));
        const QString path = QString::fromLatin1(MprisService::kObjectPath);
        const QString props = QStringLiteral("org.freedesktop.DBus.Properties");
        QVERIFY(other.connect(desktop->mpris()->serviceName(), path, props, QStringLiteral("PropertiesChanged"), &heard,
                              SLOT(propertiesChanged(QString, QVariantMap, QStringList))));
        QVERIFY(other.connect(desktop->mpris()->serviceName(), path, QStringLiteral("org.mpris.MediaPlayer2.Player"),
                              QStringLiteral("Seeked"), &heard, SLOT(seeked(qlonglong))));
    }

    void cleanupTestCase()
    {
        desktop.reset();
        f.stop();
    }

    // With no player open: the root's fixed values and a stopped player.
    void rootAndStopped()
    {
        const QString root = run(QStringLiteral("gdbus"),
                                 {"call", "--session", "--dest", "org.mpris.MediaPlayer2.tavelo", "--object-path",
                                  "/org/mpris/MediaPlayer2", "--method", "org.freedesktop.DBus.Properties.GetAll",
                                  "org.mpris.MediaPlayer2"});
        for (const char *expected : {"'Identity': <'Tavelo'>", "'DesktopEntry': <'tavelo'>", "'CanRaise': <true>",
                                     "'CanQuit': <false>", "'HasTrackList': <false>"})
            QVERIFY2(root.contains(QLatin1String(expected)), qPrintable(root));
        QCOMPARE(playerctl({"status"}), QStringLiteral("Stopped"));
    }

    // The player screen: what it plays, play/pause, a position, the next
    // episode and the media keys, each checked on the player itself.
    void playerScreen()
    {
        const PlayerRequest request = PlayerFixture::sampleRequest(0);
        PlayerScreenModel *model = openPlayer(request);
        QVERIFY(model);
        QTRY_VERIFY_WITH_TIMEOUT(playing(model->videoController()), 20000);
        const VideoDetail &video = request.video;
        const QString label1 = playbackEpisodeLabel(request.server.serverData[0].name);

        qInfo().noquote() << "playerctl -p tavelo metadata:\n" + playerctl({"metadata"});
        QTRY_COMPARE_WITH_TIMEOUT(metadataField("xesam:title"), label1 + " - " + video.title, 10000);
        QCOMPARE(metadataField("xesam:album"), video.title);
        QCOMPARE(metadataField("mpris:artUrl"), resolveMediaUrl(video.poster));
        // playerctl prints an object path as GVariant text, quoted.
        QCOMPARE(metadataField("mpris:trackid"),
                 "'" + MprisService::trackPath("player/" + video.slug + "/" + request.server.serverData[0].slug).path() + "'");
        const qlonglong length = metadataField("mpris:length").toLongLong();
        QVERIFY2(std::abs(length - qlonglong(model->videoController()->duration() * 1e6)) < 1000000,
                 qPrintable(QString::number(length)));
        QCOMPARE(playerctl({"status"}), QStringLiteral("Playing"));

        // play-pause: the video pauses, and the change is announced, not polled.
        heard.statuses.clear();
        playerctl({"play-pause"});
        QTRY_VERIFY_WITH_TIMEOUT(!model->videoController()->isPlaying(), 5000);
        QCOMPARE(playerctl({"status"}), QStringLiteral("Paused"));
        QTRY_VERIFY_WITH_TIMEOUT(heard.statuses.contains("Paused"), 5000);
        playerctl({"play"});
        QTRY_VERIFY_WITH_TIMEOUT(model->videoController()->isPlaying(), 5000);

        // position 30: the video goes there, Seeked says so, Position reads it.
        heard.seeks.clear();
        playerctl({"position", "30"});
        QTRY_VERIFY_WITH_TIMEOUT(model->videoController()->position() >= 29.5, 10000);
        QVERIFY(model->videoController()->position() < 34);
        QTRY_VERIFY_WITH_TIMEOUT(!heard.seeks.isEmpty(), 5000);
        QVERIFY2(std::abs(heard.seeks.last() - 30000000) < 1500000, qPrintable(QString::number(heard.seeks.last())));
        const double reported = playerctl({"position"}).toDouble();
        QVERIFY2(reported >= 29.5 && reported < 40, qPrintable(QString::number(reported)));

        // next: the second episode opens and becomes what is playing.
        playerctl({"next"});
        QTRY_COMPARE_WITH_TIMEOUT(model->currentIndex(), 1, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(playing(model->videoController()), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(metadataField("xesam:title"),
                                  playbackEpisodeLabel(request.server.serverData[1].name) + " - " + video.title, 5000);

        // The media keys in the window: play/pause, previous.
        f.activate();
        mediaKey(Qt::Key_MediaTogglePlayPause);
        QTRY_VERIFY_WITH_TIMEOUT(!model->videoController()->isPlaying(), 5000);
        mediaKey(Qt::Key_MediaPlay);
        QTRY_VERIFY_WITH_TIMEOUT(model->videoController()->isPlaying(), 5000);
        mediaKey(Qt::Key_MediaPrevious);
        QTRY_COMPARE_WITH_TIMEOUT(model->currentIndex(), 0, 5000);
        // The first episode was left at 30 s: the resume sheet asks, and play waits for its answer.
        QTRY_VERIFY_WITH_TIMEOUT(model->isResumeOffered(), 20000);
        playerctl({"play"});
        QTest::qWait(300);
        QVERIFY(!model->videoController()->isPlaying());
        model->answerResume(true);
        QTRY_VERIFY_WITH_TIMEOUT(playing(model->videoController()), 10000);

        // stop leaves the player; with none open the player is stopped.
        playerctl({"stop"});
        QTRY_VERIFY_WITH_TIMEOUT(f.model() == nullptr, 10000);
        f.waitIdle();
        QTRY_COMPARE_WITH_TIMEOUT(playerctl({"status"}), QStringLiteral("Stopped"), 5000);
    }

    // A pre-roll on screen: it is what plays, and next and seeking do not skip it.
    void prerollIsNotSkipped()
    {
        f.useAds(true);
        PlayerScreenModel *model = openPlayer(PlayerFixture::sampleRequest(0));
        QVERIFY(model);
        QCOMPARE(model->area(), PlayerScreenModel::Preroll);
        QCOMPARE(metadataField("xesam:title"), QStringLiteral("Quảng cáo"));
        QCOMPARE(playerctl({"status"}), QStringLiteral("Playing"));
        // playerctl itself does not send what CanGoNext and CanSeek refuse; a
        // client that sends them anyway is ignored as well.
        playerctl({"next"});
        playerctl({"position", "30"});
        for (const QString &call : {QStringLiteral("org.mpris.MediaPlayer2.Player.Next"),
                                    QStringLiteral("org.mpris.MediaPlayer2.Player.Seek 30000000")})
            run("gdbus", QStringList{"call", "--session", "--dest", "org.mpris.MediaPlayer2.tavelo", "--object-path",
                                     "/org/mpris/MediaPlayer2", "--method"}
                             + call.split(' '));
        playerctl({"play-pause"});
        QCOMPARE(playerctl({"status"}), QStringLiteral("Playing"));
        mediaKey(Qt::Key_MediaNext);
        QCOMPARE(model->currentIndex(), 0);
        QVERIFY2(model->area() == PlayerScreenModel::Preroll, "the ad is still on screen");
        // Once it ends, the episode is what plays (from the start: the place
        // left by the case before is offered and declined).
        QTRY_VERIFY_WITH_TIMEOUT(model->isResumeOffered() || playing(model->videoController()), 30000);
        if (model->isResumeOffered())
            model->answerResume(false);
        QTRY_VERIFY_WITH_TIMEOUT(playing(model->videoController()), 10000);
        QCOMPARE(model->currentIndex(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(metadataField("xesam:title").endsWith(model->videoTitle()), 5000);
        f.useAds(false);
        f.popToFirst();
    }

    // The short player: next is its next episode, as its sideways swipe.
    void shortPlayerNext()
    {
        ShortPlayerModel::setServices(f.services());
        ShortDramaModel browser;
        QSignalSpy finished(&browser, &ShortDramaModel::loadFinished);
        browser.load();
        QVERIFY(finished.size() > 0 || finished.wait(10000));
        QVERIFY(browser.titles()->count() > 0);
        const int before = int(ShortPlayerModel::instances().size());
        Navigator::instance().pushRoute(shortPlayerRoute(ShortFeedRequest{browser.titles()->items(), 0, {}}));
        QTRY_VERIFY_WITH_TIMEOUT(ShortPlayerModel::instances().size() > before, 5000);
        ShortPlayerModel *model = ShortPlayerModel::instances().last();
        QTRY_VERIFY_WITH_TIMEOUT(playing(model->currentController()) && model->episodeCount() > 1, 20000);
        QCOMPARE(model->episodeIndex(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(metadataField("xesam:title"), model->episodeLabel() + " - " + model->title(), 5000);

        playerctl({"next"});
        QTRY_COMPARE_WITH_TIMEOUT(model->episodeIndex(), 1, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(playing(model->currentController()), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(metadataField("xesam:title"), model->episodeLabel() + " - " + model->title(), 5000);
        playerctl({"play-pause"});
        QTRY_VERIFY_WITH_TIMEOUT(!model->currentController()->isPlaying(), 5000);
        QVERIFY(model->pausedByUser()); // through the screen's own toggle
        f.popToFirst();
        ShortPlayerModel::setServices({});
    }

    // The offline player on an episode on disk (the sample stream's playlist and
    // segments, fetched into a folder): what it plays, play-pause, and stop,
    // which leaves it as back does.
    void offlinePlayer()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QNetworkAccessManager network;
        const auto save = [&](const QString &name) {
            std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(QUrl(f.origin() + "/media/hls/ts/" + name))));
            QSignalSpy finished(reply.get(), &QNetworkReply::finished);
            if (!reply->isFinished() && !finished.wait(10000))
                return QByteArray();
            QFile file(folder.filePath(name));
            const QByteArray body = reply->readAll();
            return file.open(QIODevice::WriteOnly) && file.write(body) == body.size() ? body : QByteArray();
        };
        const QByteArray playlist = save(QStringLiteral("index.m3u8"));
        QVERIFY(playlist.startsWith("#EXTM3U"));
        for (const QByteArray &line : playlist.split('\n'))
            if (line.endsWith(".ts"))
                QVERIFY(!save(QString::fromLatin1(line)).isEmpty());

        const int depth = Navigator::instance().depth();
        Navigator::instance().pushRoute(offlinePlayerRoute({QStringLiteral("Phim tải về - Tập 1"), folder.filePath("index.m3u8")}));
        QTRY_COMPARE_WITH_TIMEOUT(metadataField("xesam:title"), QStringLiteral("Phim tải về - Tập 1"), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(playerctl({"status"}), QStringLiteral("Playing"), 20000);
        playerctl({"play-pause"});
        QTRY_COMPARE_WITH_TIMEOUT(playerctl({"status"}), QStringLiteral("Paused"), 5000);
        playerctl({"stop"});
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance().depth(), depth, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(playerctl({"status"}), QStringLiteral("Stopped"), 5000);
        f.waitIdle();
    }

    // A second program on the same bus takes the name with its process id.
    void nameTaken()
    {
        QDBusConnection second = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("second"));
        MediaSession session;
        MprisService again(session, second, {});
        QCOMPARE(again.serviceName(), QStringLiteral("org.mpris.MediaPlayer2.tavelo.instance%1")
                                          .arg(QCoreApplication::applicationPid()));
        QVERIFY(second.interface()->isServiceRegistered(again.serviceName()));
    }
};

QTEST_MAIN(TestMediaControls)
#include "test_media_controls.moc"
