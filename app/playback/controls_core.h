#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>

// What the players' controls share besides the speed list and the time text
// (playback_rules.h): the timer that hides them after a quiet interval, and a
// drag of the seek bar.

// Hides a player's controls `delay` after the last interaction. Open sheets
// hold the controls up: while one is open the timer does not run, and closing
// the last starts it again.
class ControlsAutoHide
{
public:
    ControlsAutoHide(std::chrono::milliseconds delay, std::function<void()> hide);
    ControlsAutoHide(const ControlsAutoHide &) = delete;
    ControlsAutoHide &operator=(const ControlsAutoHide &) = delete;

    // Starts the quiet interval again (not while held).
    void restart();
    void stop() { _timer.stop(); }
    bool isActive() const { return _timer.isActive(); }
    // A sheet opened / closed.
    void hold();
    void release();
    // The timer's handler, now (tests call it instead of waiting).
    void fire();

private:
    QTimer _timer;
    int _holds = 0;
    std::function<void()> _hide;
};

// A drag of the seek bar: while it lasts the bar shows the dragged place, not
// the video's; at its end the video seeks to it (whole milliseconds).
class SeekDrag
{
public:
    bool isActive() const { return _active; }
    double valueMs() const { return _valueMs; }
    void start(double ms);
    void move(double ms);
    // Ends the drag; the place to seek to, in seconds.
    double end();

private:
    bool _active = false;
    double _valueMs = 0.0;
};
