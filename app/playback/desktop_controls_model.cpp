/*
 * Drives a desktop player's control bar: it turns clicks, keys, wheel and drags into calls on the
 * current video, and tells the view when to redraw. attach() supplies the player view, whose video
 * controller can change at any time, so methods fetch it anew through _video() and cope with null.
 * Video changes are filtered in _onVideoChanged before they cause a redraw. User actions mostly
 * end in show(), which reveals the bar and restarts the hide timer; hideTimerFired then decides
 * whether it may disappear.
 */
#include "playback/desktop_controls_model.h"

#include "core/clock.h"
#include "playback/playback_rules.h"

#include <QVariantMap>

#include <cmath>

DesktopControlsModel::DesktopControlsModel(QObject *parent)
    : QObject(parent), _hideTimer(std::chrono::milliseconds(kHideDelayMs), [this] { hideTimerFired(); }),
      _clock(&Clock::system())
{
}

// Cuts off both sources of callbacks, the video and the timer, before the members they use are
// destroyed.
DesktopControlsModel::~DesktopControlsModel()
{
    disconnect(_videoConnection);
    _hideTimer.stop();
}

AbstractVideoController *DesktopControlsModel::_video() const { return _view ? _view->videoController() : nullptr; }

// Passing null detaches: the old view's connections go and _listen(nullptr) drops the video.
// Attaching the same view again does nothing, so signals are not connected twice.
void DesktopControlsModel::attach(PlayerViewController *view)
{
    if (view == _view)
        return;
    if (_view)
        disconnect(_view, nullptr, this, nullptr);
    _view = view;
    if (_view) {
        connect(_view, &PlayerViewController::videoControllerChanged, this, [this] { _listen(_video()); });
        connect(_view, &PlayerViewController::fullScreenChanged, this, &DesktopControlsModel::redraw);
    }
    // Takes over the remembered level so that toggleMute can restore it even when the volume
    // starts at zero.
    if (PlayerPreferences *memory = _view ? _view->memory() : nullptr)
        _lastNonZeroVolume = memory->desktopVolume().lastNonZero;
    // The signal reports only later changes, so the controller the view already has must be picked
    // up here.
    _listen(_video());
    _startHideTimer();
    emit viewControllerChanged();
    emit redraw();
}

// Keeps at most one video connected; without the disconnect, a replaced video would go on
// triggering updates.
void DesktopControlsModel::_listen(AbstractVideoController *video)
{
    if (video == _listened)
        return;
    disconnect(_videoConnection);
    _listened = video;
    if (video)
        _videoConnection = connect(video, &AbstractVideoController::changed, this, &DesktopControlsModel::_onVideoChanged);
    _onVideoChanged();
}

// While unmounted, video changes cause no redraw and the hide timer's handler leaves the bar
// alone.
void DesktopControlsModel::setMounted(bool mounted)
{
    if (mounted == _mounted)
        return;
    _mounted = mounted;
    if (!mounted)
        _hideTimer.stop();
    emit redraw();
}

void DesktopControlsModel::_onVideoChanged()
{
    AbstractVideoController *video = _video();
    if (!_mounted || !video)
        return;
    // Position is compared in whole seconds, so a video reporting many times a second redraws
    // about once: 12.1 to 12.9 is no change, 13.0 is. Anything else compared here redraws as soon
    // as it differs.
    const int second = int(std::floor(video->position()));
    const int durationSecond = int(std::floor(video->duration()));
    if (second == _shownSecond && video->isPlaying() == _shownPlaying && video->isBuffering() == _shownBuffering
        && video->volume() == _shownVolume && video->speed() == _shownSpeed && video->isInitialized() == _shownInitialized
        && durationSecond == _shownDurationSecond)
        return;
    _shownSecond = second;
    _shownPlaying = video->isPlaying();
    _shownBuffering = video->isBuffering();
    _shownVolume = video->volume();
    _shownSpeed = video->speed();
    _shownInitialized = video->isInitialized();
    _shownDurationSecond = durationSecond;
    emit redraw();
}

bool DesktopControlsModel::isReady() const
{
    const AbstractVideoController *video = _video();
    return video && video->isInitialized();
}

bool DesktopControlsModel::isFullScreen() const { return _view && _view->isFullScreen(); }

