/*
 * Runs one visit to the player. setRequest comes first, then componentComplete, which either opens
 * the episode or shows a pre-roll and waits for prerollFinished. An opening is a coroutine: the
 * stream sits in _opening until it is ready, then moves to _video, and a ticket from _opens ends
 * the work after an await when a newer opening or the exit has overtaken it. The video's changed
 * signal then drives saving, auto-advance and failure, while area() turns the state into the one
 * view to show.
 */
#include "player_screen_model.h"

#include "core/fire_and_forget.h"
#include "data/dto/media_url.h"
#include "data/local/watch_store.h"
#include "playback/episode_grid.h"
#include "playback/player_start.h"
#include "platform/url_launcher.h"
#include "platform/video/signal_or_end.h"
#include "platform/window_manager.h"
#include "services/ad_service.h"
#include "navigation/navigator.h"
#include "theme/app_notify.h"

#include <QPointer>
#include <QUrl>

PlayerScreenModel::Services PlayerScreenModel::_testServices;

void PlayerScreenModel::setServices(Services services)
{
    // PlayerStart gets its copy first, because the move on the next line empties the argument.
    PlayerStart::setServices(services);
    _testServices = std::move(services);
}

// _core is built from the static services, so a replacement has to be set before the screen is
// made. The callbacks given to _download use this model, which is why the destructor stops it
// early.
PlayerScreenModel::PlayerScreenModel(QObject *parent)
    : QObject(parent), _core(_testServices, QStringLiteral("[PlayerScreen]")),
      _download(this, _core.downloadService(), [this] { return _downloadTarget(); }, [this] { emit downloadChanged(); },
                QStringLiteral("[PlayerScreen] download: "))
{
    connect(&_viewController, &PlayerViewController::fullScreenChanged, this, &PlayerScreenModel::_onFullScreenChanged);
    _viewController.setRemembers(true); // volume and tracks go on to the next episode and visit
}

PlayerScreenModel::~PlayerScreenModel()
{
    // Exit: nothing of this screen may act any more, its place is saved, the
    // players' holds are given back and the window leaves full screen.
    _opens.invalidate();
    _core.holdWakeLock(false);
    _download.stop();
    _swipeHold.reset();
    // Needs _video for the position, so it has to run before the players are released.
    _saveProgress();
    // From here _onFullScreenChanged no longer runs, so the window is put back by hand at the end.
    disconnect(&_viewController, nullptr, this, nullptr);
    _viewController.setVideoController(nullptr);
    releasePlayer(std::move(_video), ReleaseTiming::Now);
    releasePlayer(std::move(_opening), ReleaseTiming::Now);
    // The click's stream is still here when no opening took it, for example when the screen is
    // closed during the pre-roll.
    if (_start)
        releasePlayer(std::move(_start->video), ReleaseTiming::Now);
    if (_windowFullScreen)
        WindowManager::instance().setFullScreen(false);
}

// Ignored once the screen has been entered, so pointers into the episode list stay valid for the
// rest of the visit.
void PlayerScreenModel::setRequest(const QVariant &request)
{
    if (_entered || !request.canConvert<PlayerRequest>())
        return;
    _request = request.value<PlayerRequest>();
    _start = std::exchange(_request.start, nullptr);
    _viewController.setTitleKey(_request.video.slug);
    const int count = episodeCount();
    _valid = count > 0;
    // With 10 episodes a starting index of 12 becomes 9 and -1 becomes 0. With none the index is 0
    // but _valid is false, so _episode() gives null.
    _currentIndex = count > 0 ? qBound(0, _request.initialIndex, count - 1) : 0;
    emit requestChanged();
    emit episodeChanged();
    emit gridChanged();
}

