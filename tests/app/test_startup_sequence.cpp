// The start-up steps: the video back end gets its options unchanged, the cloud
// SDK and analytics report success or failure on the console and never stop
// the sequence, and the proxy service ends up initialised.
#include "qml_support.h"

#include "config/app_config.h"
#include "core/console.h"
#include "platform/cloud_sdk.h"
#include "platform/plugin_registry.h"
#include "platform/window_manager.h"
#include "startup/proxy_service.h"
#include "startup/startup_sequence.h"

#include <QTest>

// Stands in for the video layer on its channel; records what it was handed.
class RecordingVideoPlugin : public QObject
{
    Q_OBJECT
public:
    // One entry per registerWith() call, so the size tells how often the layer was registered and
    // the entry holds the options as they arrived.
    QList<QVariantMap> received;
    Q_INVOKABLE void registerWith(const QVariantMap &options) { received << options; }
};

// Console output and the analytics hook write into the same _lines, so comparing the list checks
// the order of the steps as well as their text. QTest runs init() and cleanup() around each test
// function and each data row.
class TestStartupSequence : public QObject
{
    Q_OBJECT

    QStringList _lines;

    QCoro::Task<void> failingAnalytics(const QString &)
    {
        throw std::runtime_error("preferences unavailable");
        // Never reached, but it makes this function a coroutine: the exception is then kept in the
        // task and rethrown where the task is awaited. Without it the throw would leave the plain
        // call itself.
        co_return;
    }

private slots:
    void init()
    {
        _lines.clear();
        Console::setSink([this](const QString &line) { _lines << line; });
    }
    // The sink set in init() captures this, so it is taken out again after each test.
    void cleanup() { Console::setSink({}); }

    void stepsInOrderWithTheirLines()
    {
        PluginRegistry plugins;
        RecordingVideoPlugin video;
        plugins.registerPlugin(PluginChannel::videoPlayer, &video);
        QString analyticsId;
        StartupHooks hooks;
        // A coroutine lambda reads its captures through the lambda object, so hooks and the locals
        // it refers to must outlive the run. The blocking waitFor() below sees to that.
        hooks.initAnalytics = [&](const QString &id) -> QCoro::Task<void> {
            analyticsId = id;
            _lines << "analytics init";
            co_return;
        };

        QCoro::waitFor(StartupSequence::run(plugins, CloudOptions::fromBuildSettings(), hooks));

        QCOMPARE(video.received.size(), 1);
        const QVariantMap options = video.received.first();
        QCOMPARE(options.value("platforms").toStringList(), (QStringList{"windows", "macos", "linux"}));
        QCOMPARE(options.value("fastSeek"), QVariant(true));
        const QVariantMap player = options.value("player").toMap();
        // The count rules out extra player options; the three values below are compared as
        // strings, not numbers.
        QCOMPARE(player.size(), 3);
        QCOMPARE(player.value("buffer"), QVariant(QStringLiteral("2000+60000")));
        QCOMPARE(player.value("demux.buffer.ranges"), QVariant(QStringLiteral("8")));
        QCOMPARE(player.value("avformat.analyzeduration"), QVariant(QStringLiteral("1000000")));

        QVERIFY(WindowManager::instance().isInitialized());
        // An exact match of the whole list: the video step logs nothing when it succeeds, and the
        // cloud line comes before the analytics hook runs.
        QCOMPARE(_lines, (QStringList{"✅ Cloud SDK initialized successfully", "analytics init"}));
        QCOMPARE(analyticsId, AppConfig::ga4MeasurementId());
        QVERIFY(ProxyService::instance().isInitialized());
        QVERIFY(!ProxyService::instance().isProxyActive());
        // Initialised does not mean active: with no proxy in use the fetch completes with false
        // rather than throwing.
        QCOMPARE(QCoro::waitFor(ProxyService::instance().fetchProxyConfig()), false);
    }

    void failuresAreLoggedAndSkipped()
    {
        PluginRegistry plugins; // no video layer registered
        CloudOptions broken = CloudOptions::fromBuildSettings();
        broken.appId = "not an app id";
        StartupHooks hooks;
        hooks.initAnalytics = [this](const QString &id) { return failingAnalytics(id); };

        QCoro::waitFor(StartupSequence::run(plugins, broken, hooks));

        // One line per failed step, in step order: video, cloud, analytics. A step that stopped
        // the sequence would leave fewer.
        QCOMPARE(_lines.size(), 3);
        QVERIFY(_lines[0].contains("no video back end"));
        QCOMPARE(_lines[1], QStringLiteral("❌ Cloud SDK init failed: appId is malformed: \"not an app id\""));
        QCOMPARE(_lines[2], QStringLiteral("❌ Analytics init failed: preferences unavailable"));
        QVERIFY(ProxyService::instance().isInitialized());
    }

    void cloudOptionsAreChecked_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("error"); // "" = accepted
        // An empty field name matches none of the assignments in the test, so this row validates
        // the build settings as they stand.
        QTest::newRow("build settings") << "" << "" << "";
        QTest::newRow("empty api key") << "apiKey" << "" << "apiKey is empty";
        QTest::newRow("api key with space") << "apiKey" << "a b" << "apiKey is malformed: \"a b\"";
        QTest::newRow("sender not digits") << "messagingSenderId" << "12a" << "messagingSenderId is malformed: \"12a\"";
        QTest::newRow("bucket not a host") << "storageBucket" << "bucket" << "storageBucket is malformed: \"bucket\"";
        QTest::newRow("measurement id") << "measurementId" << "UA-1" << "measurementId is malformed: \"UA-1\"";
    }

    void cloudOptionsAreChecked()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, error);
        CloudOptions options = CloudOptions::fromBuildSettings();
        if (field == "apiKey") options.apiKey = value;
        if (field == "messagingSenderId") options.messagingSenderId = value;
        if (field == "storageBucket") options.storageBucket = value;
        if (field == "measurementId") options.measurementId = value;
        try {
            CloudSdk::validate(options);
            // Reached only when validate() accepts the options. A row that expects an error then
            // fails here, because its text is compared with an empty string; the catch below
            // covers the opposite case.
            QCOMPARE(QString(), error);
        } catch (const CloudSdkError &e) {
            QCOMPARE(QString::fromUtf8(e.what()), error);
        }
    }
};

QTEST_GUILESS_MAIN(TestStartupSequence)
#include "test_startup_sequence.moc"
