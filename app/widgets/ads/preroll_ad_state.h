#pragma once

#include "data/dto/app_manifest.h"
#include "platform/video/abstract_video_controller.h"

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

// The state of a pre-roll ad: opens the ad's video (with a 10-second limit), counts
// the seconds since playback started, offers skipping after "skip_after_seconds",
// and asks the host to continue when the ad reaches its length, fails or errors.
class PrerollAdState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString videoUrl READ videoUrl WRITE setVideoUrl NOTIFY adChanged)
    Q_PROPERTY(int skipAfterSeconds READ skipAfter WRITE setSkipAfterSeconds NOTIFY adChanged)
    Q_PROPERTY(int durationSeconds READ durationSeconds WRITE setDurationSeconds NOTIFY adChanged)
    Q_PROPERTY(bool loading READ isLoading NOTIFY stateChanged)
    Q_PROPERTY(bool failed READ isFailed NOTIFY stateChanged)
    Q_PROPERTY(int elapsedSeconds READ elapsedSeconds NOTIFY stateChanged)
    Q_PROPERTY(bool canSkip READ canSkip NOTIFY stateChanged)
    Q_PROPERTY(int skipCountdown READ skipCountdown NOTIFY stateChanged)
    Q_PROPERTY(AbstractVideoController *controller READ controller NOTIFY stateChanged)
    Q_PROPERTY(bool showVideo READ showVideo NOTIFY stateChanged)
    Q_PROPERTY(double progress READ progress NOTIFY stateChanged)

public:
    static constexpr int kOpenLimitMs = 10000;
    static constexpr int kTickMs = 1000;
    static constexpr int kFailureDelayMs = 500;

    using Factory = std::function<std::unique_ptr<AbstractVideoController>(const QString &url)>;

    explicit PrerollAdState(QObject *parent = nullptr);
    ~PrerollAdState() override;

    // Tests give videos of their own; the default opens the address in mpv.
    void setFactory(Factory factory) { _factory = std::move(factory); }

    void setAd(const ManifestVideoAd &ad);
    QString videoUrl() const { return _ad.videoUrl; }
    void setVideoUrl(const QString &url);
    int skipAfter() const { return int(_ad.skipAfterSeconds); }
    void setSkipAfterSeconds(int seconds);
    int durationSeconds() const { return int(_ad.durationSeconds); }
    void setDurationSeconds(int seconds);

    bool isLoading() const { return _loading; }
    bool isFailed() const { return _failed; }
    int elapsedSeconds() const { return _elapsed; }
    bool canSkip() const { return skipAfter() >= 1 && _elapsed >= skipAfter(); }
    int skipCountdown() const;
    // The ad's video, also while it opens (a render item must attach to it first).
    AbstractVideoController *controller() const { return _controller ? _controller.get() : _opening.data(); }
    bool showVideo() const { return _controller && _controller->isInitialized(); }
    // The ad's length in seconds: "duration_seconds" when set, otherwise the video's own.
    double adLength() const;
    double progress() const;

    // Where the video goes in an area: stretched while its size is unknown,
    // letter-boxed when one is portrait and the other landscape, otherwise zoomed
    // (1x to 4x) to cover the area, centred; the view clips to the area.
    static QRectF fillRect(const QSizeF &area, const QSize &video);
    Q_INVOKABLE QRectF fillRectFor(double width, double height) const;

    // Opens the ad; the view calls it once when created.
    Q_INVOKABLE void start();
    Q_INVOKABLE void requestSkip() { emit skip(); }

    // Timer handlers (tests call them instead of waiting).
    void tick();
    void failureDelayPassed();

signals:
    void adChanged();
    void stateChanged();
    void complete();
    void skip();

private:
    QCoro::Task<void> _initAd();
    void _onProgress();

    ManifestVideoAd _ad;
    Factory _factory;
    std::unique_ptr<AbstractVideoController> _controller;
    QPointer<AbstractVideoController> _opening;
    bool _started = false;
    bool _loading = true;
    bool _failed = false;
    int _elapsed = 0;
    QTimer _ticker;
    QTimer _failureDelay;
};
