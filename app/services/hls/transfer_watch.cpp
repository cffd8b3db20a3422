#include "services/hls/transfer_watch.h"

TransferWatch::TransferWatch(std::chrono::milliseconds connectLimit, std::chrono::milliseconds receiveLimit,
                             std::function<void(Phase)> expired)
    : _connectLimit(connectLimit), _receiveLimit(receiveLimit), _expired(std::move(expired))
{
    _timer.setSingleShot(true);
    QObject::connect(&_timer, &QTimer::timeout, [this] { _onTimeout(); });
}

void TransferWatch::start()
{
    _phase = Phase::Connecting;
    _timer.start(_connectLimit);
}

void TransferWatch::activity()
{
    // Restarting a timer for every piece of a fast transfer costs more than the
    // transfer; the timer is re-armed lazily from the time of the latest activity.
    _sinceActivity.start();
    if (_phase == Phase::Connecting || !_timer.isActive()) {
        _phase = Phase::Receiving;
        _timer.start(_receiveLimit);
    }
}

void TransferWatch::stop()
{
    _timer.stop();
}

void TransferWatch::_onTimeout()
{
    if (_phase == Phase::Receiving) {
        const auto quiet = std::chrono::milliseconds(_sinceActivity.elapsed());
        if (quiet < _receiveLimit) {
            _timer.start(_receiveLimit - quiet);
            return;
        }
    }
    _expired(_phase);
}
