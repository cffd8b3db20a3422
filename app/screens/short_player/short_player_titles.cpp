#include "short_player_model.h"

#include "core/fire_and_forget.h"
#include "data/repository/video_repository.h"

#include <cmath>

// The short player's titles: fetching a title's detail, opening and playing
// its episodes (one player per title, looping until the next episode), what a
// player's failure does, and the title's place in the history and as a download.

namespace {

const QString kCannotPlay = QStringLiteral("Không thể phát video");
// A player at most this far in (seconds) is at its start.
constexpr double kStartSlack = 0.05;

} // namespace

using Phase = ShortTitleState::Phase;

QCoro::Task<void> ShortPlayerModel::_loadVideoDetail(int index)
{
    const VideoItem *item = _feed.at(index);
    if (!item)
        co_return;
    const QString slug = item->slug;
    // A title already fetched, or being fetched, is not asked for again.
    if (_titles.find(slug))
        co_return;
    _titles.renew(slug); // fetching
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
    ShortTitleState *state = _titles.find(slug);
    if (!state || state->phase != Phase::Fetching)
        co_return; // the states were emptied meanwhile
    const bool current = _isCurrent(slug);
    if (!ok) {
        state->fail(failure.isEmpty() ? kCannotPlay : failure);
        if (current)
            _showSettled();
        _pageChanged(slug);
        _notifyAll();
        co_return;
    }
    state->phase = Phase::Fetched;
    if (answer.serverEpisodes.isEmpty() || answer.serverEpisodes.first().serverData.isEmpty()) {
        // Nothing to play: the page stays on its poster, without an error.
        if (current) {
            _loadingEpisode = false;
            emit controlsChanged();
        }
        _pageChanged(slug);
        _notifyAll();
        if (current)
            _openAhead();
        co_return;
    }
    state->detail = answer.video;
    state->server = answer.serverEpisodes.first();
    state->episodeIndex = 0;
    _notifyAll();
    if (current)
        _download.refresh(); // the title on screen has its episodes now: the download action can name one
    // Playback waits while a short ad covers the feed.
    if (current && !_ad)
        fireAndForget(_playEpisode(slug), QStringLiteral("[ShortPlayer] play: "));
    else if (!current)
        _openAhead(); // the title ahead, if this is it
}

// Opens the title's episode in a new player: made and shown at once (its
// picture lets mpv open), opened within the open limit, and then started if the
// title is still on screen.
QCoro::Task<void> ShortPlayerModel::_playEpisode(QString slug)
{
    ShortTitleState *state = _titles.find(slug);
    const EpisodeInput *episode = state ? state->episode() : nullptr;
    if (!episode)
        co_return;
    const QString link = episode->linkM3u8.trimmed();
    QPointer<AbstractVideoController> video = _openPlayer(*state, slug, link);
    if (!video) {
        _handlePlaybackError(slug); // no link, or not a web address
        co_return;
    }
    QPointer<ShortPlayerModel> self(this);
    const bool opened = co_await PlaybackCore::opened(video);
    if (!self || _closing)
        co_return;
    state = _titles.find(slug);
    // A result for a player that was replaced or released meanwhile is dropped
    // (whoever replaced it released it).
    if (!state || !video || state->controller.get() != video.data())
        co_return;
    if (!opened) {
        _handlePlaybackError(slug);
        co_return;
    }
    _playerOpened(*state, slug, video);
    // "Thử lại" after a failure while playing: on from where it stopped.
    const std::optional<double> place = std::exchange(state->retryAt, std::nullopt);
    if (place)
        video->seek(*place);
    // The user moved on while it opened (or an ad covers the feed): it waits,
    // paused, for the page rules to start or release it.
    if (!_isCurrent(slug) || _ad) {
        _pageChanged(slug);
        co_return;
    }
    _startPlaying(*state, slug, video);
    if (place)
        state->saves.resumeDecided(place); // no save until the seek has landed
    showOverlay();
    _saveProgress(slug);
    emit episodeStarted(slug, state->episodeIndex);
    _openAhead();
}

