/*
 * Holds what the players share around a video controller: making it, waiting for it to open,
 * saving its progress and releasing it. A caller makes the player, then awaits opened(), which
 * turns timeouts and errors into false. Proxy fetching and history writes run unawaited, with the
 * context tagging their failures.
 */
#include "playback/playback_core.h"

#include "core/fire_and_forget.h"
#include "data/local/watch_store.h"
#include "startup/proxy_service.h"

void releasePlayer(std::unique_ptr<AbstractVideoController> video, ReleaseTiming when)
{
    if (!video)
        return;
    // destroyed() is sent even from a blocked object: a wait for it to open
    // wakes on it and ends (cutting every connection instead left such a wait
    // suspended for good).
    video->blockSignals(true);
    if (when == ReleaseTiming::Now) {
        video.reset();
        return;
    }
    video->pause();
    // Ownership passes to the event loop, so a signal handler still running on this player can
    // return before it is deleted.
    video.release()->deleteLater();
}

PlaybackCore::PlaybackCore(PlaybackServices services, QString context)
    : _services(std::move(services)), _context(std::move(context))
{
    // A caller may supply its own opener; otherwise mpv is used, so makePlayer() always has one to
    // call.
    if (!_services.openVideo)
        _services.openVideo = PlaybackServices::openInMpv;
    PlaybackServices::applyDecodingSwitch(_services.playerPreferences());
}

PlaybackCore::~PlaybackCore() = default;

void PlaybackCore::startProxyFetch() const
{
    // The proxy is passed as an argument because the lambda object dies before the coroutine ends,
    // and captures would die with it.
    fireAndForget(
        [](ProxyService *proxy) -> QCoro::Task<void> { co_await proxy->fetchProxyConfig(); }(&ProxyService::instance()),
        _context + QStringLiteral(" proxy: "));
}

QCoro::Task<void> PlaybackCore::proxyReady()
{
    co_await ProxyService::instance().ready();
}

std::unique_ptr<AbstractVideoController> PlaybackCore::makePlayer(const QString &link) const
{
    if (!Playback::isWebAddress(link))
        return nullptr;
    return _services.openVideo(link.trimmed());
}

QCoro::Task<bool> PlaybackCore::opened(QPointer<AbstractVideoController> video, std::chrono::milliseconds limit)
{
    if (!video)
        co_return false;
    try {
        co_await video->initialize(limit, QString::fromUtf8(Playback::kOpenTimeoutText));
    } catch (const std::exception &) {
        co_return false;
    }
    // The guarded pointer is tested again, since the player may have been deleted during the wait.
    co_return video && video->error().isEmpty();
}

std::optional<double> PlaybackCore::retryPlace(const AbstractVideoController &video)
{
    const double position = video.position();
    // Stopping at 0.4 seconds counts as the start and gives nothing; 73.5 is returned as is.
    return position >= 1.0 ? std::optional<double>(position) : std::nullopt;
}

void PlaybackCore::holdWakeLock(bool on)
{
    // Repeated calls with the same value change nothing: one hold is kept until it is switched
    // off.
    if (on && !_wakeHold)
        _wakeHold.emplace();
    else if (!on)
        _wakeHold.reset();
}

void PlaybackCore::saveProgress(ProgressSaveGuard &saves, const PlaybackTitle &title, const ServerEpisode &server,
                                const EpisodeInput &episode, const AbstractVideoController *video) const
{
    // A null or unopened player is offered to the guard as position 0, without being read.
    const bool initialized = video && video->isInitialized();
    const double position = initialized ? video->position() : 0.0;
    if (!saves.maySave(initialized, position))
        return;
    const WatchEntry entry = playbackHistoryEntry(title, server, episode, position, video->duration());
    fireAndForget(watchStore().saveProgress(entry), _context + QStringLiteral(" progress not saved: "));
}
