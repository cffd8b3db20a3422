#include "short_player_model.h"

#include "core/console.h"
#include "core/fire_and_forget.h"
#include "data/local/watch_store.h"
#include "data/repository/video_repository.h"
#include "platform/video/video_controller.h"
#include "screens/player/episode_grid.h"
#include "screens/player/player_route.h"
#include "screens/short_drama/short_drama_model.h"
#include "services/ad_service.h"
#include "services/download_service.h"
#include "services/manifest_service.h"
#include "short_feed_rules.h"
#include "startup/navigator.h"
#include "startup/proxy_service.h"
#include "startup/screen_table.h"
#include "theme/app_notify.h"
#include "widgets/view_count.h"

#include <QCoro/QCoroSignal>
#include <QGuiApplication>
#include <QUrl>

#include <chrono>
#include <cmath>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

bool isWebAddress(const QString &link)
{
    const QUrl url(link);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

std::unique_ptr<AbstractVideoController> openInMpv(const QString &url)
{
    auto video = std::make_unique<VideoController>();
    video->pause(); // the feed starts playback itself, once the title is on screen
    video->openUrl(url, {{QByteArrayLiteral("User-Agent"), QByteArrayLiteral("Mozilla/5.0")}});
    return video;
}

// The browser's next page for the feed; empty when the browser is gone.
QCoro::Task<QList<VideoItem>> moreFromBrowser(QPointer<ShortDramaModel> browser)
{
    if (!browser)
        co_return QList<VideoItem>{};
    co_return co_await browser->_loadMoreForPlayer();
}

const QString kCannotPlay = QStringLiteral("Không thể phát video");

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
      _download(this, _svc.downloadService(), [this] { return _downloadTarget(); }, [this] { emit downloadChanged(); },
                QStringLiteral("[ShortPlayer] download: "))
{
    if (!_svc.openVideo)
        _svc.openVideo = openInMpv;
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
    _disposeAllControllers();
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

// ---- titles and episodes ---------------------------------------------------

ShortPlayerModel::PlayState *ShortPlayerModel::_state(const QString &slug)
{
    const auto it = _states.find(slug);
    return it == _states.end() ? nullptr : &it->second;
}

const ShortPlayerModel::PlayState *ShortPlayerModel::_state(const QString &slug) const
{
    const auto it = _states.find(slug);
    return it == _states.end() ? nullptr : &it->second;
}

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
    return item ? _state(item->slug) : nullptr;
}

const EpisodeInput *ShortPlayerModel::_currentEpisode() const
{
    const PlayState *state = _currentState();
    if (!state || !state->server || state->episodeIndex < 0 || state->episodeIndex >= state->server->serverData.size())
        return nullptr;
    return &state->server->serverData[state->episodeIndex];
}

QCoro::Task<void> ShortPlayerModel::_loadVideoDetail(int index)
{
    const VideoItem *item = _videos.at(index);
    if (!item)
        co_return;
    const QString slug = item->slug;
    // A title already fetched, or being fetched, is not asked for again.
    if (const PlayState *known = _state(slug); known && (known->loaded || known->fetching))
        co_return;
    {
        PlayState &fresh = _states[slug];
        _releaseController(fresh);
        fresh = PlayState{};
        fresh.fetching = true;
    }
    QPointer<ShortPlayerModel> self(this);
    VideoDetailResponse answer;
    QString failure;
    bool ok = false;
    try {
        answer = co_await _repository->getVideoDetail(slug);
        ok = true;
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
    }
    if (!self || _closing)
        co_return;
    PlayState *state = _state(slug);
    if (!state || !state->fetching)
        co_return; // the states were emptied meanwhile
    state->fetching = false;
    state->loaded = true;
    const bool current = _indexOf(slug) == _current;
    if (!ok) {
        state->error = failure.isEmpty() ? kCannotPlay : failure;
        state->fetchFailed = true;
        if (current) {
            _loadingEpisode = false;
            _switchDirection = 0;
        }
        _pagesChanged();
        _rebuild();
        co_return;
    }
    if (answer.serverEpisodes.isEmpty() || answer.serverEpisodes.first().serverData.isEmpty()) {
        // Nothing to play: the page stays on its poster, without an error.
        if (current)
            _loadingEpisode = false;
        _pagesChanged();
        _rebuild();
        co_return;
    }
    state->detail = answer.video;
    state->server = answer.serverEpisodes.first();
    state->episodeIndex = 0;
    _rebuild();
    // Playback waits while a short ad covers the feed.
    if (current && !_ad)
        fireAndForget(_playEpisode(slug), QStringLiteral("[ShortPlayer] play: "));
}

QCoro::Task<void> ShortPlayerModel::_playEpisode(QString slug)
{
    PlayState *state = _state(slug);
    if (!state || !state->server)
        co_return;
    const QList<EpisodeInput> &episodes = state->server->serverData;
    if (state->episodeIndex < 0 || state->episodeIndex >= episodes.size())
        co_return;
    const QString link = episodes[state->episodeIndex].linkM3u8.trimmed();
    // mpv would open file://, edl://, lavf://, ... as well.
    if (link.isEmpty() || !isWebAddress(link)) {
        _handlePlaybackError(slug);
        co_return;
    }
    state->error.clear();
    _releaseController(*state);
    const bool isCurrent = _indexOf(slug) == _current;
    if (isCurrent) {
        _currentController = nullptr;
        _loadingEpisode = true;
        _rebuild();
    }
    state->saves.episodeOpening();
    state->errorReported = false;
    state->controller = _svc.openVideo(link);
    QPointer<AbstractVideoController> video = state->controller.get();
    if (isCurrent)
        _currentController = video;
    _pagesChanged(); // the page's picture attaches: mpv opens once it has one

    QPointer<ShortPlayerModel> self(this);
    bool failed = false;
    try {
        co_await video->initialize(std::chrono::milliseconds(ShortFeed::kOpenLimitMs), QString::fromUtf8(kTimeoutText));
    } catch (const std::exception &) {
        failed = true;
    }
    if (!self || _closing)
        co_return;
    state = _state(slug);
    // A result for a player that was replaced or released meanwhile is dropped
    // (whoever replaced it released it).
    if (!state || !video || state->controller.get() != video.data())
        co_return;
    if (failed || !video->error().isEmpty()) {
        _handlePlaybackError(slug);
        co_return;
    }
    video->setLooping(true);
    video->setSpeed(_speed);
    _applyVolume(video);
    state->lastDrawnSecond = -1;
    state->lastPlaying = false;
    state->lastBuffering = false;
    state->errorReported = false;
    AbstractVideoController *raw = video.data();
    connect(raw, &AbstractVideoController::changed, this, [this, slug, raw] { _onControllerChanged(slug, raw); });
    connect(raw, &AbstractVideoController::looped, this, [this, slug, raw] { _onLooped(slug, raw); });

    // The user moved on while it opened (or an ad covers the feed): it waits,
    // paused, for the page rules to start or release it.
    if (_indexOf(slug) != _current || _ad) {
        _pagesChanged();
        co_return;
    }
    state->saves.resumeDecided();
    _currentController = video;
    video->play();
    _pausedByUser = false;
    _loadingEpisode = false;
    _switchDirection = 0;
    _pagesChanged();
    _rebuild();
    showOverlay();
    _saveProgress(slug);
    if (_viewPostedFor != slug && state->detail) {
        _viewPostedFor = slug;
        fireAndForget(_repository->postView(state->detail->id), QStringLiteral("[ShortPlayer] view: "));
    }
    emit episodeStarted(slug, state->episodeIndex);
}

bool ShortPlayerModel::_restartKept(const QString &slug)
{
    PlayState *state = _state(slug);
    if (!state || !state->loaded || !state->controller || !state->controller->isInitialized())
        return false;
    AbstractVideoController *video = state->controller.get();
    _currentController = video;
    video->seek(0);
    video->setSpeed(_speed);
    _applyVolume(video);
    state->saves.resumeDecided();
    video->play();
    _loadingEpisode = false;
    _switchDirection = 0;
    _pagesChanged();
    _rebuild();
    if (_viewPostedFor != slug && state->detail) {
        _viewPostedFor = slug;
        fireAndForget(_repository->postView(state->detail->id), QStringLiteral("[ShortPlayer] view: "));
    }
    emit episodeStarted(slug, state->episodeIndex);
    return true;
}

void ShortPlayerModel::_startTitle(int index)
{
    const VideoItem *item = _videos.at(index);
    if (!item)
        return;
    const QString slug = item->slug;
    if (_restartKept(slug))
        return;
    const PlayState *state = _state(slug);
    if (!state || !state->loaded) {
        fireAndForget(_loadVideoDetail(index), QStringLiteral("[ShortPlayer] detail: "));
        return;
    }
    if (!state->server) {
        _loadingEpisode = false; // nothing to play here
        _rebuild();
        return;
    }
    fireAndForget(_playEpisode(slug), QStringLiteral("[ShortPlayer] play: "));
}

void ShortPlayerModel::_onControllerChanged(const QString &slug, AbstractVideoController *controller)
{
    PlayState *state = _state(slug);
    if (!state || state->controller.get() != controller || _closing)
        return;
    if (!controller->error().isEmpty() && !state->errorReported) {
        state->errorReported = true;
        _handlePlaybackError(slug);
        return;
    }
    if (controller->isCompleted()) {
        _onLooped(slug, controller); // a player that does not loop ends here
        return;
    }
    const double position = controller->position();
    const bool playing = controller->isPlaying();
    if (playing && state->saves.periodicSaveDue(controller->isInitialized(), position, controller->duration()))
        _saveProgress(slug);
    const int second = int(std::floor(position));
    if (second == state->lastDrawnSecond && playing == state->lastPlaying
        && controller->isBuffering() == state->lastBuffering)
        return;
    state->lastDrawnSecond = second;
    state->lastPlaying = playing;
    state->lastBuffering = controller->isBuffering();
    if (_indexOf(slug) == _current)
        _rebuild();
}

void ShortPlayerModel::_onLooped(const QString &slug, AbstractVideoController *controller)
{
    // The end of an episode: the next one starts; the last keeps looping.
    PlayState *state = _state(slug);
    if (!state || state->controller.get() != controller || !state->server)
        return;
    if (state->episodeIndex < state->server->serverData.size() - 1)
        _switchEpisode(slug, state->episodeIndex + 1, 1);
}

void ShortPlayerModel::_switchEpisode(const QString &slug, int index, int direction)
{
    PlayState *state = _state(slug);
    if (!state || !state->server || index < 0 || index >= state->server->serverData.size())
        return;
    _saveProgress(slug);
    _releaseController(*state);
    if (_indexOf(slug) == _current)
        _currentController = nullptr;
    state->episodeIndex = index;
    _loadingEpisode = true;
    _switchDirection = direction;
    _pagesChanged();
    _rebuild();
    _download.refresh();
    fireAndForget(_playEpisode(slug), QStringLiteral("[ShortPlayer] play: "));
}

void ShortPlayerModel::_handlePlaybackError(const QString &slug)
{
    PlayState *state = _state(slug);
    if (!state)
        return;
    _releaseController(*state);
    state->error = kCannotPlay;
    if (_indexOf(slug) == _current) {
        _currentController = nullptr;
        _loadingEpisode = false;
        _switchDirection = 0;
    }
    _pagesChanged();
    _rebuild();
}

void ShortPlayerModel::_releaseController(PlayState &state)
{
    if (!state.controller)
        return;
    AbstractVideoController *video = state.controller.release();
    if (_currentController == video)
        _currentController = nullptr;
    // Nothing of it acts any more; it goes after the current signal emission,
    // since the release may come from inside one of its own notifications.
    disconnect(video, nullptr, this, nullptr);
    video->pause();
    video->deleteLater();
}

void ShortPlayerModel::_disposeDistantControllers(int index)
{
    bool released = false;
    for (auto &[slug, state] : _states) {
        if (!state.controller)
            continue;
        const int at = _indexOf(slug);
        if (at < 0 || std::abs(at - index) > 1) {
            _releaseController(state); // the state keeps its detail and episode
            released = true;
        }
    }
    if (released) {
        _pagesChanged();
        _trimSoon();
    }
}

void ShortPlayerModel::_trimSoon()
{
#ifdef __GLIBC__
    // A released player's decoder buffers are freed by mpv's threads, into heap
    // arenas that glibc keeps mapped: once its core is gone (the picture's
    // client lets it go on the render thread), give the free pages back, so a
    // long walk through the feed does not keep growing the resident set.
    QTimer::singleShot(kTrimDelayMs, this, [] { malloc_trim(0); });
#endif
}

void ShortPlayerModel::_disposeAllControllers()
{
    for (auto &[slug, state] : _states)
        _releaseController(state);
    _states.clear();
    _currentController = nullptr;
}

void ShortPlayerModel::_saveProgress(const QString &slug)
{
    const int index = _indexOf(slug);
    const VideoItem *item = index >= 0 ? _videos.at(index) : _currentItem();
    PlayState *state = _state(slug);
    if (!item || !state || !state->server)
        return;
    if (state->episodeIndex < 0 || state->episodeIndex >= state->server->serverData.size())
        return;
    AbstractVideoController *video = state->controller.get();
    const bool initialized = video && video->isInitialized();
    const double position = initialized ? video->position() : 0.0;
    // Only an initialised player that has started has a place worth keeping:
    // a title merely swiped past writes nothing over the history.
    if (!state->saves.maySave(initialized, position))
        return;
    const EpisodeInput &episode = state->server->serverData[state->episodeIndex];
    WatchEntry entry({.videoId = item->id,
                      .videoSlug = item->slug,
                      .title = item->title,
                      .thumb = item->poster.isEmpty() ? item->thumb : item->poster,
                      .serverId = state->server->serverId,
                      .episodeSlug = episode.slug,
                      .episodeName = episode.name,
                      .positionMs = qint64(position * 1000.0),
                      .durationMs = qint64(video->duration() * 1000.0),
                      .updatedAt = std::nullopt,
                      .landscapeThumb = item->thumb,
                      .isShort = true});
    fireAndForget(_watch().saveProgress(entry), QStringLiteral("[ShortPlayer] progress not saved: "));
}

void ShortPlayerModel::_applyVolume(AbstractVideoController *controller) const
{
    if (controller)
        controller->setVolume(_muted ? 0.0 : _volume);
}

// ---- the feed --------------------------------------------------------------

void ShortPlayerModel::pageSettled(int index)
{
    if (index == _current || index < 0 || index >= _videos.count() || _closing)
        return;
    if (const VideoItem *left = _currentItem())
        _saveProgress(left->slug);
    if (_currentController)
        _currentController->pause();
    _currentController = nullptr;
    _ads().recordNavigation();
    _current = index;
    _pausedByUser = false;
    _loadingEpisode = true;
    _switchDirection = 0;
    _viewPostedFor.clear();
    _disposeDistantControllers(index);
    _pagesChanged();
    _rebuild();
    _download.refresh();
    showOverlay();

    bool adShown = false;
    if (_ads().shouldShowShortAd()) {
        const auto ad = _ads().pickShortVideoAd();
        const QString null = QStringLiteral("null");
        Console::line(QStringLiteral("[ShortPlayer] picked short ad: ") + (ad ? ad->id : null) + QStringLiteral(" url=")
                      + (ad ? ad->videoUrl : null));
        if (ad) {
            _ad = *ad;
            _loadingEpisode = false;
            adShown = true;
            emit adChanged();
            _rebuild();
        }
    }
    // During an ad only the playback waits: the title's detail, its neighbours'
    // and more titles are still fetched.
    if (!adShown)
        _startTitle(index);
    else
        fireAndForget(_loadVideoDetail(index), QStringLiteral("[ShortPlayer] detail: "));
    fireAndForget(_loadVideoDetail(index - 1), QStringLiteral("[ShortPlayer] detail: "));
    fireAndForget(_loadVideoDetail(index + 1), QStringLiteral("[ShortPlayer] detail: "));
    if (index >= _videos.count() - ShortFeed::kNearEnd && _more && !_loadingMore)
        fireAndForget(_loadMore(), QStringLiteral("[ShortPlayer] more: "));
}

QCoro::Task<void> ShortPlayerModel::_loadMore()
{
    _loadingMore = true;
    QPointer<ShortPlayerModel> self(this);
    QList<VideoItem> items;
    try {
        items = co_await _more();
    } catch (const std::exception &) {
        items.clear();
    }
    if (!self)
        co_return;
    _loadingMore = false;
    if (_closing || items.isEmpty())
        co_return;
    _videos.append(items);
    _pagesChanged();
    _rebuild();
}

void ShortPlayerModel::adFinished()
{
    if (!_ad)
        return; // the ad view reports its end more than once until it is removed
    _ad.reset();
    emit adChanged();
    _rebuild();
    _loadingEpisode = true;
    _startTitle(_current);
}

void ShortPlayerModel::openInFullPlayer()
{
    const VideoItem *item = _currentItem();
    const PlayState *state = _currentState();
    if (!item || !state || !state->detail || !state->server)
        return;
    PlayerRequest request{*state->detail, *state->server, state->episodeIndex};
    Navigator::instance().replaceTop(playerRoute(request));
}

void ShortPlayerModel::retry()
{
    const VideoItem *item = _currentItem();
    PlayState *state = item ? _state(item->slug) : nullptr;
    if (!state)
        return;
    if (state->fetchFailed) {
        // The detail never came: fetch it again (the page waits for it).
        state->loaded = false;
        state->fetchFailed = false;
        state->error.clear();
        _loadingEpisode = true;
        _pagesChanged();
        _rebuild();
        fireAndForget(_loadVideoDetail(_current), QStringLiteral("[ShortPlayer] detail: "));
        return;
    }
    fireAndForget(_playEpisode(item->slug), QStringLiteral("[ShortPlayer] play: "));
}

void ShortPlayerModel::openDetail()
{
    const VideoItem *item = _currentItem();
    if (!item)
        return;
    const bool wasPlaying = _currentController && _currentController->isPlaying();
    if (_currentController)
        _currentController->pause();
    const int pageId =
        Navigator::instance().pushRoute(ScreenTable::route(QStringLiteral("detail"), {{QStringLiteral("slug"), item->slug}}));
    // Back from the detail: playback resumes only if it was playing before.
    QPointer<ShortPlayerModel> self(this);
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(
        &Navigator::instance(), &Navigator::pageRemoved, this,
        [self, pageId, wasPlaying, connection](int removed, const QVariant &) {
            if (removed != pageId)
                return;
            disconnect(*connection);
            if (self && wasPlaying && self->_currentController && !self->_pausedByUser)
                self->_currentController->play();
        },
        Qt::QueuedConnection);
}

void ShortPlayerModel::back()
{
    Navigator::instance().maybePop();
}

// ---- controls --------------------------------------------------------------

void ShortPlayerModel::tap()
{
    if (!_overlayVisible) {
        showOverlay();
        return;
    }
    if (!_currentController)
        return;
    if (_currentController->isPlaying()) {
        _currentController->pause();
        _pausedByUser = true;
        _overlayTimer.stop(); // the overlay stays while paused
    } else {
        _currentController->play();
        _pausedByUser = false;
        _startOverlayTimer();
    }
    _rebuild();
}

void ShortPlayerModel::togglePlayPause()
{
    if (!_currentController)
        return;
    if (_currentController->isPlaying()) {
        _currentController->pause();
        _pausedByUser = true;
        _overlayTimer.stop();
        _overlayVisible = true;
    } else {
        _currentController->play();
        _pausedByUser = false;
        _startOverlayTimer();
    }
    _rebuild();
}

bool ShortPlayerModel::handleKey(int key, int modifiers)
{
    // Alt+Left and the like belong to the back shell.
    if (modifiers & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier))
        return false;
    switch (key) {
    case Qt::Key_Space:
    case Qt::Key_MediaPlay:
    case Qt::Key_MediaTogglePlayPause:
        togglePlayPause();
        return true;
    case Qt::Key_Down:
    case Qt::Key_PageDown:
        _goPage(1);
        return true;
    case Qt::Key_Up:
    case Qt::Key_PageUp:
        _goPage(-1);
        return true;
    case Qt::Key_Right:
        episodeDelta(1);
        return true;
    case Qt::Key_Left:
        episodeDelta(-1);
        return true;
    case Qt::Key_M:
        toggleMute();
        return true;
    default:
        return false;
    }
}