// Step 1: the title's earlier player goes and a new one is made for `link`;
// null when the link is not one to open.
AbstractVideoController *ShortPlayerModel::_openPlayer(ShortTitleState &state, const QString &slug, const QString &link)
{
    if (link.isEmpty() || !Playback::isWebAddress(link))
        return nullptr;
    state.error.clear();
    _titles.release(state);
    const bool isCurrent = _isCurrent(slug);
    if (isCurrent) {
        _currentController = nullptr;
        _showOpening(_switchDirection);
        emit episodeChanged();
    }
    state.saves.episodeOpening();
    state.errorReported = false;
    state.controller = _core.makePlayer(link);
    state.phase = Phase::Opening;
    AbstractVideoController *video = state.controller.get();
    if (isCurrent) {
        _currentController = video;
        emit episodeChanged();
    }
    _pageChanged(slug); // the page's picture attaches: mpv opens once it has one
    return video;
}

// Step 2: the opened player loops, takes the chosen speed and volume, and
// reports its changes and loops here.
void ShortPlayerModel::_playerOpened(ShortTitleState &state, const QString &slug, AbstractVideoController *video)
{
    state.phase = Phase::Playing;
    video->setLooping(true);
    video->setSpeed(_speed);
    _applyVolume(video);
    state.lastDrawnSecond = -1;
    state.lastPlaying = false;
    state.lastBuffering = false;
    state.errorReported = false;
    connect(video, &AbstractVideoController::changed, this, [this, slug, video] { _onControllerChanged(slug, video); });
    connect(video, &AbstractVideoController::looped, this, [this, slug, video] { _onLooped(slug, video); });
}

// Step 3 (and a kept player's restart): the title on screen plays, and its
// view is counted once.
void ShortPlayerModel::_startPlaying(ShortTitleState &state, const QString &slug, AbstractVideoController *video)
{
    state.saves.resumeDecided();
    _currentController = video;
    _syncTracks();
    video->setSpeed(_speed);
    _applyVolume(video);
    video->play();
    _pausedByUser = false;
    _showSettled();
    _pageChanged(slug);
    _notifyAll();
    _countView(slug, state);
}

void ShortPlayerModel::_countView(const QString &slug, const ShortTitleState &state)
{
    if (_viewPostedFor == slug || !state.detail)
        return;
    _viewPostedFor = slug;
    fireAndForget(_repository->postView(state.detail->id), QStringLiteral("[ShortPlayer] view: "));
}

bool ShortPlayerModel::_restartKept(const QString &slug)
{
    ShortTitleState *state = _titles.find(slug);
    if (!state || !state->isLoaded() || !state->controller || !state->controller->isInitialized())
        return false;
    AbstractVideoController *video = state->controller.get();
    // A title opened ahead waits on its first frame: it starts there without a
    // seek, which would decode that frame again.
    if (video->position() > kStartSlack)
        video->seek(0);
    _startPlaying(*state, slug, video);
    emit episodeStarted(slug, state->episodeIndex);
    _openAhead();
    return true;
}

void ShortPlayerModel::_openAhead()
{
    if (_closing || _ad || _stepTimer.isActive())
        return; // the step's end opens it
    const ShortTitleState *current = _currentState();
    const bool settled = current
                         && (current->phase == Phase::Playing || current->phase == Phase::Failed
                             || (current->phase == Phase::Fetched && !current->server));
    const VideoItem *item = _feed.at(currentIndex() + _direction);
    if (!settled || !item)
        return;
    ShortTitleState *ahead = _titles.find(item->slug);
    if (!ahead) {
        // Its detail first; its arrival comes back here.
        fireAndForget(_loadVideoDetail(currentIndex() + _direction), QStringLiteral("[ShortPlayer] detail: "));
        return;
    }
    if (ahead->phase != Phase::Fetched || !ahead->server || ahead->controller)
        return; // being fetched, failed, already open, or nothing to play
    fireAndForget(_playEpisode(item->slug), QStringLiteral("[ShortPlayer] play: "));
}

