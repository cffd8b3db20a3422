#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include <chrono>
#include <functional>

// Watches one request: first the connect limit (until the request is sent), then
// the receive limit, counted from the latest sign of progress. Calls `expired` once
// with the phase that ran out.
class TransferWatch
{
public:
    enum class Phase { Connecting, Receiving };

    TransferWatch(std::chrono::milliseconds connectLimit, std::chrono::milliseconds receiveLimit,
                  std::function<void(Phase)> expired);

    void start();    // the connect phase begins
    void activity(); // the request is out or data arrived: the receive limit starts over
    void stop();
    Phase phase() const { return _phase; }

private:
    void _onTimeout();

    QTimer _timer;
    QElapsedTimer _sinceActivity;
    std::chrono::milliseconds _connectLimit;
    std::chrono::milliseconds _receiveLimit;
    std::function<void(Phase)> _expired;
    Phase _phase = Phase::Connecting;
};