void ShortPlayerModel::_goPage(int delta)
{
    emit goPageRequested(delta); // the view knows where an animation already heads
}

void ShortPlayerModel::episodeDelta(int delta)
{
    const VideoItem *item = _currentItem();
    const PlayState *state = _currentState();
    if (!item || !state || !state->server)
        return;
    const int target = state->episodeIndex + delta;
    if (target >= 0 && target < state->server->serverData.size())
        _switchEpisode(item->slug, target, delta);
}

void ShortPlayerModel::switchEpisode(int index)
{
    const VideoItem *item = _currentItem();
    const PlayState *state = _currentState();
    if (!item || !state)
        return;
    _switchEpisode(item->slug, index, index > state->episodeIndex ? 1 : -1);
}

void ShortPlayerModel::showOverlay()
{
    _overlayVisible = true;
    _rebuild();
    _startOverlayTimer();
}

void ShortPlayerModel::_startOverlayTimer()
{
    if (_sheetsOpen > 0)
        return; // an open sheet holds the overlay; closing it starts the timer
    _overlayTimer.start();
}

void ShortPlayerModel::_onOverlayTimer()
{
    if (_closing || _pausedByUser || _draggingSeek)
        return;
    _overlayVisible = false;
    _rebuild();
}

void ShortPlayerModel::fireOverlayTimer()
{
    _overlayTimer.stop();
    _onOverlayTimer();
}

