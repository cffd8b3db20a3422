#include "platform/video/abstract_video_controller.h"

#include "platform/video/signal_or_end.h"

#include <QPointer>
#include <QTimer>

AbstractVideoController::AbstractVideoController(QObject *parent) : QObject(parent)
{
    for (auto signal : {&AbstractVideoController::initializedChanged, &AbstractVideoController::playingChanged,
                        &AbstractVideoController::bufferingChanged, &AbstractVideoController::completedChanged,
                        &AbstractVideoController::positionChanged, &AbstractVideoController::durationChanged,
                        &AbstractVideoController::volumeChanged, &AbstractVideoController::speedChanged,
                        &AbstractVideoController::loopingChanged, &AbstractVideoController::videoSizeChanged,
                        &AbstractVideoController::errorChanged, &AbstractVideoController::tracksChanged})
        connect(this, signal, this, &AbstractVideoController::changed);
}

bool AbstractVideoController::reachedEnd(double position, double duration)
{
    if (!(duration > 0))
        return true;
    const double allowance = qMin(10.0, duration / 10.0);
    return position >= duration - allowance;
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
        auto nextChange = signalOrEnd(self.data(), &AbstractVideoController::changed);
        co_await nextChange;
    }
}
