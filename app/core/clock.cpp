/*
 * Supplies the process-wide real clock and random source behind the injectable interfaces.
 */
#include "core/clock.h"

#include <QRandomGenerator>

#include <chrono>

namespace {

class SystemClock final : public Clock
{
public:
    qint64 nowMs() const override
    {
        using namespace std::chrono;
        // Whole milliseconds: floor of microseconds / 1000.
        const auto us = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
        // Division truncates toward zero, so times before 1970 are rounded down by hand: -1 µs
        // gives -(1000 / 1000) = -1 ms, not 0.
        return us >= 0 ? us / 1000 : -((-us + 999) / 1000);
    }
};

class SystemRandom final : public Random
{
public:
    int nextInt(int bound) override
    {
        // A bound of 1 or less yields 0 without drawing a number.
        return bound <= 1 ? 0 : int(QRandomGenerator::global()->bounded(bound));
    }
};

} // namespace

Clock &Clock::system()
{
    static SystemClock clock;
    return clock;
}

Random &Random::system()
{
    static SystemRandom random;
    return random;
}