void ShortPlayerModel::sheetOpened()
{
    ++_sheetsOpen;
    _overlayTimer.stop();
}

void ShortPlayerModel::sheetClosed()
{
    _sheetsOpen = std::max(0, _sheetsOpen - 1);
    _startOverlayTimer();
}

void ShortPlayerModel::seekStarted()
{
    if (!seekable())
        return;
    _draggingSeek = true;
    _dragValue = seekValue();
    _overlayTimer.stop();
    _rebuild();
}

void ShortPlayerModel::seekMoved(double ms)
{
    if (!_draggingSeek)
        return;
    _dragValue = std::clamp(ms, 0.0, seekMax());
    _rebuild();
}

void ShortPlayerModel::seekReleased()
{
    if (!_draggingSeek)
        return;
    _draggingSeek = false;
    if (_currentController && _currentController->isInitialized())
        _currentController->seek(std::floor(_dragValue) / 1000.0);
    _startOverlayTimer();
    _rebuild();
}

void ShortPlayerModel::setSpeed(double speed)
{
    _speed = speed;
    if (_currentController)
        _currentController->setSpeed(speed);
    _rebuild();
    _startOverlayTimer();
}

void ShortPlayerModel::setVolume(double volume)
{
    _volume = std::clamp(volume, 0.0, 1.0);
    _muted = _volume == 0.0;
    _applyVolume(_currentController);
    _rebuild();
    _startOverlayTimer();
}

