#pragma once

#include "platform/video/media_source.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <utility>

struct mpv_handle;
struct mpv_event;

// One libmpv player: opens network addresses (with request headers) and the
// download engine's local playlists, plays, pauses, seeks, and reports position,
// duration, playing, completion and errors as change notifications.
//
// mpv's events are taken on the Qt event loop: its wakeup callback posts one call
// that drains the event queue, so nothing polls and nothing locks.
struct VideoOptions
{
    QString videoOutput = QStringLiteral("libmpv"); // "null" for headless use
    QString audioOutput;                           // empty: mpv's default; "null" for headless use
    static VideoOptions headless() { return VideoOptions{QStringLiteral("null"), QStringLiteral("null")}; }
};

class VideoController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double position READ position NOTIFY positionChanged)
    Q_PROPERTY(double duration READ duration NOTIFY durationChanged)
    Q_PROPERTY(bool playing READ isPlaying NOTIFY playingChanged)
    Q_PROPERTY(bool completed READ isCompleted NOTIFY completedChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)

public:
    using Options = VideoOptions;

    explicit VideoController(Options options = {}, QObject *parent = nullptr);
    ~VideoController() override;

    using Headers = QList<std::pair<QByteArray, QByteArray>>;
    void openUrl(const QString &url, const Headers &headers = {});
    void openLocalPlaylist(const QString &playlistPath);
    void play();
    void pause();
    void seek(double seconds);

    double position() const { return _position; }
    double duration() const { return _duration; }
    bool isPlaying() const { return _playing; }
    bool isCompleted() const { return _completed; }
    QString error() const { return _error; }

    // A property as mpv prints it ("" when unavailable), e.g. "width".
    QString propertyText(const char *name) const;
    // For the render item that draws the picture.
    mpv_handle *handle() const { return _mpv; }

signals:
    void positionChanged();
    void durationChanged();
    void playingChanged();
    void completedChanged();
    void errorChanged();
    void fileLoaded();

private:
    Q_INVOKABLE void _drainEvents();
    void _handle(const mpv_event &event);
    void _load(const MediaSource &source);
    void _setPlaying(bool playing);
    void _setCompleted(bool completed);
    void _setError(const QString &error);

    mpv_handle *_mpv = nullptr;
    bool _loaded = false;
    bool _paused = false;
    double _position = 0.0;
    double _duration = 0.0;
    bool _playing = false;
    bool _completed = false;
    QString _error;
};
