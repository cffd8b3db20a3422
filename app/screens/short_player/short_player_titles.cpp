#include "short_player_model.h"

#include "core/fire_and_forget.h"
#include "data/repository/video_repository.h"
#include "short_feed_rules.h"

#include <chrono>
#include <cmath>

// The short player's titles: fetching a title's detail, opening and playing
// its episodes (one player per title, looping until the next episode), and
// what a player's failure does.

namespace {

const QString kCannotPlay = QStringLiteral("Không thể phát video");

} // namespace

QCoro::Task<void> ShortPlayerModel::_loadVideoDetail(int index)
{
    const VideoItem *item = _videos.at(index);
    if (!item)
        co_return;
    const QString slug = item->slug;
    // A title already fetched, or being fetched, is not asked for again.
    if (const PlayState *known = _titles.find(slug); known && (known->loaded || known->fetching))
        co_return;
    _titles.renew(slug).fetching = true;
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
    PlayState *state = _titles.find(slug);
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
    if (current)
        _download.refresh(); // the title on screen has its episodes now: the download action can name one
    // Playback waits while a short ad covers the feed.
    if (current && !_ad)
        fireAndForget(_playEpisode(slug), QStringLiteral("[ShortPlayer] play: "));
}

QCoro::Task<void> ShortPlayerModel::_playEpisode(QString slug)
{
    PlayState *state = _titles.find(slug);
    if (!state || !state->server)
        co_return;
    const QList<EpisodeInput> &episodes = state->server->serverData;
    if (state->episodeIndex < 0 || state->episodeIndex >= episodes.size())
        co_return;
    const QString link = episodes[state->episodeIndex].linkM3u8.trimmed();
    // mpv would open file://, edl://, lavf://, ... as well.
    if (link.isEmpty() || !PlaybackServices::isWebAddress(link)) {
        _handlePlaybackError(slug);
        co_return;
    }
    state->error.clear();
    _titles.release(*state);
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
    state = _titles.find(slug);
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
    PlayState *state = _titles.find(slug);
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
    const PlayState *state = _titles.find(slug);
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
    PlayState *state = _titles.find(slug);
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
    PlayState *state = _titles.find(slug);
    if (!state || state->controller.get() != controller || !state->server)
        return;
    if (state->episodeIndex < state->server->serverData.size() - 1)
        _switchEpisode(slug, state->episodeIndex + 1, 1);
}

void ShortPlayerModel::_switchEpisode(const QString &slug, int index, int direction)
{
    PlayState *state = _titles.find(slug);
    if (!state || !state->server || index < 0 || index >= state->server->serverData.size())
        return;
    _saveProgress(slug);
    _titles.release(*state);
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
    PlayState *state = _titles.find(slug);
    if (!state)
        return;
    _titles.release(*state);
    state->error = kCannotPlay;
    if (_indexOf(slug) == _current) {
        _currentController = nullptr;
        _loadingEpisode = false;
        _switchDirection = 0;
    }
    _pagesChanged();
    _rebuild();
}

void ShortPlayerModel::_applyVolume(AbstractVideoController *controller) const
{
    if (controller)
        controller->setVolume(_muted ? 0.0 : _volume);
}