void ShortPlayerModel::toggleMute()
{
    _muted = !_muted;
    _applyVolume(_currentController);
    _rebuild();
    _startOverlayTimer();
}

void ShortPlayerModel::toggleOrder()
{
    _ascending = !_ascending;
    _rebuild();
}

QVariantList ShortPlayerModel::sheetEpisodes(const QString &filter) const
{
    const PlayState *state = _currentState();
    QVariantList cells;
    if (!state || !state->server)
        return cells;
    QStringList names;
    for (const EpisodeInput &episode : state->server->serverData)
        names.append(episode.name);
    for (int index : EpisodeGrid::visibleEpisodes(names, filter, _ascending))
        cells.append(QVariantMap{{QStringLiteral("index"), index},
                                 {QStringLiteral("label"), playbackEpisodeLabel(names[index])},
                                 {QStringLiteral("current"), index == state->episodeIndex}});
    return cells;
}

double ShortPlayerModel::sheetScrollOffset(const QString &filter, double maxExtent) const
{
    const QVariantList cells = sheetEpisodes(filter);
    int position = -1;
    for (int i = 0; i < cells.size(); ++i)
        if (cells[i].toMap().value(QStringLiteral("current")).toBool())
            position = i;
    return ShortFeed::sheetScrollOffset(position, int(cells.size()), maxExtent);
}

