#include "startup/service_wiring.h"

#include "platform/storage/download_platform.h"
#include "services/analytics_service.h"
#include "services/download_service.h"
#include "widgets/manifest_dialogs/manifest_dialog_presenter.h"

#include <QQuickWindow>

#include <algorithm>

namespace ServiceWiring {

StartupHooks startupHooks()
{
    StartupHooks hooks;
    hooks.initAnalytics = [](const QString &measurementId) { return AnalyticsService::instance().init(measurementId); };
    return hooks;
}

namespace {
// The name is held by value in this frame until the hit is done: the service's
// coroutine reads it after its first wait.
QCoro::Task<void> logScreenView(QString screenName)
{
    co_await AnalyticsService::instance().logScreenView(screenName);
}
} // namespace

DesktopAnalyticsObserver::Sink analyticsSink()
{
    return [](const QString &screenName) {
        // Fire and forget: the service never throws and nobody waits for the hit.
        logScreenView(screenName);
    };
}

DownloadEngineHooks downloadHooks(DownloadService &engine)
{
    DownloadEngineHooks hooks;
    hooks.ensureLoaded = [&engine] { return engine.ensureLoaded(); };
    hooks.addListener = [&engine](std::function<void()> callback) { return engine.addListener(std::move(callback)); };
    hooks.removeListener = [&engine](int token) { engine.removeListener(token); };
    hooks.anyActive = [&engine] {
        const auto tasks = engine.tasks();
        return std::any_of(tasks.begin(), tasks.end(), [](const DownloadTask &task) {
            return task.status == DownloadStatus::downloading || task.status == DownloadStatus::queued;
        });
    };
    return hooks;
}

void installDownloadIndicator()
{
    // The engine needs its folder, connectivity and drive figures before its first use.
    installDownloadPlatform();
    DownloadIndicator::setEngineHooks(downloadHooks(DownloadService::instance()));
}

void mountManifestDialogs(QQuickWindow &window)
{
    ManifestDialogPresenter &presenter = ManifestDialogPresenter::instance();
    presenter.setMounted(true);
    QObject::connect(&window, &QQuickWindow::destroyed, &presenter, [&presenter] { presenter.setMounted(false); });
}

} // namespace ServiceWiring
