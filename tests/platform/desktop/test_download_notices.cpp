// Desktop notifications when a download ends, against a real notification
// daemon (Debian's dunst) on a private session bus, read back with dunstctl:
// a completed and a failed download, a click on one, nothing while the
// downloads screen shows, and one console line when no daemon is there.

#include "../../services/download/download_fixture.h"

#include "core/console.h"
#include "platform/desktop/download_notices.h"
#include "sample_server.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

namespace {

QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted(5000))
        return {};
    (void)QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 20000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// The notifications dunst keeps in its history (closed ones): {summary, body, appname}.
QList<QStringList> history()
{
    const QJsonObject answer = QJsonDocument::fromJson(run("dunstctl", {"history"}).toUtf8()).object();
    QList<QStringList> found;
    for (const QJsonValue &entries : answer.value("data").toArray()) {
        for (const QJsonValue &entry : entries.toArray()) {
            const QJsonObject n = entry.toObject();
            found.append({n.value("summary").toObject().value("data").toString(),
                          n.value("body").toObject().value("data").toString(),
                          n.value("appname").toObject().value("data").toString()});
        }
    }
    return found;
}

} // namespace

class TestDownloadNotices : public QObject
{
    Q_OBJECT

    sample::SampleServer server;
    DownloadFixture f;
    QProcess dunst;
    QDBusConnection bus = QDBusConnection::sessionBus();
    bool downloadsShown = false;
    int opened = 0;

    std::unique_ptr<DownloadNotices> notices()
    {
        DownloadNotices::Hooks hooks;
        hooks.alreadyShown = [this] { return downloadsShown; };
        hooks.openDownloads = [this] { ++opened; };
        auto made = std::make_unique<DownloadNotices>(*f.service, bus, std::move(hooks));
        QCoro::waitFor(made->start());
        return made;
    }

    QString url(const QString &path) const { return QString::fromStdString(server.origin()) + path; }

    // Downloads one episode to its end; its final status.
    DownloadStatus download(const QString &episode, const QString &path)
    {
        const DownloadRequest request = DownloadFixture::request("phim-thu", episode, url(path));
        QCoro::waitFor(f.service->enqueue(request));
        const QString id = request.videoSlug + "_" + episode;
        (void)QTest::qWaitFor([&] {
            const DownloadStatus s = f.status(id);
            return s == DownloadStatus::completed || s == DownloadStatus::failed;
        }, 60000);
        return f.status(id);
    }

    bool startDaemon()
    {
        // dunst with its defaults: the test's own XDG_CONFIG_HOME has no dunstrc.
        dunst.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        dunst.start("dunst", {});
        return dunst.waitForStarted(5000)
               && QTest::qWaitFor([&] { return bus.interface()->isServiceRegistered("org.freedesktop.Notifications"); },
                                  10000);
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"), "run under dbus-run-session");
        QVERIFY(bus.isConnected());
        QVERIFY(server.start());
        f.open();
        QCoro::waitFor(f.service->ensureLoaded());
    }

    void cleanupTestCase()
    {
        f.close();
        if (dunst.state() != QProcess::NotRunning) {
            dunst.terminate();
            dunst.waitForFinished(5000);
        }
    }

    // No notification service on the bus: one console line, whatever ends.
    void noService()
    {
        QStringList lines;
        const Console::Sink previous = Console::setSink([&](const QString &line) { lines << line; });
        auto notify = notices();
        QSignalSpy refused(notify.get(), &DownloadNotices::failedToSend);
        QCOMPARE(download("tap-0", "/media/hls/ts/index.m3u8"), DownloadStatus::completed);
        QVERIFY(refused.wait(10000));
        QCOMPARE(download("tap-00", "/media/hls/missing/index.m3u8"), DownloadStatus::failed);
        QTRY_COMPARE_WITH_TIMEOUT(refused.size(), 2, 10000);
        Console::setSink(previous);
        QCOMPARE(lines.filter("[Notifications]").size(), 1);
        QVERIFY2(lines.filter("[Notifications]").first().contains("no notification service"), qPrintable(lines.join('\n')));
    }

    // A completed and a failed download, each announced once with the title and
    // episode; a click on one opens the downloads screen.
    void completedAndFailed()
    {
        QVERIFY(startDaemon());
        auto notify = notices();
        QSignalSpy sent(notify.get(), &DownloadNotices::sent);

        QCOMPARE(download("tap-1", "/media/hls/ts/index.m3u8"), DownloadStatus::completed);
        QTRY_COMPARE_WITH_TIMEOUT(sent.size(), 1, 10000);
        QCOMPARE(run("dunstctl", {"count", "displayed"}), QStringLiteral("1"));
        // The click (the default action) on the one shown.
        run("dunstctl", {"action", "0"});
        QTRY_COMPARE_WITH_TIMEOUT(opened, 1, 10000);

        QCOMPARE(download("tap-2", "/media/hls/missing/index.m3u8"), DownloadStatus::failed);
        QTRY_COMPARE_WITH_TIMEOUT(sent.size(), 2, 10000);
        run("dunstctl", {"close-all"});
        const QList<QStringList> shown = history();
        const QString title = DownloadFixture::request("phim-thu", "tap-1", {}).videoTitle;
        QVERIFY2(shown.contains(QStringList{QString::fromUtf8(DownloadNotices::kCompleted), title + " - Tập 1", "Tavelo"}),
                 qPrintable(run("dunstctl", {"history"})));
        QVERIFY2(shown.contains(QStringList{QString::fromUtf8(DownloadNotices::kFailed), title + " - Tập 1", "Tavelo"}),
                 qPrintable(run("dunstctl", {"history"})));
        QCOMPARE(shown.size(), 2);
        QCOMPARE(opened, 1); // closing the other is not a click
    }

    // The downloads screen on screen in the active window: its row shows it, no notification.
    void nothingWhileDownloadsShown()
    {
        QVERIFY(dunst.state() == QProcess::Running);
        auto notify = notices();
        QSignalSpy sent(notify.get(), &DownloadNotices::sent);
        downloadsShown = true;
        QCOMPARE(download("tap-3", "/media/hls/ts/index.m3u8"), DownloadStatus::completed);
        QTest::qWait(500);
        downloadsShown = false;
        QCOMPARE(sent.size(), 0);
        QCOMPARE(run("dunstctl", {"count", "displayed"}), QStringLiteral("0"));
    }
};

QTEST_MAIN(TestDownloadNotices)
#include "test_download_notices.moc"