void DesktopControlsModel::_setVisible(bool visible)
{
    if (visible == _visible)
        return;
    _visible = visible;
    emit barVisibleChanged();
}

// The timer is single-shot, so when the bar must stay (paused or mid-drag) nothing retries here;
// the next show() or the end of the drag starts it again.
void DesktopControlsModel::hideTimerFired()
{
    const AbstractVideoController *video = _video();
    if (_mounted && video && video->isPlaying() && !_drag.isActive())
        _setVisible(false);
}

void DesktopControlsModel::show()
{
    _setVisible(true);
    _startHideTimer();
}

void DesktopControlsModel::togglePlay()
{
    AbstractVideoController *video = _video();
    if (!video)
        return;
    if (video->isPlaying()) {
        video->pause();
        _hideTimer.stop();
        _setVisible(true); // stays while paused
    } else {
        video->play();
        show();
    }
}

// The target is kept within the video: at 4 s, a step of -10 gives 0. The inner qMax keeps the
// upper bound from falling below the lower one if the duration is negative.
void DesktopControlsModel::seekBy(double seconds)
{
    AbstractVideoController *video = _video();
    if (!video || !video->isInitialized())
        return;
    video->seek(qBound(0.0, video->position() + seconds, qMax(0.0, video->duration())));
    show();
}

void DesktopControlsModel::setVolume(double volume)
{
    AbstractVideoController *video = _video();
    if (!video)
        return;
    const double clamped = qBound(0.0, volume, 1.0);
    // Zero is not recorded, so dragging from 0.3 down to 0 and then unmuting returns to 0.3. This
    // must come before _remember, which stores both values.
    if (clamped > 0)
        _lastNonZeroVolume = clamped;
    video->setVolume(clamped);
    _remember(clamped);
    show();
}

void DesktopControlsModel::_remember(double volume) const
{
    if (PlayerPreferences *memory = _view ? _view->memory() : nullptr)
        memory->setDesktopVolume({volume, _lastNonZeroVolume});
}

void DesktopControlsModel::toggleMute()
{
    AbstractVideoController *video = _video();
    if (!video)
        return;
    if (video->volume() > 0) {
        _lastNonZeroVolume = video->volume();
        video->setVolume(0.0);
        _remember(0.0);
    } else {
        // Full volume is the fallback when no audible level is known; otherwise unmuting would set
        // zero again.
        const double restored = _lastNonZeroVolume > 0 ? _lastNonZeroVolume : 1.0;
        video->setVolume(restored);
        _remember(restored);
    }
    show();
}

void DesktopControlsModel::toggleFullScreen()
{
    if (_view)
        _view->toggleFullScreen();
}

void DesktopControlsModel::chooseSpeed(double speed)
{
    if (AbstractVideoController *video = _video())
        video->setSpeed(speed);
    show();
}

// A click acts at once instead of waiting to see whether another follows. A second click within
// kDoubleClickMs therefore toggles playback again and then switches full screen. The first click
// has no earlier time to compare with and counts as single.
void DesktopControlsModel::tap()
{
    const qint64 now = _clock->nowMs();
    const bool doubleClick = _lastTapMs && now - *_lastTapMs < kDoubleClickMs;
    togglePlay();
    if (doubleClick)
        toggleFullScreen();
    _lastTapMs = now;
}

namespace {

// The player's keys that switch something on and off.
bool isToggleKey(int key)
{
    return key == Qt::Key_Space || key == Qt::Key_MediaTogglePlayPause || key == Qt::Key_M || key == Qt::Key_F;
}

} // namespace

