#pragma once

#include <QList>
#include <QObject>
#include <QSize>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <stdexcept>

// Raised when opening a video fails or takes longer than its limit.
class VideoOpenError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// One audio or subtitle track of the open file, as the back end lists it. The
// player's ids: they hold for this file only.
struct MediaTrack
{
    enum class Kind { Audio, Subtitle };
    Kind kind = Kind::Audio;
    int id = 0;
    QString title;    // the rendition's NAME (or the file's title tag); may be empty
    QString language; // its LANGUAGE; may be empty
    bool isDefault = false;
    bool selected = false;

    bool operator==(const MediaTrack &) const = default;
};

// What the player views and the ad views need from a video: its state as change
// notifications and the playback commands. The libmpv controller implements it;
// tests of the controls script one of their own.
class AbstractVideoController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool initialized READ isInitialized NOTIFY initializedChanged)
    Q_PROPERTY(bool playing READ isPlaying NOTIFY playingChanged)
    Q_PROPERTY(bool buffering READ isBuffering NOTIFY bufferingChanged)
    Q_PROPERTY(bool completed READ isCompleted NOTIFY completedChanged)
    Q_PROPERTY(double position READ position NOTIFY positionChanged)
    Q_PROPERTY(double duration READ duration NOTIFY durationChanged)
    Q_PROPERTY(double volume READ volume NOTIFY volumeChanged)
    Q_PROPERTY(double speed READ speed NOTIFY speedChanged)
    Q_PROPERTY(bool looping READ isLooping NOTIFY loopingChanged)
    Q_PROPERTY(QSize videoSize READ videoSize NOTIFY videoSizeChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)

public:
    explicit AbstractVideoController(QObject *parent = nullptr);

    virtual bool isInitialized() const = 0;
    virtual bool isPlaying() const = 0;
    virtual bool isBuffering() const = 0;
    virtual bool isCompleted() const = 0;
    virtual double position() const = 0; // seconds
    virtual double duration() const = 0; // seconds, 0 while unknown
    virtual double volume() const = 0;   // 0..1
    virtual double speed() const = 0;
    virtual bool isLooping() const = 0;
    virtual QSize videoSize() const = 0; // empty until the first frame's size is known
    virtual QString error() const = 0;   // empty while there is none; set too when playback fails after opening
    // The audio and subtitle tracks of the open file; none while nothing is open
    // (and for players that do not list them).
    virtual QList<MediaTrack> tracks() const { return {}; }

    // Whether a stream that stopped at `position` reached its end: its duration
    // less one segment's allowance (a tenth of it, at most 10 s). A stream that
    // stops short of that lost the rest of its segments on the way, which is a
    // failure, not an end. An unknown duration (0) counts as reached.
    static bool reachedEnd(double position, double duration);

    Q_INVOKABLE virtual void play() = 0;
    Q_INVOKABLE virtual void pause() = 0;
    Q_INVOKABLE virtual void seek(double seconds) = 0;
    Q_INVOKABLE virtual void setVolume(double volume) = 0;
    Q_INVOKABLE virtual void setSpeed(double speed) = 0;
    Q_INVOKABLE virtual void setLooping(bool looping) = 0;
    // Plays the audio track `id`; shows the subtitle track `id`, none for 0.
    virtual void selectAudioTrack(int id) { Q_UNUSED(id) }
    virtual void selectSubtitleTrack(int id) { Q_UNUSED(id) }
    // Draws the subtitle line `fraction` of the picture's height above its usual
    // place (0: back there), clear of controls shown over the picture's bottom.
    Q_INVOKABLE virtual void setSubtitleLift(double fraction) { Q_UNUSED(fraction) }

    // Completes once the video is initialised; throws VideoOpenError with the
    // error when it fails, or with timeoutMessage when `limit` (> 0) passes first.
    QCoro::Task<void> initialize(std::chrono::milliseconds limit = std::chrono::milliseconds{0},
                                 QString timeoutMessage = QStringLiteral("Video load timeout"));

signals:
    void initializedChanged();
    void playingChanged();
    void bufferingChanged();
    void completedChanged();
    void positionChanged();
    void durationChanged();
    void volumeChanged();
    void speedChanged();
    void loopingChanged();
    void videoSizeChanged();
    void errorChanged();
    void tracksChanged();
    // After every one of the above: one signal for views that redraw on any change.
    void changed();
    // A looping video went from its end back to its start (it never completes).
    void looped();
};