void ShortPlayerModel::_startTitle(int index)
{
    const VideoItem *item = _feed.at(index);
    if (!item)
        return;
    const QString slug = item->slug;
    if (_restartKept(slug))
        return;
    const ShortTitleState *state = _titles.find(slug);
    if (!state || !state->isLoaded()) {
        fireAndForget(_loadVideoDetail(index), QStringLiteral("[ShortPlayer] detail: "));
        return;
    }
    if (!state->server) {
        _loadingEpisode = false; // nothing to play here
        emit controlsChanged();
        return;
    }
    fireAndForget(_playEpisode(slug), QStringLiteral("[ShortPlayer] play: "));
}

void ShortPlayerModel::_onControllerChanged(const QString &slug, AbstractVideoController *controller)
{
    ShortTitleState *state = _titles.find(slug);
    if (!state || state->controller.get() != controller || _closing)
        return;
    if (!controller->error().isEmpty() && !state->errorReported) {
        // After it opened: the stream broke off, ended short or stalled. Its
        // place is saved and kept for "Thử lại".
        state->errorReported = true;
        _saveProgress(slug);
        state->retryAt = PlaybackCore::retryPlace(*controller);
        _handlePlaybackError(slug, true);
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
    if (_isCurrent(slug))
        emit positionChanged();
}

void ShortPlayerModel::_onLooped(const QString &slug, AbstractVideoController *controller)
{
    // The end of an episode: the next one starts; the last keeps looping.
    ShortTitleState *state = _titles.find(slug);
    if (!state || state->controller.get() != controller || !state->server)
        return;
    if (state->episodeIndex < state->server->serverData.size() - 1)
        _switchEpisode(slug, state->episodeIndex + 1, 1);
}

void ShortPlayerModel::_switchEpisode(const QString &slug, int index, int direction)
{
    ShortTitleState *state = _titles.find(slug);
    if (!state || !state->server || index < 0 || index >= state->server->serverData.size())
        return;
    _saveProgress(slug);
    _titles.release(*state);
    state->retryAt.reset();
    state->episodeIndex = index;
    _showOpening(direction);
    _pageChanged(slug);
    _notifyAll();
    _download.refresh();
    fireAndForget(_playEpisode(slug), QStringLiteral("[ShortPlayer] play: "));
}

void ShortPlayerModel::_handlePlaybackError(const QString &slug, bool whilePlaying)
{
    ShortTitleState *state = _titles.find(slug);
    if (!state)
        return;
    _titles.release(*state);
    state->fail(whilePlaying ? QString::fromUtf8(Playback::kPlaybackFailedText) : kCannotPlay);
    state->failedWhilePlaying = whilePlaying;
    const bool current = _isCurrent(slug);
    if (current)
        _showSettled();
    _pageChanged(slug);
    _notifyAll();
    if (current)
        _openAhead();
}

void ShortPlayerModel::_applyVolume(AbstractVideoController *controller) const
{
    if (controller)
        controller->setVolume(_muted ? 0.0 : _volume);
}

void ShortPlayerModel::_saveProgress(const QString &slug)
{
    const int index = _feed.indexOf(slug);
    const VideoItem *item = index >= 0 ? _feed.at(index) : _currentItem();
    ShortTitleState *state = _titles.find(slug);
    const EpisodeInput *episode = state ? state->episode() : nullptr;
    // Only an initialised player that has started has a place worth keeping:
    // a title merely swiped past writes nothing over the history.
    if (item && episode)
        _core.saveProgress(state->saves, PlaybackTitle::ofShort(*item), *state->server, *episode,
                           state->controller.get());
}

std::optional<DownloadRequest> ShortPlayerModel::_downloadTarget() const
{
    const VideoItem *item = _currentItem();
    const ShortTitleState *state = _currentState();
    const EpisodeInput *episode = _currentEpisode();
    if (!item || !state || !episode)
        return std::nullopt;
    return PlaybackCore::downloadRequest(PlaybackTitle::ofShort(*item), *state->server, *episode);
}
