#include "short_player_model.h"

#include "screens/player/episode_grid.h"
#include "short_feed_rules.h"

#include <algorithm>
#include <cmath>

// The short player's controls: taps and keys, the overlay and its timer, the
// sheets, the seek bar, speed, volume and the episode sheet.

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