// Runs its work once, after QML has set the properties, because the request must be known before
// the pre-roll and the opening are decided.
void PlayerScreenModel::componentComplete()
{
    if (_entered)
        return;
    _entered = true;
    _swipeHold.emplace();
    _registerMedia();
    _ads().recordNavigation();

    // Back leaves the player's full screen before it leaves the screen.
    Navigator &navigator = Navigator::instance();
    if (navigator.top() && navigator.top()->screenId == QLatin1String("player")) {
        // The guard is kept by the navigator and could be called after this model is gone; it then
        // lets the pop through.
        QPointer<PlayerScreenModel> self(this);
        navigator.setPopGuard(navigator.topId(), [self] {
            if (self && self->_viewController.isFullScreen()) {
                self->_viewController.exitFullScreen();
                return false;
            }
            return true;
        });
    }

    _download.start();
    _core.startProxyFetch(); // not awaited: each opening awaits its readiness

    if (!_valid) {
        _setError(QString::fromUtf8(kNoSource));
        return;
    }
    // The pre-roll decision is the click's when it made one.
    std::optional<ManifestVideoAd> ad;
    // A click that chose no ad counts too: the ad service is not asked a second time.
    if (_start)
        ad = _start->preroll;
    else if (_ads().shouldShowPreroll())
        ad = _ads().pickVideoAd();
    if (ad) {
        _prerollOffered = true;
        _preroll = *ad;
        emit areaChanged();
        // Nothing opens yet; prerollFinished opens the episode.
        return;
    }
    _prerollOffered = true;
    _openEpisode();
}

void PlayerScreenModel::prerollFinished()
{
    if (!_preroll)
        return; // the view reports its end more than once until it is removed
    _preroll.reset();
    emit areaChanged();
    _openEpisode();
}

// Null when the request has no episodes or the index is out of range. The pointer leads into
// _request and is not owned by the caller.
const EpisodeInput *PlayerScreenModel::_episode() const
{
    if (!_valid || _currentIndex < 0 || _currentIndex >= episodeCount())
        return nullptr;
    return &_request.server.serverData[_currentIndex];
}

QString PlayerScreenModel::thumbImageUrl() const
{
    const VideoDetail &video = _request.video;
    return resolveMediaUrl(video.thumb.isEmpty() ? video.poster : video.thumb);
}

QString PlayerScreenModel::titleText() const
{
    return _request.video.title + QStringLiteral(" - ") + episodeName();
}

QString PlayerScreenModel::episodeName() const
{
    const EpisodeInput *episode = _episode();
    return episode ? episode->name : QString();
}

// The first part is the episode's name, not its number: a name of "Tập 3" among 12 gives "Tập 3 /
// 12 tập".
QString PlayerScreenModel::navigationText() const
{
    return episodeName() + QStringLiteral(" / ") + QString::number(episodeCount()) + QStringLiteral(" tập");
}

// The order of the tests is the rule: several of these states can hold at once and the first one
// wins. An ad covers everything, and an error hides an embed page.
PlayerScreenModel::Area PlayerScreenModel::area() const
{
    if (_preroll)
        return Preroll;
    if (_loading)
        return Loading;
    if (!_error.isEmpty())
        return Error;
    if (!_embedUrl.isEmpty())
        return Embed;
    if (_ready)
        return Ready;
    return Empty;
}

// The opened video first, else the one still opening, so the picture can attach before the opening
// ends; null when there is neither.
AbstractVideoController *PlayerScreenModel::videoController() const
{
    return _video ? _video.get() : _opening.get();
}

void PlayerScreenModel::_setArea(bool loading, bool ready)
{
    _loading = loading;
    _ready = ready;
    emit areaChanged();
}

void PlayerScreenModel::_setError(const QString &error)
{
    // _error and _embedUrl are set before _setArea, whose signal makes the view read area() again.
    _error = error;
    _embedUrl.clear();
    _viewController.exitFullScreen(); // the panel is in the page, not over the window
    _setArea(false, false);
}

void PlayerScreenModel::_showEmbed(const QString &link, const QString &note)
{
    // No web engine runs inside the program: the page opens in the system browser.
    if (!Playback::isWebAddress(link)) {
        _setError(QString::fromUtf8(kNoSource));
        return;
    }
    // Must be cleared, since area() tests the error before the embed address.
    _error.clear();
    _embedUrl = link.trimmed();
    _embedNote = note;
    _viewController.exitFullScreen();
    _setArea(false, false);
}

