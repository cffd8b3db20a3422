// The window's first geometry, the start-up arguments, the plug-in order and
// the sample catalogue that the program starts for its user.
#include "plugins.h"
#include "sample_server_process.h"
#include "startup_arguments.h"
#include "window_geometry.h"

#include "platform/plugin_registry.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>

namespace {

// Blocks until the reply is done, then returns its HTTP status. It takes over the reply, so
// callers must not use it afterwards. A request that got no HTTP answer has no status attribute
// and yields 0, which matches neither the 200 nor the 404 expected below.
int statusOf(QNetworkReply *reply)
{
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A reply that has already finished will not emit the signal again, so entering the loop then
    // would wait forever.
    if (!reply->isFinished())
        loop.exec();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    reply->deleteLater();
    return status;
}

} // namespace

class TestHostPieces : public QObject
{
    Q_OBJECT

private slots:
    // The expected rectangles leave 20 pixels at each side and 40 above and below, cap both sizes
    // at 1200 and centre the rest. For 1366x768 the width is capped at 1200, x is (1366 - 1200) /
    // 2 = 83, and the height is 768 - 80 = 688.
    void geometry_data()
    {
        QTest::addColumn<int>("screenWidth");
        QTest::addColumn<int>("screenHeight");
        QTest::addColumn<QRect>("window");
        QTest::newRow("1366x768") << 1366 << 768 << QRect(83, 40, 1200, 688);
        QTest::newRow("1920x1080") << 1920 << 1080 << QRect(360, 40, 1200, 1000);
        QTest::newRow("800x600") << 800 << 600 << QRect(20, 40, 760, 520);
        QTest::newRow("3840x2160") << 3840 << 2160 << QRect(1320, 480, 1200, 1200);
        // One pixel is left over each way: 41 / 2 gives 20 and 81 / 2 gives 40, so halves round
        // down.
        QTest::newRow("odd remainder") << 1241 << 1281 << QRect(20, 40, 1200, 1200);
        // The margins alone exceed this screen (30 - 40 and 60 - 80 are negative), so the window
        // is expected to fill it instead.
        QTest::newRow("tiny screen") << 30 << 60 << QRect(0, 0, 30, 60);
    }

    void geometry()
    {
        QFETCH(int, screenWidth);
        QFETCH(int, screenHeight);
        QFETCH(QRect, window);
        const WindowGeometry g = windowGeometryFor(screenWidth, screenHeight);
        QCOMPARE(QRect(g.x, g.y, g.width, g.height), window);
    }

    // Each row gives the values left after parsing and the number of errors. A rejected value
    // leaves its field empty.
    void arguments_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("origin");
        QTest::addColumn<QString>("profile");
        QTest::addColumn<QString>("route");
        QTest::addColumn<int>("errors");
        QTest::newRow("none") << QStringList{} << "" << "" << "" << 0;
        QTest::newRow("all three") << QStringList{"--origin", "http://127.0.0.1:8080", "--profile", "/tmp/p", "--route", "/detail/abc"}
                                   << "http://127.0.0.1:8080" << "/tmp/p" << "/detail/abc" << 0;
        // The trailing slash is dropped from the origin, so paths that begin with a slash can be
        // appended directly.
        QTest::newRow("equals form, trailing slash") << QStringList{"--origin=https://phim.example/", "--route=/library/later"}
                                                     << "https://phim.example" << "" << "/library/later" << 0;
        QTest::newRow("origin with a path") << QStringList{"--origin", "http://a.example/api"} << "" << "" << "" << 1;
        QTest::newRow("origin of another scheme") << QStringList{"--origin", "file:///etc"} << "" << "" << "" << 1;
        QTest::newRow("missing value") << QStringList{"--route"} << "" << "" << "" << 1;
        // An unknown argument counts as one error but does not stop the parsing: the profile after
        // it is still read, with its non-ASCII letters intact.
        QTest::newRow("unknown") << QStringList{"--fullscreen", "--profile", "Hồ sơ"} << "" << "Hồ sơ" << "" << 1;
    }

    void arguments()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, origin);
        QFETCH(QString, profile);
        QFETCH(QString, route);
        QFETCH(int, errors);
        const StartupArguments parsed = StartupArguments::parse(args);
        QCOMPARE(parsed.origin, origin);
        QCOMPARE(parsed.profileDir, profile);
        QCOMPARE(parsed.route, route);
        QCOMPARE(parsed.errors.size(), errors);
    }

    void pluginsAreRegisteredInTheHostsOrder()
    {
        PluginRegistry registry;
        registerPlugins(registry);
        // The list is compared as a whole, so a missing, additional or reordered channel fails.
        QCOMPARE(registry.channels(),
                 QStringList({"connectivity", "cloud_core", "video_player", "screen_info", "url_launcher", "window_manager"}));
        for (const QString &channel : registry.channels())
            QVERIFY2(registry.plugin(channel), qPrintable(channel));
    }

    // The catalogue the program starts for its user has no test controls: a page
    // of another site cannot replace its manifest or its answers.
    void programsSampleCatalogueHasNoControls()
    {
        SampleServerProcess server;
        QVERIFY2(server.start(QStringLiteral(TAVELO_SAMPLE_SERVER_PROGRAM)), qPrintable(server.errorText()));
        QNetworkAccessManager network;
        // The URL is built from the server's origin at each call, so these helpers are usable only
        // once the server has started.
        auto get = [&](const QString &path) { return statusOf(network.get(QNetworkRequest(QUrl(server.origin() + path)))); };
        auto post = [&](const QString &path, const QByteArray &body) {
            QNetworkRequest request(QUrl(server.origin() + path));
            request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/json"));
            return statusOf(network.post(request, body));
        };
        // A known route must answer 200 first; this shows that the 404s below come from a running
        // server.
        QCOMPARE(get(QStringLiteral("/api/sites/phim/years")), 200);
        QCOMPARE(get(QStringLiteral("/__control/requests")), 404);
        QCOMPARE(post(QStringLiteral("/__control/manifest"), R"({"version_code":99})"), 404);
        QCOMPARE(post(QStringLiteral("/__control/raw"), R"({"path":"/x","body":"y"})"), 404);
        // Asks for the path that the raw control request above tried to fill; 404 shows that the
        // request left nothing behind.
        QCOMPARE(get(QStringLiteral("/x")), 404);
        server.stop();
    }
};

// No window is created here, so a core application is enough: it provides the event loop for the
// network replies and needs no display.
QTEST_GUILESS_MAIN(TestHostPieces)
#include "test_host_pieces.moc"
