/*
 * Implements the idle timer that hides a player's controls and the state of a seek bar drag.
 */
#include "playback/controls_core.h"

#include <algorithm>
#include <cmath>

ControlsAutoHide::ControlsAutoHide(std::chrono::milliseconds delay, std::function<void()> hide) : _hide(std::move(hide))
{
    _timer.setSingleShot(true);
    _timer.setInterval(delay);
    QObject::connect(&_timer, &QTimer::timeout, [this] { _hide(); });
}

void ControlsAutoHide::restart()
{
    if (_holds > 0)
        return; // an open sheet holds the controls; closing it starts the timer
    _timer.start();
}

void ControlsAutoHide::hold()
{
    ++_holds;
    _timer.stop();
}

void ControlsAutoHide::release()
{
    // Clamped so that an unmatched release cannot make the count negative. With two holds, the
    // first release leaves one and restart() does nothing.
    _holds = std::max(0, _holds - 1);
    restart();
}

void ControlsAutoHide::fire()
{
    _timer.stop();
    _hide();
}

void SeekDrag::start(double ms)
{
    _active = true;
    _valueMs = ms;
}

void SeekDrag::move(double ms)
{
    _valueMs = ms;
}

double SeekDrag::end()
{
    _active = false;
    // Drops fractions of a millisecond: 12345.6 gives 12.345 seconds.
    return std::floor(_valueMs) / 1000.0;
}
