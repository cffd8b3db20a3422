#include "platform/video/abstract_video_controller.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <coroutine>

namespace {

// Suspends until the controller's next change, or its destruction. The coroutine
// resumes from the event loop, never inside the emission, so a waiter may start
// another wait at once.
struct NextChange
{
    AbstractVideoController *controller;
    QMetaObject::Connection changed;
    QMetaObject::Connection destroyed;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiter)
    {
        auto wake = [this, waiter] {
            QObject::disconnect(changed);
            QObject::disconnect(destroyed);
            QMetaObject::invokeMethod(QCoreApplication::instance(), [waiter] { waiter.resume(); }, Qt::QueuedConnection);
        };
        changed = QObject::connect(controller, &AbstractVideoController::changed, controller, wake);
        destroyed = QObject::connect(controller, &QObject::destroyed, wake);
    }
    void await_resume() const noexcept {}
};

} // namespace

AbstractVideoController::AbstractVideoController(QObject *parent) : QObject(parent)
{
    for (auto signal : {&AbstractVideoController::initializedChanged, &AbstractVideoController::playingChanged,
                        &AbstractVideoController::bufferingChanged, &AbstractVideoController::completedChanged,
                        &AbstractVideoController::positionChanged, &AbstractVideoController::durationChanged,
                        &AbstractVideoController::volumeChanged, &AbstractVideoController::speedChanged,
                        &AbstractVideoController::loopingChanged, &AbstractVideoController::videoSizeChanged,
                        &AbstractVideoController::errorChanged})
        connect(this, signal, this, &AbstractVideoController::changed);
}

QCoro::Task<void> AbstractVideoController::initialize(std::chrono::milliseconds limit, QString timeoutMessage)
{
    QPointer<AbstractVideoController> self(this);
    QTimer deadline;
    deadline.setSingleShot(true);
    bool timedOut = false;
    QObject::connect(&deadline, &QTimer::timeout, this, [&timedOut, self] {
        timedOut = true;
        if (self)
            emit self->changed(); // wakes the wait below
    });
    if (limit.count() > 0)
        deadline.start(limit);
    while (true) {
        if (!self)
            throw VideoOpenError("video released while opening");
        if (!self->error().isEmpty())
            throw VideoOpenError(self->error().toStdString());
        if (self->isInitialized())
            co_return;
        if (timedOut)
            throw VideoOpenError(timeoutMessage.toStdString());
        co_await NextChange{self.data(), {}, {}};
    }
}