// Returns true when the key is used up here and false to let it travel on. Auto-repeats are sorted
// first: arrows fall through to the normal handling, while the rest return before it.
bool DesktopControlsModel::handleKey(int key, bool autoRepeat)
{
    const AbstractVideoController *video = _video();
    if (autoRepeat) {
        switch (key) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
            break; // steps again, as a held key does in any video player
        case Qt::Key_Escape:
            return isFullScreen(); // held in full screen: not on to the page's back
        default:
            return isToggleKey(key); // swallowed: a held toggle acts once
        }
    }
    switch (key) {
    case Qt::Key_Space:
    case Qt::Key_MediaTogglePlayPause:
        togglePlay();
        return true;
    case Qt::Key_Left:
        seekBy(-kSeekStepSeconds);
        return true;
    case Qt::Key_Right:
        seekBy(kSeekStepSeconds);
        return true;
    case Qt::Key_Up:
        // Steps beyond either end are cut to 0..1 by setVolume. Without a video the key is still
        // consumed but changes nothing.
        setVolume((video ? video->volume() : 0.0) + kVolumeStep);
        return true;
    case Qt::Key_Down:
        setVolume((video ? video->volume() : 0.0) - kVolumeStep);
        return true;
    case Qt::Key_M:
        toggleMute();
        return true;
    case Qt::Key_F:
        toggleFullScreen();
        return true;
    case Qt::Key_Escape:
        if (!isFullScreen())
            return false;
        // _view cannot be null here, because isFullScreen() is true only with a view.
        _view->exitFullScreen();
        return true;
    default:
        return false;
    }
}

void DesktopControlsModel::wheel(double deltaY)
{
    // Towards the user (positive) lowers the volume.
    setVolume(volume() + (deltaY > 0 ? -kVolumeStep : kVolumeStep));
}

// Hides at once rather than after the delay, but a paused video keeps its bar.
void DesktopControlsModel::pointerLeft()
{
    const AbstractVideoController *video = _video();
    if (video && video->isPlaying()) {
        _hideTimer.stop();
        _setVisible(false);
    }
}

// Drag values are in milliseconds, the slider's scale. Until the drag ends, sliderValue() returns
// them instead of the video's position, so playback does not pull the handle away.
void DesktopControlsModel::dragStarted(double value)
{
    _drag.start(value);
    _hideTimer.stop();
    emit redraw();
}

void DesktopControlsModel::dragUpdated(double value)
{
    _drag.move(value);
    emit redraw();
}

void DesktopControlsModel::dragEnded(double value)
{
    // The release position may differ from the last update, so it is stored before end() converts
    // it to seconds. The drag is ended even without a video, or the slider would stay stuck on the
    // dragged value.
    _drag.move(value);
    const double seconds = _drag.end();
    if (AbstractVideoController *video = _video())
        video->seek(seconds);
    _startHideTimer();
    emit redraw();
}

QString DesktopControlsModel::volumeIcon() const
{
    if (volume() <= 0)
        return QStringLiteral("muted");
    return volume() < 0.5 ? QStringLiteral("low") : QStringLiteral("high");
}

// An unknown or zero duration gives 1.0, so the slider's range is never empty.
double DesktopControlsModel::sliderMaximum() const
{
    const AbstractVideoController *video = _video();
    const double durationMs = video ? video->duration() * 1000.0 : 0.0;
    return durationMs > 0 ? durationMs : 1.0;
}

double DesktopControlsModel::sliderValue() const
{
    if (_drag.isActive())
        return _drag.valueMs();
    const AbstractVideoController *video = _video();
    if (!video)
        return 0.0;
    // Limited to the duration, so a position reported slightly past the end stays on the slider.
    return qBound(0.0, video->position() * 1000.0, qMax(0.0, video->duration() * 1000.0));
}

QString DesktopControlsModel::timeText() const
{
    const AbstractVideoController *video = _video();
    if (!video)
        return Playback::timeText(0, 0);
    return Playback::timeText(qint64(video->position() * 1000.0), qint64(video->duration() * 1000.0));
}

QString DesktopControlsModel::speedLabel() const
{
    // A negative _shownSpeed is read as normal speed, 1.0; speedItems() follows the same rule, so
    // label and list agree.
    return Playback::speedLabel(_shownSpeed < 0 ? 1.0 : _shownSpeed);
}

QVariantList DesktopControlsModel::speedItems() const
{
    QVariantList items;
    const double current = _shownSpeed < 0 ? 1.0 : _shownSpeed;
    // The current entry is found by exact comparison, so a speed outside the list leaves no item
    // marked.
    for (double speed : Playback::speeds())
        items.append(QVariantMap{{QStringLiteral("value"), speed},
                                 {QStringLiteral("label"), Playback::speedLabel(speed)},
                                 {QStringLiteral("current"), speed == current}});
    return items;
}