// ---- downloads -------------------------------------------------------------

std::optional<DownloadRequest> ShortPlayerModel::_downloadTarget() const
{
    const VideoItem *item = _currentItem();
    const PlayState *state = _currentState();
    const EpisodeInput *episode = _currentEpisode();
    if (!item || !state || !episode)
        return std::nullopt;
    return DownloadRequest{.videoSlug = item->slug,
                           .videoTitle = item->title,
                           .thumb = item->thumb.isEmpty() ? item->poster : item->thumb,
                           .episodeSlug = episode->slug,
                           .episodeName = episode->name,
                           .m3u8Url = episode->linkM3u8,
                           .serverName = state->server->serverName};
}

QString ShortPlayerModel::downloadLabel() const
{
    switch (_download.state().kind) {
    case DownloadButtonState::Kind::Done:
        return QStringLiteral("Đã tải");
    case DownloadButtonState::Kind::Active:
        return QString::number(_download.state().percent) + QLatin1Char('%');
    default:
        return QStringLiteral("Tải");
    }
}

QString ShortPlayerModel::downloadIcon() const
{
    switch (_download.state().kind) {
    case DownloadButtonState::Kind::Done:
        return QStringLiteral("done");
    case DownloadButtonState::Kind::Active:
        return QStringLiteral("downloading");
    case DownloadButtonState::Kind::Paused:
        return QStringLiteral("resume");
    case DownloadButtonState::Kind::Failed:
        return QStringLiteral("retry");
    default:
        return QStringLiteral("download");
    }
}

