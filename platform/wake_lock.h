#pragma once

#include <QObject>
#include <QString>

#include <memory>

// Keeps the screen awake while a video plays. Holds are counted: the screen
// saver is inhibited from the first hold to the release of the last, so a
// player opened over another (or replacing it) cannot let the screen sleep
// under the one still playing.
//
// On Linux the desktop's screen saver is inhibited over D-Bus
// (org.freedesktop.ScreenSaver); on Windows the thread's execution state asks
// for the display. Where neither exists, holds are still counted and nothing else happens.
class WakeLock : public QObject
{
    Q_OBJECT

public:
    // What the platform does when the first hold is taken and the last released.
    class Backend
    {
    public:
        virtual ~Backend() = default;
        virtual void inhibit() = 0;
        virtual void uninhibit() = 0;
    };

    // The platform's backend (see above).
    static std::unique_ptr<Backend> platformBackend();
    // The screen saver of the given D-Bus bus ("session" or an address).
    static std::unique_ptr<Backend> screenSaverBackend(const QString &busAddress);

    static WakeLock &instance();
    explicit WakeLock(std::unique_ptr<Backend> backend, QObject *parent = nullptr);
    ~WakeLock() override;

    void acquire();
    void release();
    int holdCount() const { return _holds; }
    bool isHeld() const { return _holds > 0; }

    // One holder's hold, released when it goes.
    class Hold
    {
    public:
        explicit Hold(WakeLock &lock = WakeLock::instance()) : _lock(lock) { _lock.acquire(); }
        ~Hold() { _lock.release(); }
        Hold(const Hold &) = delete;
        Hold &operator=(const Hold &) = delete;

    private:
        WakeLock &_lock;
    };

private:
    std::unique_ptr<Backend> _backend;
    int _holds = 0;
    static WakeLock *_instance;
};