// True only when the browser was launched. A failed launch shows a notice, while having no embed
// page returns false silently.
bool PlayerScreenModel::openEmbedInBrowser()
{
    if (_embedUrl.isEmpty())
        return false;
    if (UrlLauncher::instance().launch(QUrl(_embedUrl)))
        return true;
    AppNotify::instance().error(QStringLiteral("Không thể mở trình duyệt"));
    return false;
}

void PlayerScreenModel::_releasePlayer()
{
    _core.holdWakeLock(false);
    // The view controller lets go before the video is released, so it is not left with a pointer
    // to a destroyed one.
    _viewController.setVideoController(nullptr);
    // Read before the moves below, which leave both pointers empty.
    const bool had = _video || _opening;
    // Released later, not at once, because this can run inside the video's own changed signal, by
    // way of _playbackFailed or switchTo.
    releasePlayer(std::move(_video), ReleaseTiming::Later);
    releasePlayer(std::move(_opening), ReleaseTiming::Later); // its opening wakes up, sees it is stale and ends
    if (had)
        emit videoControllerChanged();
    if (_resumeOffer) {
        _resumeOffer.reset();
        emit resumeOfferChanged();
    }
}

// Each call makes the openings before it stale, so quick switching ends with the last chosen
// episode. A stream that cannot be used leads to the embed page when the episode has one, else to
// an error.
QCoro::Task<void> PlayerScreenModel::_openEpisode()
{
    const auto ticket = _opens.next(this);
    _saves.episodeOpening();
    _error.clear();
    _embedUrl.clear();
    _setArea(true, false);
    _releasePlayer();
    _download.refresh();

    const EpisodeInput *episode = _episode();
    if (!episode) {
        _setError(QString::fromUtf8(kNoSource));
        co_return;
    }
    const QString link = episode->linkM3u8.trimmed();
    const QString embed = episode->linkEmbed.trimmed();
    // Without a stream address nothing is opened, and there is no need to wait for the proxy.
    if (link.isEmpty()) {
        if (!embed.isEmpty())
            _showEmbed(embed, QStringLiteral("Tập này chỉ xem được trên trang phát của nguồn."));
        else
            _setError(QString::fromUtf8(kNoSource));
        co_return;
    }

    bool proxyKnown = true;
    try {
        co_await PlaybackCore::proxyReady();
    } catch (const std::exception &) {
        // No new player is made without the proxy's answer, but a stream the click already started
        // is still used.
        proxyKnown = false;
    }
    // The model itself may be gone after the wait, so the ticket is checked before any member is
    // read.
    if (!ticket)
        co_return;
    // The stream the click began opening, when it is this episode's.
    std::unique_ptr<AbstractVideoController> started;
    if (_start) {
        // If the click began episode 3 and the viewer chose episode 5 during the ad, the indexes
        // differ: the stream for 3 is released and a new player is made for 5.
        if (_start->episodeIndex == _currentIndex)
            started = std::move(_start->video);
        releasePlayer(std::move(_start->video), ReleaseTiming::Later); // only the first opening may take it
        _start.reset();
    }
    if (started)
        _opening = std::move(started);
    else if (proxyKnown)
        _opening = _core.makePlayer(link);
    // A guarded pointer, because _releasePlayer can take the controller away while the opening is
    // awaited.
    QPointer<AbstractVideoController> video = _opening.get();
    if (video) {
        emit videoControllerChanged(); // the picture attaches while it opens
        const bool opened = co_await PlaybackCore::opened(video);
        if (!ticket)
            co_return; // a newer opening or the screen's exit released it
        if (opened) {
            // From here the stream counts as opened: media controls, saving and _onVideoChanged
            // work on _video and do not see one still opening.
            _video = std::move(_opening);
            connect(_video.get(), &AbstractVideoController::changed, this, &PlayerScreenModel::_onVideoChanged);
            _viewController.setVideoController(_video.get());
            emit videoControllerChanged();
            _setArea(false, true);
            // The exchange empties _retryAt, so the place is used for one opening. The resume
            // question is skipped, as the place is already known.
            if (const std::optional<double> place = std::exchange(_retryAt, std::nullopt)) {
                // "Thử lại" after a failure while playing: on from where it stopped.
                _video->seek(*place);
                _saves.resumeDecided(*place);
                _video->play();
                co_return;
            }
            co_await _resumeCheck(ticket);
            co_return;
        }
    }
    // Not a web address, failed or too slow to open.
    releasePlayer(std::move(_opening), ReleaseTiming::Later);
    _viewController.setVideoController(nullptr);
    emit videoControllerChanged();
    if (!embed.isEmpty())
        _showEmbed(embed, QStringLiteral("Không thể phát video trong ứng dụng. Tập này có trang phát của nguồn."));
    else
        _setError(QString::fromUtf8(kCannotPlay));
}