bool ShortPlayerModel::downloadTappable() const
{
    using Kind = DownloadButtonState::Kind;
    const Kind kind = _download.state().kind;
    return kind == Kind::Download || kind == Kind::Paused || kind == Kind::Failed;
}

void ShortPlayerModel::tapDownload()
{
    if (downloadTappable())
        _download.tap();
}

// ---- what the view reads -----------------------------------------------------

void ShortPlayerModel::_rebuild()
{
    emit stateChanged();
}

void ShortPlayerModel::_pagesChanged()
{
    ++_pagesRevision;
    emit pagesChanged();
}

QVariantMap ShortPlayerModel::page(int index) const
{
    const VideoItem *item = _videos.at(index);
    if (!item)
        return {};
    const PlayState *state = _state(item->slug);
    AbstractVideoController *controller = state ? state->controller.get() : nullptr;
    const bool current = index == _current;
    const bool showVideo = current && controller && controller->isInitialized() && controller->error().isEmpty();
    return {{QStringLiteral("slug"), item->slug},
            {QStringLiteral("poster"), item->posterImageUrl()},
            {QStringLiteral("controller"), QVariant::fromValue<QObject *>(controller)},
            {QStringLiteral("current"), current},
            {QStringLiteral("showVideo"), showVideo},
            {QStringLiteral("error"), current && state && !state->error.isEmpty()},
            {QStringLiteral("loaded"), state && state->loaded}};
}

