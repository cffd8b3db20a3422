/*
 * Runs one toast at a time through the phases Hidden, Showing and Leaving, driven by two
 * single-shot timers. show() presents at once when nothing is visible; otherwise it fills the
 * single pending slot and cuts a showing toast short. _onExitFinished() then presents the pending
 * toast or returns to Hidden.
 */
#include "theme/app_notify.h"

#include <QJSEngine>

AppNotify *AppNotify::_instance = nullptr;

AppNotify::AppNotify(QObject *parent)
    : QObject(parent)
{
    _displayTimer.setSingleShot(true);
    _displayTimer.setInterval(kDisplayMs);
    _displayTimer.setTimerType(Qt::PreciseTimer);
    _exitTimer.setSingleShot(true);
    _exitTimer.setInterval(kExitMs);
    connect(&_displayTimer, &QTimer::timeout, this, &AppNotify::_onDisplayTimeout);
    connect(&_exitTimer, &QTimer::timeout, this, &AppNotify::_onExitFinished);
}

AppNotify &AppNotify::instance()
{
    if (!_instance)
        _instance = new AppNotify(nullptr);
    return *_instance;
}

AppNotify *AppNotify::create(QQmlEngine *, QJSEngine *)
{
    auto *notify = &instance();
    QJSEngine::setObjectOwnership(notify, QJSEngine::CppOwnership);
    return notify;
}

void AppNotify::show(const QString &message, int type)
{
    if (type < Success || type > Warning)
        type = Error;
    if (_phase == Hidden) {
        _present(message, type);
        return;
    }
    // Something is on screen or leaving: the newest waits only for the exit animation.
    _hasPending = true;
    // Overwrites an earlier pending toast: if B and then C arrive while A is leaving, B never
    // appears.
    _pendingMessage = message;
    _pendingType = type;
    if (_phase == Showing) {
        _displayTimer.stop();
        _setPhase(Leaving);
        _exitTimer.start();
    }
}

void AppNotify::_onDisplayTimeout()
{
    if (_phase != Showing)
        return;
    _displayTimer.stop();
    _setPhase(Leaving);
    _exitTimer.start();
}

void AppNotify::_onExitFinished()
{
    if (_phase != Leaving)
        return;
    _exitTimer.stop();
    if (_hasPending) {
        // Cleared before _present(), whose signals may call show() again and set a new pending
        // toast.
        _hasPending = false;
        _present(_pendingMessage, _pendingType);
        return;
    }
    _setPhase(Hidden);
}

void AppNotify::_present(const QString &message, int type)
{
    _message = message;
    _type = type;
    // Grows even when the same text repeats, so QML can tell two equal toasts apart.
    ++_serial;
    emit currentChanged();
    _setPhase(Showing);
    _displayTimer.start();
}

void AppNotify::_setPhase(Phase phase)
{
    if (_phase == phase)
        return;
    _phase = phase;
    emit phaseChanged();
}
