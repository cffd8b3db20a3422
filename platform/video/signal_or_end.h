#pragma once

#include <QCoreApplication>
#include <QObject>

#include <coroutine>
#include <optional>
#include <tuple>

// An awaitable that suspends until `sender` emits `signal` or is destroyed. It
// yields the signal's arguments, or nullopt when the sender went first. The
// waiter resumes from the event loop, never inside the emission, so it may
// start another wait, or release the sender, at once.
//
// Keep the awaitable in a variable and await that (`auto wait = ...; co_await
// wait;`): GCC 12 may destroy a temporary built inside a co_await expression twice.
template <typename Sender, typename... Args>
class SignalOrEnd
{
public:
    using Signal = void (Sender::*)(Args...);

    // Copied only before it is awaited (connections are made on suspension).
    SignalOrEnd(Sender *sender, Signal signal) : _sender(sender), _signal(signal) {}

    bool await_ready() const noexcept { return _sender == nullptr; }
    void await_suspend(std::coroutine_handle<> waiter)
    {
        _fired = QObject::connect(_sender, _signal, _sender, [this, waiter](Args... args) {
            _result.emplace(args...);
            _wake(waiter);
        });
        _destroyed = QObject::connect(_sender, &QObject::destroyed, [this, waiter] { _wake(waiter); });
    }
    std::optional<std::tuple<std::decay_t<Args>...>> await_resume() { return std::move(_result); }

private:
    void _wake(std::coroutine_handle<> waiter)
    {
        QObject::disconnect(_fired);
        QObject::disconnect(_destroyed);
        QMetaObject::invokeMethod(QCoreApplication::instance(), [waiter] { waiter.resume(); }, Qt::QueuedConnection);
    }

    Sender *_sender;
    Signal _signal;
    QMetaObject::Connection _fired;
    QMetaObject::Connection _destroyed;
    std::optional<std::tuple<std::decay_t<Args>...>> _result;
};

template <typename Sender, typename... Args>
SignalOrEnd<Sender, Args...> signalOrEnd(Sender *sender, void (Sender::*signal)(Args...))
{
    return SignalOrEnd<Sender, Args...>(sender, signal);
}