QSizeF ShortPlayerModel::coverSize(double videoWidth, double videoHeight, double boxWidth, double boxHeight) const
{
    return ShortFeed::coverSize(videoWidth, videoHeight, boxWidth, boxHeight);
}

QString ShortPlayerModel::zoomLabel(double scale) const
{
    return ShortFeed::zoomLabel(scale);
}

double ShortPlayerModel::settledZoom(double scale) const
{
    return ShortFeed::settledZoom(scale);
}

int ShortPlayerModel::swipeStep(double velocity) const
{
    return ShortFeed::swipeStep(velocity);
}

QStringList ShortPlayerModel::speedLabels() const
{
    QStringList labels;
    for (double speed : ShortFeed::speeds())
        labels.append(ShortFeed::speedLabel(speed));
    return labels;
}

int ShortPlayerModel::speedIndex() const
{
    return int(ShortFeed::speeds().indexOf(_speed));
}

QString ShortPlayerModel::title() const
{
    const VideoItem *item = _currentItem();
    return item ? item->title : QString();
}

QString ShortPlayerModel::posterUrl() const
{
    const VideoItem *item = _currentItem();
    return item ? item->posterImageUrl() : QString();
}

QString ShortPlayerModel::metaText() const
{
    const VideoItem *item = _currentItem();
    if (!item)
        return {};
    QStringList parts;
    if (item->year > 0)
        parts.append(QString::number(item->year));
    const QString categories = item->categoryLabels();
    if (!categories.isEmpty())
        parts.append(QStringLiteral("· ") + categories);
    return parts.join(QLatin1Char(' '));
}

