/*
 * Drives one pre-roll video from opening to its end. start() launches a coroutine that creates a
 * controller through the factory and waits for it to open; success hands the controller to the
 * object and starts the seconds ticker, while failure starts a short delay that ends in
 * complete(). During playback the controller's changed signal drives progress and end detection,
 * whereas the ticker drives skipping, so the skip time follows the wall clock and not the video
 * position.
 */
#include "preroll_ad_state.h"

#include "core/console.h"
#include "platform/video/video_controller.h"

#include <QPointer>

#include <chrono>
#include <cmath>

PrerollAdState::PrerollAdState(QObject *parent) : QObject(parent)
{
    _factory = [](const QString &url) {
        auto video = std::make_unique<VideoController>();
        video->openUrl(url);
        return std::unique_ptr<AbstractVideoController>(std::move(video));
    };
    _ticker.setInterval(kTickMs);
    connect(&_ticker, &QTimer::timeout, this, &PrerollAdState::tick);
    _failureDelay.setSingleShot(true);
    _failureDelay.setInterval(kFailureDelayMs);
    connect(&_failureDelay, &QTimer::timeout, this, &PrerollAdState::failureDelayPassed);
}

PrerollAdState::~PrerollAdState()
{
    _ticker.stop();
    // A controller that is still opening belongs to the coroutine frame, not to this object;
    // _initAd() handles that case through its guarded pointer.
    if (_controller)
        disconnect(_controller.get(), nullptr, this, nullptr);
}

void PrerollAdState::setAd(const ManifestVideoAd &ad)
{
    _ad = ad;
    emit adChanged();
}

void PrerollAdState::setVideoUrl(const QString &url)
{
    _ad.videoUrl = url;
    emit adChanged();
}

void PrerollAdState::setSkipAfterSeconds(int seconds)
{
    _ad.skipAfterSeconds = seconds;
    emit adChanged();
    emit stateChanged();
}

void PrerollAdState::setDurationSeconds(int seconds)
{
    _ad.durationSeconds = seconds;
    emit adChanged();
    emit stateChanged();
}

int PrerollAdState::skipCountdown() const
{
    // Zero also means that skipping is not offered, so canSkip() has to be asked as well. With a
    // skip time of 5, 2 elapsed seconds give 3, and 8 give -3, bounded to 0.
    if (skipAfter() < 1)
        return 0;
    return qBound(0, skipAfter() - _elapsed, skipAfter());
}

double PrerollAdState::adLength() const
{
    if (_ad.durationSeconds >= 1)
        return double(_ad.durationSeconds);
    return _controller ? _controller->duration() : 0.0;
}

double PrerollAdState::progress() const
{
    const qint64 lengthMs = qint64(adLength() * 1000.0);
    // This also covers the opening phase, when _controller is still empty, and a length not yet
    // known, which would divide by zero. A 30 s ad at 7.5 s gives 0.25.
    if (!_controller || lengthMs <= 0)
        return 0.0;
    return qBound(0.0, double(qint64(_controller->position() * 1000.0)) / double(lengthMs), 1.0);
}

QRectF PrerollAdState::fillRect(const QSizeF &area, const QSize &video)
{
    const QRectF whole(QPointF(0, 0), area);
    if (video.width() <= 0 || video.height() <= 0 || area.isEmpty())
        return whole;
    const double videoRatio = double(video.width()) / video.height();
    const double areaRatio = area.width() / area.height();
    // The whole video centred at its own ratio.
    QSizeF fitted = videoRatio > areaRatio ? QSizeF(area.width(), area.width() / videoRatio)
                                           : QSizeF(area.height() * videoRatio, area.height());
    // A square counts as landscape. A 1080x1920 video in a 1600x900 area is crossed, so it stays
    // at 506.25x900 with bars at the sides.
    const bool crossed = (videoRatio < 1 && areaRatio >= 1) || (videoRatio >= 1 && areaRatio < 1);
    if (!crossed) {
        // The factor grows the side that fell short until it meets the area. For 1920x1080 in
        // 1000x500 the fitted size is about 889x500, the factor 1.125 and the result 1000x562.5,
        // placed at y = -31.25.
        const double scale = videoRatio > areaRatio ? area.height() / (area.width() / videoRatio)
                                                    : area.width() / (area.height() * videoRatio);
        fitted *= qBound(1.0, scale, 4.0);
    }
    return QRectF(QPointF((area.width() - fitted.width()) / 2, (area.height() - fitted.height()) / 2), fitted);
}

QRectF PrerollAdState::fillRectFor(double width, double height) const
{
    return fillRect(QSizeF(width, height), _controller ? _controller->videoSize() : QSize());
}

void PrerollAdState::start()
{
    if (_started)
        return;
    _started = true;
    _initAd();
}

QCoro::Task<void> PrerollAdState::_initAd()
{
    QPointer<PrerollAdState> self(this);
    const QString url = _ad.videoUrl;
    std::unique_ptr<AbstractVideoController> video = _factory(url);
    _opening = video.get();
    // Sent before the wait so that the view can already pick up the opening video through
    // controller().
    emit stateChanged();
    QString error;
    try {
        co_await video->initialize(std::chrono::milliseconds(kOpenLimitMs), QStringLiteral("Ad load timeout"));
    } catch (const VideoOpenError &failure) {
        error = QString::fromUtf8(failure.what());
    }
    if (!error.isEmpty())
        Console::line(QStringLiteral("[PrerollAd] load failed: ") + url + QStringLiteral(" error=") + error);
    if (!self)
        co_return; // the view went meanwhile: the controller goes with this frame
    _opening.clear();
    if (error.isEmpty()) {
        // Ownership moves to _controller after play(), so a changed signal raised inside play()
        // finds it empty and _onProgress() ignores it.
        connect(video.get(), &AbstractVideoController::changed, this, &PrerollAdState::_onProgress);
        video->play();
        _ticker.start();
        _controller = std::move(video);
        _loading = false;
        emit stateChanged();
        co_return;
    }
    _loading = false;
    _failed = true;
    // controller() is null by now, so the view can let go of the video before the frame ends and
    // destroys it.
    emit stateChanged();
    _failureDelay.start();
}

void PrerollAdState::tick()
{
    ++_elapsed;
    emit stateChanged();
}

void PrerollAdState::failureDelayPassed() { emit complete(); }

void PrerollAdState::_onProgress()
{
    if (!_controller)
        return;
    emit stateChanged();
    if (!_controller->error().isEmpty()) {
        emit complete();
        return;
    }
    if (adLength() > 0 && _controller->position() >= adLength())
        emit complete();
}
