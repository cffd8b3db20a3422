/*
 * Turns a count of holds into two backend calls, one when the count leaves 0 and one when it comes
 * back to 0. The backend is picked at build time by platform and, with D-Bus, again at run time by
 * whether a session bus can be found. The D-Bus backend works asynchronously: it keeps what was
 * last asked for apart from what the service has answered, and settles the difference when the
 * answer arrives. Failures there are written to the console and not passed back, so callers of
 * acquire() and release() need no error handling.
 */
#include "platform/wake_lock.h"

#include "core/console.h"

#include <optional>

#if defined(Q_OS_WIN)
#include <windows.h>
#elif defined(TAVELO_HAS_DBUS)
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QFileInfo>
#endif

namespace {

// Stands in where there is nothing to inhibit, so the counting code can call its backend without a
// null check.
class NoBackend : public WakeLock::Backend
{
public:
    void inhibit() override {}
    void uninhibit() override {}
};

#if defined(Q_OS_WIN)

// The display and the system stay on while this thread asks for them.
class ExecutionStateBackend : public WakeLock::Backend
{
public:
    // ES_CONTINUOUS makes the request last until the next such call; without it the idle timers
    // would be reset just once. The state belongs to the calling thread, so uninhibit() has to run
    // on the same one.
    void inhibit() override { SetThreadExecutionState(ES_CONTINUOUS | ES_DISPLAY_REQUIRED | ES_SYSTEM_REQUIRED); }
    void uninhibit() override { SetThreadExecutionState(ES_CONTINUOUS); }
};

#elif defined(TAVELO_HAS_DBUS)

// org.freedesktop.ScreenSaver: Inhibit(application, reason) answers a cookie that
// UnInhibit(cookie) gives back. Calls are asynchronous; a release that comes
// before the cookie is answered gives the cookie back as soon as it arrives.
class ScreenSaverBackend : public QObject, public WakeLock::Backend
{
public:
    explicit ScreenSaverBackend(QDBusConnection bus) : _bus(std::move(bus)) {}

    void inhibit() override
    {
        // Set before the early return, so that a request still in flight keeps its cookie. With
        // inhibit, uninhibit, inhibit before the first answer, one Inhibit call is sent and its
        // cookie stays.
        _wanted = true;
        if (_cookie || _pending)
            return;
        // Returns with _pending still false, so a later inhibit() tries again.
        if (!_bus.isConnected()) {
            _fail(QStringLiteral("no D-Bus session: ") + _bus.lastError().message());
            return;
        }
        QDBusMessage call = _method(QStringLiteral("Inhibit"));
        call << QStringLiteral("Tavelo") << QStringLiteral("Đang phát video");
        _pending = true;
        auto *watcher = new QDBusPendingCallWatcher(_bus.asyncCall(call), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *done) {
            done->deleteLater();
            // Cleared before the error check: a failed request must not block the next inhibit().
            _pending = false;
            const QDBusPendingReply<uint> reply = *done;
            if (reply.isError()) {
                _fail(reply.error().message());
                return;
            }
            _cookie = reply.value();
            // The release came while the cookie was under way and found nothing to give back, so
            // it is done here.
            if (!_wanted)
                _giveBack();
        });
    }

    void uninhibit() override
    {
        _wanted = false;
        _giveBack();
    }

private:
    QDBusMessage _method(const QString &name) const
    {
        return QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.ScreenSaver"),
                                              QStringLiteral("/org/freedesktop/ScreenSaver"),
                                              QStringLiteral("org.freedesktop.ScreenSaver"), name);
    }

    void _giveBack()
    {
        // Empty when nothing was inhibited, the request failed, or the answer is still due; in the
        // last case the reply handler comes back here.
        if (!_cookie)
            return;
        QDBusMessage call = _method(QStringLiteral("UnInhibit"));
        call << *_cookie;
        // Forgotten without waiting for the answer, so the same cookie is not sent twice and a new
        // inhibit() asks for a fresh one.
        _cookie.reset();
        auto *watcher = new QDBusPendingCallWatcher(_bus.asyncCall(call), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *done) {
            done->deleteLater();
            if (done->isError())
                _fail(done->error().message());
        });
    }

    void _fail(const QString &error)
    {
        // Said once: a desktop without a screen saver service answers every call the same way.
        if (_reported)
            return;
        _reported = true;
        Console::line(QStringLiteral("[WakeLock] screen saver not inhibited: ") + error);
    }

    QDBusConnection _bus;
    bool _wanted = false;
    bool _pending = false;
    bool _reported = false;
    // An optional rather than a marker number, so a cookie of 0 also counts as held.
    std::optional<uint> _cookie;
};

#endif

} // namespace

WakeLock *WakeLock::_instance = nullptr;

std::unique_ptr<WakeLock::Backend> WakeLock::platformBackend()
{
#if defined(Q_OS_WIN)
    return std::make_unique<ExecutionStateBackend>();
#elif defined(TAVELO_HAS_DBUS)
    return screenSaverBackend(QStringLiteral("session"));
#else
    return std::make_unique<NoBackend>();
#endif
}

std::unique_ptr<WakeLock::Backend> WakeLock::screenSaverBackend(const QString &busAddress)
{
#if defined(TAVELO_HAS_DBUS) && !defined(Q_OS_WIN)
    if (busAddress == QLatin1String("session")) {
        // Without a session bus address Qt would start dbus-launch: take the
        // desktop's usual socket when there is one, otherwise no bus at all.
        if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
            const QString socket = qEnvironmentVariable("XDG_RUNTIME_DIR") + QStringLiteral("/bus");
            if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") || !QFileInfo::exists(socket))
                return std::make_unique<NoBackend>();
            // The address no longer equals "session", so this second call goes straight to
            // connectToBus(). XDG_RUNTIME_DIR=/run/user/1000 gives unix:path=/run/user/1000/bus.
            return screenSaverBackend(QStringLiteral("unix:path=") + socket);
        }
        return std::make_unique<ScreenSaverBackend>(QDBusConnection::sessionBus());
    }
    return std::make_unique<ScreenSaverBackend>(
        QDBusConnection::connectToBus(busAddress, QStringLiteral("tavelo-wake-lock")));
#else
    Q_UNUSED(busAddress);
    return std::make_unique<NoBackend>();
#endif
}

WakeLock &WakeLock::instance()
{
    if (!_instance)
        _instance = new WakeLock(platformBackend());
    return *_instance;
}

// A null backend is replaced by NoBackend, which keeps _backend non-null for the other methods.
WakeLock::WakeLock(std::unique_ptr<Backend> backend, QObject *parent)
    : QObject(parent), _backend(backend ? std::move(backend) : std::make_unique<NoBackend>())
{
}

WakeLock::~WakeLock()
{
    // One call is enough however many holds are left, since the backend was inhibited once for all
    // of them.
    if (_holds > 0)
        _backend->uninhibit();
}

void WakeLock::acquire()
{
    // Tests the count before the increment: 0 to 1 inhibits, 1 to 2 does not.
    if (_holds++ == 0)
        _backend->inhibit();
}

void WakeLock::release()
{
    // A release too many is ignored. Were the count to fall to -1, the next acquire() would raise
    // it to 0 without inhibiting.
    if (_holds <= 0)
        return;
    if (--_holds == 0)
        _backend->uninhibit();
}
