#pragma once

#include "playback/controls_core.h"
#include "playback/player_view_controller.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

class Clock;

// The rules of the desktop player controls: the bar that hides itself while
// playing, play/pause, seeking, volume with mute memory, clicks and double clicks,
// keys, the wheel, the progress slider, the time text and the speed menu. The QML
// layer only lays these values out and forwards input here.
class DesktopControlsModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(PlayerViewController *viewController READ viewController WRITE attach NOTIFY viewControllerChanged)
    Q_PROPERTY(bool mounted READ isMounted WRITE setMounted NOTIFY redraw)
    Q_PROPERTY(bool ready READ isReady NOTIFY redraw)
    Q_PROPERTY(bool barVisible READ isBarVisible NOTIFY barVisibleChanged)
    Q_PROPERTY(bool dragging READ isDragging NOTIFY redraw)
    Q_PROPERTY(bool playing READ isPlaying NOTIFY redraw)
    Q_PROPERTY(bool buffering READ isBuffering NOTIFY redraw)
    Q_PROPERTY(double volume READ volume NOTIFY redraw)
    Q_PROPERTY(QString volumeIcon READ volumeIcon NOTIFY redraw)
    Q_PROPERTY(double sliderMaximum READ sliderMaximum NOTIFY redraw)
    Q_PROPERTY(double sliderValue READ sliderValue NOTIFY redraw)
    Q_PROPERTY(QString timeText READ timeText NOTIFY redraw)
    Q_PROPERTY(QString speedLabel READ speedLabel NOTIFY redraw)
    Q_PROPERTY(QVariantList speedItems READ speedItems NOTIFY redraw)
    Q_PROPERTY(bool fullScreen READ isFullScreen NOTIFY redraw)

public:
    static constexpr int kHideDelayMs = 2600;
    static constexpr int kDoubleClickMs = 300;
    static constexpr double kSeekStepSeconds = 10.0;
    static constexpr double kVolumeStep = 0.05;

    explicit DesktopControlsModel(QObject *parent = nullptr);
    ~DesktopControlsModel() override;

    void setClock(const Clock *clock) { _clock = clock; }

    PlayerViewController *viewController() const { return _view; }
    // Takes the controls' surrounding player view; a different one replaces the old.
    void attach(PlayerViewController *view);
    // Whether the controls are on screen; notifications are ignored while they are not.
    bool isMounted() const { return _mounted; }
    void setMounted(bool mounted);

    bool isReady() const;
    bool isBarVisible() const { return _visible; }
    bool isDragging() const { return _drag.isActive(); }
    bool isPlaying() const { return _shownPlaying; }
    bool isBuffering() const { return _shownBuffering; }
    double volume() const { return _shownVolume < 0 ? 0.0 : _shownVolume; }
    QString volumeIcon() const; // "muted", "low" or "high"
    double sliderMaximum() const;
    double sliderValue() const;
    QString timeText() const;
    QString speedLabel() const;
    QVariantList speedItems() const; // {value, label, current}
    bool isFullScreen() const;
    bool isHideTimerActive() const { return _hideTimer.isActive(); }

    Q_INVOKABLE void show();
    Q_INVOKABLE void togglePlay();
    Q_INVOKABLE void seekBy(double seconds);
    Q_INVOKABLE void setVolume(double volume);
    Q_INVOKABLE void toggleMute();
    Q_INVOKABLE void toggleFullScreen();
    Q_INVOKABLE void chooseSpeed(double speed);
    // A click on the video area; two within kDoubleClickMs switch full screen.
    Q_INVOKABLE void tap();
    // Key-down and key-repeat; returns whether the key was handled. A held
    // arrow seeks or steps the volume again; a held toggle acts once.
    Q_INVOKABLE bool handleKey(int key, bool autoRepeat = false);
    Q_INVOKABLE void wheel(double deltaY);
    Q_INVOKABLE void pointerMoved() { show(); }
    Q_INVOKABLE void pointerLeft();
    Q_INVOKABLE void dragStarted(double value);
    Q_INVOKABLE void dragUpdated(double value);
    Q_INVOKABLE void dragEnded(double value);

    // The hide timer's handler (tests call it instead of waiting).
    void hideTimerFired();

signals:
    void viewControllerChanged();
    void barVisibleChanged();
    // A shown value changed: the controls draw again.
    void redraw();

private:
    AbstractVideoController *_video() const;
    void _listen(AbstractVideoController *video);
    void _onVideoChanged();
    void _startHideTimer() { _hideTimer.restart(); }
    void _setVisible(bool visible);
    // Keeps the volume set through the controls for the next video (when the view remembers).
    void _remember(double volume) const;

    QPointer<PlayerViewController> _view;
    QPointer<AbstractVideoController> _listened;
    QMetaObject::Connection _videoConnection;
    ControlsAutoHide _hideTimer;
    const Clock *_clock;
    bool _mounted = true;
    bool _visible = true;
    SeekDrag _drag;
    double _lastNonZeroVolume = 1.0;
    std::optional<qint64> _lastTapMs;
    // The values last shown.
    int _shownSecond = -1;
    bool _shownPlaying = false;
    bool _shownBuffering = false;
    double _shownVolume = -1.0;
    double _shownSpeed = -1.0;
    bool _shownInitialized = false;
    int _shownDurationSecond = -1;
};
