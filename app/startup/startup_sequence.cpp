#include "startup/startup_sequence.h"

#include "core/console.h"
#include "config/app_config.h"
#include "platform/cloud_sdk.h"
#include "platform/plugin_registry.h"
#include "platform/window_manager.h"
#include "startup/proxy_service.h"

#include <QMetaObject>
#include <QVariantList>

namespace StartupSequence {

QVariantMap videoBackendOptions()
{
    return {
        {QStringLiteral("platforms"), QVariantList{QStringLiteral("windows"), QStringLiteral("macos"), QStringLiteral("linux")}},
        {QStringLiteral("fastSeek"), true},
        {QStringLiteral("player"),
         QVariantMap{
             {QStringLiteral("buffer"), QStringLiteral("2000+60000")},
             {QStringLiteral("demux.buffer.ranges"), QStringLiteral("8")},
             {QStringLiteral("avformat.analyzeduration"), QStringLiteral("1000000")},
         }},
    };
}

namespace {

void registerVideoBackend(PluginRegistry &plugins)
{
    QObject *video = plugins.plugin(PluginChannel::videoPlayer);
    if (!video) {
        Console::line(QStringLiteral("[Startup] no video back end registered; playback is unavailable"));
        return;
    }
    const bool ok = QMetaObject::invokeMethod(video, "registerWith", Qt::DirectConnection,
                                              Q_ARG(QVariantMap, videoBackendOptions()));
    if (!ok)
        Console::line(QStringLiteral("[Startup] the video back end does not accept options"));
}

void initCloudSdk(const CloudOptions &options)
{
    try {
        CloudSdk::instance().initializeApp(options);
        Console::line(QStringLiteral("✅ ") + CloudSdk::name() + QStringLiteral(" initialized successfully"));
    } catch (const std::exception &error) {
        Console::line(QStringLiteral("❌ ") + CloudSdk::name() + QStringLiteral(" init failed: ")
                      + QString::fromUtf8(error.what()));
    }
}

} // namespace

QCoro::Task<void> run(PluginRegistry &plugins, const CloudOptions &cloudOptions, StartupHooks hooks)
{
    registerVideoBackend(plugins);
    WindowManager::instance().ensureInitialized();
    initCloudSdk(cloudOptions);
    if (hooks.initAnalytics) {
        try {
            co_await hooks.initAnalytics(AppConfig::ga4MeasurementId());
        } catch (const std::exception &error) {
            Console::line(QStringLiteral("❌ Analytics init failed: ") + QString::fromUtf8(error.what()));
        }
    }
    co_await ProxyService::instance().init();
}

} // namespace StartupSequence
