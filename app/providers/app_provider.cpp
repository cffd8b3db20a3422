/*
 * Loads the settings, the featured titles and the home rows side by side and publishes them as one
 * state. Each request is wrapped by settle(), so a failure becomes a value and init() can wait for
 * all three before it decides. Views learn of each step through changed(), sent once the fields
 * are set.
 */
#include "providers/app_provider.h"

#include "core/console.h"
#include "core/fire_and_forget.h"
#include "data/api/site_api_service.h"
#include "providers/settled.h"

AppProvider *AppProvider::_instance = nullptr;

AppProvider::AppProvider(SiteApiService &api, QObject *parent)
    : QObject(parent)
    , _repository(api)
{
}

AppProvider &AppProvider::instance()
{
    if (!_instance) {
        _instance = new AppProvider(SiteApiService::instance());
        // The pointer is set first: the task runs at once up to its first wait and emits changed()
        // on the way.
        fireAndForget(_instance->init());
    }
    return *_instance;
}

QCoro::Task<void> AppProvider::init()
{
    const auto ticket = _loads.next(this);
    _loading = true;
    _error.clear();
    emit changed();

    // All three run from here on; their results are applied together.
    auto settingsTask = settle(_repository.getSettings());
    auto featuredTask = settle(_repository.getFeaturedVideos());
    auto rowsTask = settle(_repository.getHomeRows());
    const Settled<SiteSettings> settings = co_await std::move(settingsTask);
    Settled<QList<VideoItem>> featured = co_await std::move(featuredTask);
    Settled<QList<HomeRow>> rows = co_await std::move(rowsTask);
    if (!ticket)
        co_return; // a newer init() has started, or the holder is gone

    if (settings.ok() && featured.ok() && rows.ok()) {
        _featuredVideos = std::move(*featured.value);
        _homeRows = std::move(*rows.value);
        _error.clear();
    } else {
        // Only the first failure in this order is logged; the screen gets the fixed text instead.
        const QString failure = !settings.ok() ? settings.error : !featured.ok() ? featured.error : rows.error;
        Console::line(QStringLiteral("AppProvider init error: ") + failure);
        _error = QString::fromUtf8(kErrorText);
    }
    _loading = false;
    emit changed();
}
