/*
 * Turns taps, keys and sheet actions into changes of the player, the episode or the overlay, then
 * signals the view to read its properties again. Play and pause go through togglePlayPause, which
 * keeps _pausedByUser, the overlay and its timer in step; episode steps end in _switchEpisode. A
 * seek runs start, move, release, and the player itself moves on release. Using a control restarts
 * the auto-hide timer, whose expiry is ignored while the viewer has paused or is dragging.
 */
#include "short_player_model.h"

#include "playback/episode_grid.h"
#include "short_feed_rules.h"

#include <algorithm>

// The short player's controls: taps and keys, the overlay and its timer, the
// sheets, the seek bar, speed, volume and the episode sheet.

void ShortPlayerModel::tap()
{
    // A tap on a hidden overlay only shows it.
    if (!_overlayVisible) {
        showOverlay();
        return;
    }
    togglePlayPause();
}

void ShortPlayerModel::togglePlayPause()
{
    if (!_currentController)
        return;
    if (_currentController->isPlaying()) {
        _currentController->pause();
        // A pause made by openDetail or by a hidden application leaves this flag alone; openDetail
        // reads it before it resumes.
        _pausedByUser = true;
        _overlayTimer.stop(); // the overlay stays while paused
        _overlayVisible = true;
    } else {
        _currentController->play();
        _pausedByUser = false;
        _overlayTimer.restart();
    }
    emit controlsChanged();
}

namespace {

// Keep this list equal to the cases in handleKey: a key missing here would be reported as
// unhandled while held or during an ad.
bool isShortPlayerKey(int key)
{
    switch (key) {
    case Qt::Key_Space:
    case Qt::Key_MediaPlay:
    case Qt::Key_MediaTogglePlayPause:
    case Qt::Key_Down:
    case Qt::Key_PageDown:
    case Qt::Key_Up:
    case Qt::Key_PageUp:
    case Qt::Key_Right:
    case Qt::Key_Left:
    case Qt::Key_M:
        return true;
    default:
        return false;
    }
}

} // namespace

bool ShortPlayerModel::handleKey(int key, int modifiers, bool autoRepeat)
{
    // Alt+Left and the like belong to the back shell.
    if (modifiers & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier))
        return false;
    if (autoRepeat || showingAd())
        return isShortPlayerKey(key); // swallowed: nothing moves or plays under the ad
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
    const ShortTitleState *state = _currentState();
    if (!item || !state || !state->server)
        return;
    // Steps past either end do nothing: with 10 episodes, +1 from index 9 gives 10 and is dropped.
    const int target = state->episodeIndex + delta;
    if (target >= 0 && target < state->server->serverData.size())
        _switchEpisode(item->slug, target, delta);
}

void ShortPlayerModel::switchEpisode(int index)
{
    const VideoItem *item = _currentItem();
    const ShortTitleState *state = _currentState();
    if (!item || !state)
        return;
    // The direction follows the episode index, not the order shown in the sheet; choosing the
    // current episode gives −1.
    _switchEpisode(item->slug, index, index > state->episodeIndex ? 1 : -1);
}

void ShortPlayerModel::_showOpening(int direction)
{
    _loadingEpisode = true;
    _switchDirection = direction;
    emit controlsChanged();
}

void ShortPlayerModel::_showSettled()
{
    _loadingEpisode = false;
    _switchDirection = 0;
    emit controlsChanged();
}

void ShortPlayerModel::showOverlay()
{
    _overlayVisible = true;
    emit controlsChanged();
    _overlayTimer.restart();
}

void ShortPlayerModel::_onOverlayTimer()
{
    // Hiding is skipped, not postponed: the overlay stays until the timer is started again, as
    // playing and seekReleased do.
    if (_closing || _pausedByUser || _seekDrag.isActive())
        return;
    _overlayVisible = false;
    emit controlsChanged();
}

void ShortPlayerModel::fireOverlayTimer()
{
    _overlayTimer.fire();
}

void ShortPlayerModel::sheetOpened()
{
    _overlayTimer.hold();
}

void ShortPlayerModel::sheetClosed()
{
    _overlayTimer.release();
}

void ShortPlayerModel::seekStarted()
{
    if (!seekable())
        return;
    // Starts from the value the bar shows now, before any move arrives.
    _seekDrag.start(seekValue());
    _overlayTimer.stop();
    emit controlsChanged();
    emit positionChanged();
}

void ShortPlayerModel::seekMoved(double ms)
{
    if (!_seekDrag.isActive())
        return;
    _seekDrag.move(std::clamp(ms, 0.0, seekMax()));
    emit positionChanged();
}

void ShortPlayerModel::seekReleased()
{
    if (!_seekDrag.isActive())
        return;
    // The drag is ended before the player is checked, so it closes even if the player went away
    // meanwhile.
    const double seconds = _seekDrag.end();
    if (_currentController && _currentController->isInitialized())
        _currentController->seek(seconds);
    _overlayTimer.restart();
    emit controlsChanged();
    emit positionChanged();
}

void ShortPlayerModel::setSpeed(double speed)
{
    // Kept here as well as passed on, so a speed chosen while there is no player is still
    // recorded.
    _speed = speed;
    if (_currentController)
        _currentController->setSpeed(speed);
    emit controlsChanged();
    _overlayTimer.restart();
}

void ShortPlayerModel::setVolume(double volume)
{
    _volume = std::clamp(volume, 0.0, 1.0);
    // Zero counts as muted and any other level unmutes: 1.3 is stored as 1.0 and unmuted, −0.2 as
    // 0 and muted.
    _muted = _volume == 0.0;
    _applyVolume(_currentController);
    _rememberVolume();
    emit controlsChanged();
    _overlayTimer.restart();
}

void ShortPlayerModel::toggleMute()
{
    // _volume is left alone, so unmuting returns to the earlier level; at volume 0, silent() stays
    // true either way.
    _muted = !_muted;
    _applyVolume(_currentController);
    _rememberVolume();
    emit controlsChanged();
    _overlayTimer.restart();
}

void ShortPlayerModel::toggleOrder()
{
    _ascending = !_ascending;
    emit controlsChanged();
}

QVariantList ShortPlayerModel::sheetEpisodes(const QString &filter) const
{
    const ShortTitleState *state = _currentState();
    if (!state || !state->server)
        return {};
    return EpisodeGrid::cells(state->server->serverData, filter, _ascending, state->episodeIndex);
}

double ShortPlayerModel::sheetScrollOffset(const QString &filter, double maxExtent) const
{
    const ShortTitleState *state = _currentState();
    // A position of −1 makes the rule answer −1, so the sheet does not scroll.
    if (!state || !state->server)
        return ShortFeed::sheetScrollOffset(-1, 0, maxExtent);
    // The filter and order must match those of sheetEpisodes, or the position would point at
    // another cell. If the filter hides the current episode, indexOf gives −1 and nothing scrolls.
    const QList<int> shown = EpisodeGrid::visibleEpisodes(state->server->serverData, filter, _ascending);
    return ShortFeed::sheetScrollOffset(int(shown.indexOf(state->episodeIndex)), int(shown.size()), maxExtent);
}
