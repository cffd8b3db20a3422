#pragma once

#include <QString>
#include <QVariantMap>

#include <QCoro/QCoroTask>

#include <functional>

class PluginRegistry;
struct CloudOptions;

// What the start-up sequence needs from parts that plug in later.
struct StartupHooks
{
    // Analytics initialisation with the measurement id; throws on failure.
    // Empty while the app is built without analytics.
    std::function<QCoro::Task<void>(const QString &measurementId)> initAnalytics;
};

namespace StartupSequence {

// The options handed unchanged to the video back end.
QVariantMap videoBackendOptions();

// Runs the start-up steps in order, each awaited: video back end, window
// manager, cloud SDK, analytics, proxy service. Failures of the cloud SDK and
// analytics are written to the console and skipped. The root is loaded by the
// caller once this completes.
QCoro::Task<void> run(PluginRegistry &plugins, const CloudOptions &cloudOptions, StartupHooks hooks);

} // namespace StartupSequence