QString ShortPlayerModel::viewsText() const
{
    const VideoItem *item = _currentItem();
    return item ? formatViewCount(item->views) : QString();
}

int ShortPlayerModel::episodeCount() const
{
    const PlayState *state = _currentState();
    return state && state->server ? int(state->server->serverData.size()) : 0;
}

int ShortPlayerModel::episodeIndex() const
{
    const PlayState *state = _currentState();
    return state ? state->episodeIndex : 0;
}

QString ShortPlayerModel::episodeLabel() const
{
    const EpisodeInput *episode = _currentEpisode();
    return episode ? playbackEpisodeLabel(episode->name) : QString();
}

QString ShortPlayerModel::loadingText() const
{
    const EpisodeInput *episode = _currentEpisode();
    return episode ? QStringLiteral("Đang tải ") + playbackEpisodeLabel(episode->name) + QStringLiteral("...")
                   : QStringLiteral("Đang tải...");
}

QString ShortPlayerModel::speedText() const
{
    return ShortFeed::speedLabel(_speed);
}

QString ShortPlayerModel::volumeText() const
{
    return _muted ? QStringLiteral("Tắt") : ShortFeed::percentLabel(_volume);
}

bool ShortPlayerModel::seekable() const
{
    return _currentController && _currentController->isInitialized();
}

double ShortPlayerModel::seekMax() const
{
    const double ms = seekable() ? _currentController->duration() * 1000.0 : 0.0;
    return ms > 0 ? ms : 1.0;
}

double ShortPlayerModel::seekValue() const
{
    const double value = _draggingSeek ? _dragValue : (seekable() ? _currentController->position() * 1000.0 : 0.0);
    return std::clamp(value, 0.0, seekMax());
}

QString ShortPlayerModel::timeText() const
{
    if (!seekable())
        return QStringLiteral("0:00 / 0:00");
    const qint64 position = _draggingSeek ? qint64(_dragValue) : qint64(_currentController->position() * 1000.0);
    return ShortFeed::formatDuration(position) + QStringLiteral(" / ")
           + ShortFeed::formatDuration(qint64(_currentController->duration() * 1000.0));
}

double ShortPlayerModel::progress() const
{
    if (!seekable())
        return 0.0;
    const double duration = _currentController->duration() * 1000.0;
    if (duration < 1.0)
        return 0.0;
    return std::clamp(_currentController->position() * 1000.0 / duration, 0.0, 1.0);
}

// ---- for tests -----------------------------------------------------------------

int ShortPlayerModel::liveControllers() const
{
    int alive = 0;
    for (const auto &[slug, state] : _states)
        alive += state.controller ? 1 : 0;
    return alive;
}

bool ShortPlayerModel::isLoaded(int index) const
{
    const VideoItem *item = _videos.at(index);
    const PlayState *state = item ? _state(item->slug) : nullptr;
    return state && state->loaded;
}

QString ShortPlayerModel::errorOf(int index) const
{
    const VideoItem *item = _videos.at(index);
    const PlayState *state = item ? _state(item->slug) : nullptr;
    return state ? state->error : QString();
}
