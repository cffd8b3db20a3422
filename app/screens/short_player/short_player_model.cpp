/*
 * Builds the player, takes its feed, opens it once and tears it down. The request must arrive
 * before open(), which componentComplete calls; later requests are ignored. open() does the
 * immediate work and starts _open(), a coroutine that gives the ad rules a bounded time before it
 * loads the first title. _closing and a QPointer to the object stop work that wakes up too late.
 * The lookups at the end give null when nothing is there, and their callers test for it.
 */
#include "short_player_model.h"

#include "core/fire_and_forget.h"
#include "data/repository/video_repository.h"
#include "services/ad_service.h"
#include "services/manifest_service.h"
#include "short_feed_rules.h"

#include <QCoro/QCoroSignal>
#include <QGuiApplication>

#include <chrono>

// The short player's lifetime: its services, its request, opening and closing,
// and where the feed stands.

ShortPlayerModel::Services ShortPlayerModel::_testServices;
// Borrowed pointers: the constructor adds a screen and the destructor takes it out again.
QList<ShortPlayerModel *> ShortPlayerModel::_instances;

void ShortPlayerModel::setServices(Services services)
{
    _testServices = std::move(services);
}

QList<ShortPlayerModel *> ShortPlayerModel::instances()
{
    return _instances;
}

// _core is declared before _download, whose set-up asks it for the download service; members are
// built in the order of declaration.
ShortPlayerModel::ShortPlayerModel(QObject *parent)
    : QObject(parent), _core(_testServices, QStringLiteral("[ShortPlayer]")),
      _repository(std::make_unique<VideoRepository>()),
      _feed([this](const QString &slug, bool current) { return _pageState(slug, current); }),
      _titles(this,
              [this](AbstractVideoController *video) {
                  // When the titles report the player in use, the screen lets go of it; a report
                  // about another player changes nothing here.
                  if (_currentController == video)
                      _currentController = nullptr;
              }),
      _overlayTimer(std::chrono::milliseconds(ShortFeed::kOverlayMs), [this] { _onOverlayTimer(); }),
      _download(this, _core.downloadService(), [this] { return _downloadTarget(); }, [this] { emit downloadChanged(); },
                QStringLiteral("[ShortPlayer] download: "))
{
    _instances.append(this);
    const PlayerPreferences::ShortVolume volume = _core.services().playerPreferences().shortVolume();
    _volume = volume.volume;
    _muted = volume.muted;
    _tracks.setMemory(&_core.services().playerPreferences());
    connect(this, &ShortPlayerModel::episodeChanged, this, &ShortPlayerModel::_syncTracks);
    // One shot of 320 ms, the length of the page slide, so _afterStep does its work once the slide
    // is over.
    _stepTimer.setSingleShot(true);
    _stepTimer.setInterval(ShortFeed::kPageAnimationMs);
    connect(&_stepTimer, &QTimer::timeout, this, &ShortPlayerModel::_afterStep);
}

void ShortPlayerModel::_syncTracks()
{
    const VideoItem *item = _currentItem();
    _tracks.setTitleKey(item ? item->slug : QString());
    _tracks.attach(_currentController);
}

void ShortPlayerModel::_rememberVolume() const
{
    _core.services().playerPreferences().setShortVolume({_volume, _muted});
}

ShortPlayerModel::~ShortPlayerModel()
{
    // Closing: the wake lock, the download listener, the lifecycle reports and
    // the swipe hold go first; then the place in the current title is saved and
    // every player is released.
    _closing = true;
    _instances.removeAll(this);
    _core.holdWakeLock(false);
    _download.stop();
    disconnect(_lifecycle);
    _swipeHold.reset();
    _overlayTimer.stop();
    _stepTimer.stop();
    if (const VideoItem *item = _currentItem())
        _saveProgress(item->slug);
    _titles.clear();
    _currentController = nullptr;
}

// ---- the request -------------------------------------------------------------

void ShortPlayerModel::setRequest(const QVariant &request)
{
    // A value of another type is dropped without a signal, so the feed stays as it was.
    if (_opened || !request.canConvert<ShortFeedRequest>())
        return;
    setFeed(request.value<ShortFeedRequest>());
}

void ShortPlayerModel::setFeed(const ShortFeedRequest &request)
{
    if (_opened)
        return;
    _request = request;
    _feed.reset(request.videos); // a copy: the feed grows on its own
    const int count = _feed.count();
    // For 5 videos an initialIndex of 7 becomes 4 and −2 becomes 0; an empty feed is handled apart
    // because its upper bound would be −1.
    _feed.setCurrent(count > 0 ? qBound(0, request.initialIndex, count - 1) : 0);
    emit requestChanged();
    emit titleChanged();
}

// ---- opening ---------------------------------------------------------------

void ShortPlayerModel::open()
{
    if (_opened)
        return;
    _opened = true;
    _registerMedia();
    // Lifecycle reports: a hidden or suspended application pauses the player.
    _lifecycle = connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        // This pause leaves _pausedByUser as it is, since the viewer did not ask for it.
        if ((state == Qt::ApplicationHidden || state == Qt::ApplicationSuspended) && _currentController)
            _currentController->pause();
    });
    _swipeHold.emplace();
    _core.holdWakeLock(true);

    _download.start();
    _core.startProxyFetch();
    // The view is told about the first title now, before the wait for the manifest.
    _notifyAll();
    fireAndForget(_open(), QStringLiteral("[ShortPlayer] "));
}

QCoro::Task<void> ShortPlayerModel::_open()
{
    // The object may be destroyed while the coroutine is suspended; this pointer lives in the
    // coroutine's own frame and can still be tested then.
    QPointer<ShortPlayerModel> self(this);
    // The ad rules come with the manifest. Its server may hang: the first title
    // waits a bounded time and then plays without ads.
    ManifestService &manifests = ManifestService::instance();
    if (!manifests.manifest()) {
        fireAndForget(manifests.loadManifest(), QStringLiteral("[ShortPlayer] manifest: "));
        // Checked again because loadManifest may finish before it first suspends: loadFinished
        // would already have passed, and the wait would last the full 4 seconds.
        if (!manifests.manifest())
            co_await qCoro(&manifests, &ManifestService::loadFinished,
                           std::chrono::milliseconds(ShortFeed::kManifestWaitMs));
    }
    // self is tested first, since _closing belongs to the object that may be gone.
    if (!self || _closing)
        co_return;
    _ads().recordNavigation();
    fireAndForget(_loadVideoDetail(currentIndex()), QStringLiteral("[ShortPlayer] detail: "));
    // Counted from here, so the manifest wait does not use up the overlay's 5 seconds.
    _overlayTimer.restart();
}

// ---- where the feed stands ---------------------------------------------------

const VideoItem *ShortPlayerModel::_currentItem() const
{
    return _feed.at(_feed.current());
}

const ShortTitleState *ShortPlayerModel::_currentState() const
{
    const VideoItem *item = _currentItem();
    // Null both for an empty feed and for a title that has no state yet.
    return item ? _titles.find(item->slug) : nullptr;
}

const EpisodeInput *ShortPlayerModel::_currentEpisode() const
{
    const ShortTitleState *state = _currentState();
    return state ? state->episode() : nullptr;
}