// Looks for a saved place, asks the viewer when there is one, and starts playback in either case.
// The ticket and _video are checked again after each wait, since the episode may have been
// switched meanwhile.
QCoro::Task<void> PlayerScreenModel::_resumeCheck(LoadGeneration::Ticket ticket)
{
    const EpisodeInput *episode = _episode();
    // The slugs are copied before the wait, so the search compares with the episode that was
    // opened.
    const QString videoSlug = _request.video.slug;
    const QString episodeSlug = episode ? episode->slug : QString();
    std::optional<WatchEntry> saved;
    try {
        const QList<WatchEntry> history = co_await _watch().getHistory();
        for (const WatchEntry &entry : history) {
            // The first fitting entry is taken. A place at 5000 ms is too early to offer and 5001
            // ms is enough; an entry without a length or one mostly watched is passed over.
            if (entry.videoSlug() == videoSlug && entry.episodeSlug() == episodeSlug && entry.positionMs() > 5000
                && entry.durationMs() > 0 && !entry.isMostlyWatched()) {
                saved = entry;
                break;
            }
        }
    } catch (const std::exception &) {
        saved.reset(); // an unreadable history plays from the start
    }
    if (!ticket || !_video)
        co_return;
    if (!saved) {
        _saves.resumeDecided();
        _video->play();
        co_return;
    }
    _resumeOffer = ResumeOffer{saved->positionMs(), saved->episodeLabel(), saved->percentLabel()};
    emit resumeOfferChanged();
    auto answer = signalOrEnd(this, &PlayerScreenModel::resumeAnswered);
    const auto answered = co_await answer;
    // An empty result, when the wait ended without an answer, counts as no.
    const bool resume = answered && std::get<0>(*answered);
    if (!ticket || !_video)
        co_return;
    _resumeOffer.reset();
    emit resumeOfferChanged();
    if (resume) {
        // History keeps milliseconds and the video seeks in seconds: 90500 becomes 90.5.
        const double seconds = double(saved->positionMs()) / 1000.0;
        _video->seek(seconds);
        _saves.resumeDecided(seconds);
    } else {
        _saves.resumeDecided();
    }
    _video->play();
}

QString PlayerScreenModel::resumeQuestion() const
{
    return _resumeOffer ? QStringLiteral("Tiếp tục xem từ ") + WatchEntry::formatMs(_resumeOffer->positionMs) + QStringLiteral("?")
                        : QString();
}

QString PlayerScreenModel::resumeDetail() const
{
    return _resumeOffer ? _resumeOffer->episodeLabel + QStringLiteral(" · Đã xem ") + _resumeOffer->percentLabel : QString();
}

QString PlayerScreenModel::resumeContinueText() const
{
    return _resumeOffer ? QStringLiteral("Tiếp tục (") + WatchEntry::formatMs(_resumeOffer->positionMs) + QStringLiteral(")")
                        : QString();
}

// An answer given when no offer is up, such as a second press, is dropped.
void PlayerScreenModel::answerResume(bool resume)
{
    if (_resumeOffer)
        emit resumeAnswered(resume);
}

