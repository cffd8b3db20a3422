/*
 * Stands in for a real video player with plain public fields that the getters return unchanged.
 * Commands from the code under test update a field, emit its signal and, except for looping, leave
 * a line in the commands list. Tests may write a field silently or use the helpers at the end,
 * which emit.
 */
#pragma once

#include "platform/video/abstract_video_controller.h"

#include <QStringList>

// A video whose state the test sets; commands are recorded and applied at once.
class ScriptedVideoController : public AbstractVideoController
{
    Q_OBJECT

public:
    // Starts ready, paused and 100 seconds long, so a test sets only what differs.
    bool initialized = true;
    bool playing = false;
    bool buffering = false;
    bool completed = false;
    double positionS = 0;
    double durationS = 100;
    double vol = 1.0;
    double rate = 1.0;
    bool loop = false;
    QSize size;
    QString errorText;
    QStringList commands;

    bool isInitialized() const override { return initialized; }
    bool isPlaying() const override { return playing; }
    bool isBuffering() const override { return buffering; }
    bool isCompleted() const override { return completed; }
    double position() const override { return positionS; }
    double duration() const override { return durationS; }
    double volume() const override { return vol; }
    double speed() const override { return rate; }
    bool isLooping() const override { return loop; }
    QSize videoSize() const override { return size; }
    QString error() const override { return errorText; }

    void play() override { commands << "play"; playing = true; emit playingChanged(); }
    void pause() override { commands << "pause"; playing = false; emit playingChanged(); }
    // The number is formatted with QString's default of six significant digits, so 100.0 is
    // recorded as "seek 100". The value is not clamped here, which leaves any clamping visible to
    // the test.
    void seek(double s) override { commands << QString("seek %1").arg(s); positionS = s; emit positionChanged(); }
    void setVolume(double v) override { commands << QString("volume %1").arg(v); vol = v; emit volumeChanged(); }
    void setSpeed(double s) override { commands << QString("speed %1").arg(s); rate = s; emit speedChanged(); }
    void setLooping(bool l) override { loop = l; emit loopingChanged(); }

    // Moves the position as playback would: listeners are told, but no seek is recorded.
    void setPosition(double s) { positionS = s; emit positionChanged(); }
    void fail(const QString &text) { errorText = text; emit errorChanged(); }
    void setInitialized() { initialized = true; emit initializedChanged(); }
};
