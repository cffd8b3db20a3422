#pragma once

#include "platform/video/abstract_video_controller.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// What the desktop's media controls see and drive (MPRIS, the media keys, the
// Windows media transport controls): the player on screen. A player registers
// while it is open; the newest registration is the one followed, so a player
// opened over another hands the controls back to it when it closes. With none,
// the session is stopped.
//
// Players only describe themselves (their video, what it is, whether they have
// a next or previous episode, an ad on screen) and give the commands they
// handle themselves; the session derives the state from that and reports a
// change only when something the controls show did change.
class MediaSession : public QObject
{
    Q_OBJECT

public:
    enum class Status { Stopped, Playing, Paused };

    struct Track
    {
        QString id; // unique within the program ("player/<title>/<episode>")
        QString title;
        QString album;
        QString artUrl;
        double lengthSeconds = 0.0; // 0: unknown

        bool operator==(const Track &) const = default;
    };

    // A player's side. Every member may be left empty: reads then give nothing,
    // and play/pause/seek act on `video` directly.
    struct Source
    {
        std::function<AbstractVideoController *()> video;
        std::function<Track()> track;
        std::function<bool()> canNext;
        std::function<bool()> canPrevious;
        // An ad on screen: what it is. While it shows, next, previous, seek,
        // stop and play/pause are ignored (the ad is never skipped).
        std::function<std::optional<Track>()> ad;
        std::function<void()> play;
        std::function<void()> pause;
        std::function<void()> next;
        std::function<void()> previous;
        std::function<void()> stop;
    };

    // A player's registration; the player keeps it while it is open.
    class Registration
    {
    public:
        ~Registration();
        Registration(const Registration &) = delete;
        Registration &operator=(const Registration &) = delete;

        // The player's state changed: the session reads it again.
        void refresh();
        // Reads again on every emission of `signal` (for as long as `sender` lives).
        template<typename Sender, typename Signal>
        void refreshOn(Sender *sender, Signal signal)
        {
            QObject::connect(sender, signal, _context.get(), [this] { refresh(); });
        }

    private:
        friend class MediaSession;
        Registration(MediaSession &session, Source source);
        QPointer<MediaSession> _session;
        Source _source;
        std::unique_ptr<QObject> _context; // the owner of the connections above
        QPointer<AbstractVideoController> _video;
        std::vector<QMetaObject::Connection> _videoConnections;
    };

    // What the controls show, besides the position (read on demand).
    struct State
    {
        Status status = Status::Stopped;
        std::optional<Track> track; // none while stopped
        bool isAd = false;
        double rate = 1.0;
        double volume = 1.0;
        bool canPlay = false;
        bool canPause = false;
        bool canSeek = false;
        bool canGoNext = false;
        bool canGoPrevious = false;

        bool operator==(const State &) const = default;
    };

    static MediaSession &instance();
    explicit MediaSession(QObject *parent = nullptr);
    ~MediaSession() override;

    // Registers a player; it is followed until the registration is destroyed
    // or a newer one is made.
    std::unique_ptr<Registration> add(Source source);

    const State &state() const { return _state; }
    double positionSeconds() const;

    // Commands of the desktop's controls and the media keys.
    void play();
    void pause();
    void playPause();
    void stop();
    void next();
    void previous();
    void seekBy(double seconds);
    // Ignored unless `trackId` is the track playing now and `seconds` lies within it.
    void setPosition(const QString &trackId, double seconds);
    void setVolume(double volume);
    void setRate(double rate);

    // Reads the followed player's state again (the video notifies by itself).
    void refresh();

signals:
    // The state changed (never for the position alone).
    void stateChanged();
    // The position jumped (a seek from anywhere), in seconds.
    void seeked(double seconds);

private:
    Registration *_top() const { return _registrations.empty() ? nullptr : _registrations.back(); }
    AbstractVideoController *_video() const;
    bool _adShowing() const;
    void _remove(Registration *registration);
    // The position alone moved: only a jump is news (a seek), so nothing else is read.
    void _onPositionMoved();
    // Takes the video's position for `trackId`; the position when it jumped
    // within the same track, which is a seek from wherever it came.
    std::optional<double> _notePosition(const QString &trackId, bool isAd);

    static MediaSession *_instance;
    std::vector<Registration *> _registrations;
    State _state;
    // Where the video stood at its last notification, to tell a jump from playback.
    QString _lastTrackId;
    double _lastPosition = -1.0;
    qint64 _lastPositionAtMs = 0;
};
