#include "short_player_model.h"

#include "core/fire_and_forget.h"
#include "data/repository/video_repository.h"
#include "screens/short_drama/short_drama_model.h"
#include "services/ad_service.h"
#include "services/manifest_service.h"
#include "short_feed_rules.h"
#include "startup/proxy_service.h"

#include <QCoro/QCoroSignal>
#include <QGuiApplication>

#include <chrono>

// The short player's lifetime: its services, the route's properties, opening
// and closing, and where the feed stands.

namespace {

// The browser's next page for the feed; empty when the browser is gone.
QCoro::Task<QList<VideoItem>> moreFromBrowser(QPointer<ShortDramaModel> browser)
{
    if (!browser)
        co_return QList<VideoItem>{};
    co_return co_await browser->_loadMoreForPlayer();
}

} // namespace

ShortPlayerModel::Services ShortPlayerModel::_testServices;
QList<ShortPlayerModel *> ShortPlayerModel::_instances;

void ShortPlayerModel::setServices(Services services)
{
    _testServices = std::move(services);
}

QList<ShortPlayerModel *> ShortPlayerModel::instances()
{
    return _instances;
}

ShortPlayerModel::ShortPlayerModel(QObject *parent)
    : QObject(parent), _svc(_testServices), _repository(std::make_unique<VideoRepository>()),
      _titles(this,
              [this](AbstractVideoController *video) {
                  if (_currentController == video)
                      _currentController = nullptr;
              }),
      _download(this, _svc.downloadService(), [this] { return _downloadTarget(); }, [this] { emit downloadChanged(); },
                QStringLiteral("[ShortPlayer] download: "))
{
    if (!_svc.openVideo)
        _svc.openVideo = PlaybackServices::openInMpv; // the feed starts playback once the title is on screen
    _overlayTimer.setSingleShot(true);
    _overlayTimer.setInterval(ShortFeed::kOverlayMs);
    connect(&_overlayTimer, &QTimer::timeout, this, &ShortPlayerModel::_onOverlayTimer);
    _instances.append(this);
}

ShortPlayerModel::~ShortPlayerModel()
{
    // Closing: the wake lock, the download listener, the lifecycle reports and
    // the swipe hold go first; then the place in the current title is saved and
    // every player is released.
    _closing = true;
    _instances.removeAll(this);
    _wakeHold.reset();
    _download.stop();
    disconnect(_lifecycle);
    _swipeHold.reset();
    _overlayTimer.stop();
    if (_current >= 0 && _current < _videos.count())
        _saveProgress(_videos.at(_current)->slug);
    _titles.clear();
    _currentController = nullptr;
}

// ---- route properties ------------------------------------------------------

void ShortPlayerModel::setVideos(QObject *videos)
{
    if (_opened || videos == _source)
        return;
    _source = videos;
    _videos.clear();
    if (auto *list = qobject_cast<VideoPageList *>(videos))
        _videos.append(list->items()); // a copy: the feed grows on its own
    emit feedChanged();
}

void ShortPlayerModel::setInitialIndex(int index)
{
    if (_opened)
        return;
    _initialIndex = index;
    emit feedChanged();
}

void ShortPlayerModel::setOnLoadMore(QObject *source)
{
    if (_opened)
        return;
    _moreSource = source;
    _more = nullptr;
    if (auto *browser = qobject_cast<ShortDramaModel *>(source)) {
        QPointer<ShortDramaModel> weak(browser);
        _more = [weak] { return moreFromBrowser(weak); };
    }
    emit feedChanged();
}

void ShortPlayerModel::setFeed(const QList<VideoItem> &videos, int initialIndex, MoreTitles more)
{
    if (_opened)
        return;
    _videos.clear();
    _videos.append(videos);
    _initialIndex = initialIndex;
    _more = std::move(more);
    emit feedChanged();
}

// ---- opening ---------------------------------------------------------------

void ShortPlayerModel::open()
{
    if (_opened)
        return;
    _opened = true;
    // Lifecycle reports: a hidden or suspended application pauses the player.
    _lifecycle = connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if ((state == Qt::ApplicationHidden || state == Qt::ApplicationSuspended) && _currentController)
            _currentController->pause();
    });
    _swipeHold.emplace();
    _current = _videos.count() > 0 ? qBound(0, _initialIndex, _videos.count() - 1) : 0;
    _wakeHold.emplace();

    _download.start();
    fireAndForget(
        [](ProxyService *proxy) -> QCoro::Task<void> { co_await proxy->fetchProxyConfig(); }(&ProxyService::instance()),
        QStringLiteral("[ShortPlayer] proxy: "));
    _rebuild();
    fireAndForget(_open(), QStringLiteral("[ShortPlayer] "));
}

QCoro::Task<void> ShortPlayerModel::_open()
{
    QPointer<ShortPlayerModel> self(this);
    // The ad rules come with the manifest. Its server may hang: the first title
    // waits a bounded time and then plays without ads.
    ManifestService &manifests = ManifestService::instance();
    if (!manifests.manifest()) {
        fireAndForget(manifests.loadManifest(), QStringLiteral("[ShortPlayer] manifest: "));
        if (!manifests.manifest())
            co_await qCoro(&manifests, &ManifestService::loadFinished,
                           std::chrono::milliseconds(ShortFeed::kManifestWaitMs));
    }
    if (!self || _closing)
        co_return;
    _ads().recordNavigation();
    fireAndForget(_loadVideoDetail(_current), QStringLiteral("[ShortPlayer] detail: "));
    _startOverlayTimer();
}

// ---- where the feed stands ---------------------------------------------------

int ShortPlayerModel::_indexOf(const QString &slug) const
{
    const auto &items = _videos.items();
    for (int i = 0; i < items.size(); ++i)
        if (items[i].slug == slug)
            return i;
    return -1;
}

const VideoItem *ShortPlayerModel::_currentItem() const
{
    return _videos.at(_current);
}

const ShortPlayerModel::PlayState *ShortPlayerModel::_currentState() const
{
    const VideoItem *item = _currentItem();
    return item ? _titles.find(item->slug) : nullptr;
}

const EpisodeInput *ShortPlayerModel::_currentEpisode() const
{
    const PlayState *state = _currentState();
    return state ? state->episode() : nullptr;
}
