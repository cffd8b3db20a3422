#pragma once

#include <QtGlobal>

// Wall-clock time as milliseconds since the Unix epoch, injectable so that
// tests control expiry, sessions and time stamps.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual qint64 nowMs() const = 0;

    // The real clock.
    static Clock &system();
};

// A clock that only moves when told to.
class ManualClock final : public Clock
{
public:
    explicit ManualClock(qint64 startMs = 1'700'000'000'000) : _now(startMs) {}
    qint64 nowMs() const override { return _now; }
    void setMs(qint64 ms) { _now = ms; }
    void advanceMs(qint64 ms) { _now += ms; }

private:
    qint64 _now;
};

// Randomness, injectable for the same reason.
class Random
{
public:
    virtual ~Random() = default;
    // A whole number in 0 … bound − 1 (bound ≥ 1).
    virtual int nextInt(int bound) = 0;

    static Random &system();
};