// Runs on each change of the opened video. The error is handled first and ends the call, because
// _playbackFailed releases the video that the reference below points to.
void PlayerScreenModel::_onVideoChanged()
{
    if (!_video)
        return;
    AbstractVideoController &video = *_video;
    if (!video.error().isEmpty()) {
        _playbackFailed();
        return;
    }
    _core.holdWakeLock(video.isPlaying());
    if (_saves.periodicSaveDue(video.isInitialized(), video.position(), video.duration()))
        _saveProgress();
    // switchTo saves the finished episode before it moves on. On the last one hasNext() is false
    // and the player stays where it is.
    if (_autoAdvance && video.isCompleted() && hasNext())
        switchTo(_currentIndex + 1);
}

// The opened stream broke off, ended short or stalled: its place is saved and
// kept for "Thử lại", and the error view replaces the player.
void PlayerScreenModel::_playbackFailed()
{
    // Both this save and the retry place read _video, so they come before _releasePlayer takes it
    // away.
    _saveProgress();
    _retryAt = PlaybackCore::retryPlace(*_video);
    _opens.invalidate(); // a resume sheet still up goes with the player
    _releasePlayer();
    _setError(QString::fromUtf8(Playback::kPlaybackFailedText));
}

void PlayerScreenModel::_saveProgress()
{
    if (const EpisodeInput *episode = _episode())
        _core.saveProgress(_saves, PlaybackTitle::of(_request.video), _request.server, *episode, _video.get());
}

// Choosing the current episode again does nothing, so it does not restart the video.
void PlayerScreenModel::switchTo(int index)
{
    if (!_valid || index < 0 || index >= episodeCount() || index == _currentIndex)
        return;
    // Must run before the index changes: the save asks _episode() for its episode and would
    // otherwise store the old position under the new one.
    _saveProgress();
    // The kept place belongs to the episode being left; the new one must not start from it.
    _retryAt.reset();
    _currentIndex = index;
    emit episodeChanged();
    // Under the pre-roll nothing opens: the choice waits for the ad's end.
    if (!_preroll)
        _openEpisode();
    emit scrollToActiveRequested();
}

void PlayerScreenModel::_onFullScreenChanged()
{
    const bool fullScreen = _viewController.isFullScreen();
    if (fullScreen == _windowFullScreen)
        return;
    // Remembers that this screen put the window in full screen, which lets the destructor undo
    // just that.
    _windowFullScreen = fullScreen;
    WindowManager::instance().setFullScreen(fullScreen);
}

void PlayerScreenModel::toggleOrder()
{
    _ascending = !_ascending;
    emit gridChanged();
}

void PlayerScreenModel::toggleAutoAdvance()
{
    _autoAdvance = !_autoAdvance;
    emit gridChanged();
}

void PlayerScreenModel::applyFilter(const QString &text)
{
    // Trimmed here, so a filter of spaces alone shows the whole list.
    _filter = text.trimmed();
    emit gridChanged();
}

QVariantList PlayerScreenModel::gridEpisodes() const
{
    return EpisodeGrid::cells(_request.server.serverData, _filter, _ascending, _currentIndex);
}

double PlayerScreenModel::activeScrollOffset(int columns, double rowHeight, double maxExtent) const
{
    // The scroll place counts in the filtered and ordered list: with 10 episodes in descending
    // order, index 9 is at place 0. When the filter hides the current episode, indexOf gives -1
    // and so does the offset.
    const QList<int> shown = EpisodeGrid::visibleEpisodes(_request.server.serverData, _filter, _ascending);
    return EpisodeGrid::scrollOffset(int(shown.indexOf(_currentIndex)), columns, rowHeight, maxExtent);
}

int PlayerScreenModel::gridColumns(double width) const
{
    return EpisodeGrid::columns(width);
}

// Asked through the callback given to _download, so it follows the current episode; empty when
// there is none.
std::optional<DownloadRequest> PlayerScreenModel::_downloadTarget() const
{
    const EpisodeInput *episode = _episode();
    if (!episode)
        return std::nullopt;
    return PlaybackCore::downloadRequest(PlaybackTitle::of(_request.video), _request.server, *episode);
}
