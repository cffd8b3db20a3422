#pragma once

#include "media_session.h"

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

#include <functional>

// The media session on the session bus as an MPRIS 2 player: the desktop's
// "now playing" applet, its lock screen and `playerctl` see and drive the
// player on screen. The object owns "org.mpris.MediaPlayer2.tavelo" (with an
// ".instance<pid>" suffix when that name is taken) and exports the root and
// Player interfaces at /org/mpris/MediaPlayer2; every change of what they show
// is announced with PropertiesChanged, the position only when asked for.
class MprisService : public QObject
{
    Q_OBJECT

public:
    static constexpr const char *kServiceName = "org.mpris.MediaPlayer2.tavelo";
    static constexpr const char *kObjectPath = "/org/mpris/MediaPlayer2";
    static constexpr const char *kNoTrack = "/org/mpris/MediaPlayer2/TrackList/NoTrack";

    // `raise` brings the program's window to the front.
    MprisService(MediaSession &session, QDBusConnection bus, std::function<void()> raise, QObject *parent = nullptr);
    ~MprisService() override;

    // The bus name held; empty when none could be had.
    QString serviceName() const { return _serviceName; }
    MediaSession &session() const { return _session; }

    // A track's id as the object path MPRIS wants.
    static QDBusObjectPath trackPath(const QString &trackId);
    static QVariantMap metadata(const MediaSession::State &state);
    static QString statusName(MediaSession::Status status);

    void raise() const
    {
        if (_raise)
            _raise();
    }

private:
    void _onStateChanged();
    void _onSeeked(double seconds);

    MediaSession &_session;
    QDBusConnection _bus;
    std::function<void()> _raise;
    QString _serviceName;
    MediaSession::State _announced;
};

// org.mpris.MediaPlayer2
class MprisRootAdaptor : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(bool CanQuit READ canQuit)
    Q_PROPERTY(bool CanRaise READ canRaise)
    Q_PROPERTY(bool HasTrackList READ hasTrackList)
    Q_PROPERTY(QString Identity READ identity)
    Q_PROPERTY(QString DesktopEntry READ desktopEntry)
    Q_PROPERTY(QStringList SupportedUriSchemes READ supportedUriSchemes)
    Q_PROPERTY(QStringList SupportedMimeTypes READ supportedMimeTypes)

public:
    explicit MprisRootAdaptor(MprisService *service);

    bool canQuit() const { return false; }
    bool canRaise() const { return true; }
    bool hasTrackList() const { return false; }
    QString identity() const { return QStringLiteral("Tavelo"); }
    QString desktopEntry() const { return QStringLiteral("tavelo"); }
    QStringList supportedUriSchemes() const { return {}; }
    QStringList supportedMimeTypes() const { return {}; }

public slots:
    void Raise();
    void Quit() {} // CanQuit is false: the window's own close ends the program

private:
    MprisService *_service;
};

// org.mpris.MediaPlayer2.Player
class MprisPlayerAdaptor : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ playbackStatus)
    Q_PROPERTY(QVariantMap Metadata READ metadata)
    Q_PROPERTY(qlonglong Position READ position)
    Q_PROPERTY(double Rate READ rate WRITE setRate)
    Q_PROPERTY(double MinimumRate READ minimumRate)
    Q_PROPERTY(double MaximumRate READ maximumRate)
    Q_PROPERTY(double Volume READ volume WRITE setVolume)
    Q_PROPERTY(bool CanPlay READ canPlay)
    Q_PROPERTY(bool CanPause READ canPause)
    Q_PROPERTY(bool CanSeek READ canSeek)
    Q_PROPERTY(bool CanGoNext READ canGoNext)
    Q_PROPERTY(bool CanGoPrevious READ canGoPrevious)
    Q_PROPERTY(bool CanControl READ canControl)

public:
    explicit MprisPlayerAdaptor(MprisService *service);

    QString playbackStatus() const;
    QVariantMap metadata() const;
    qlonglong position() const;
    double rate() const;
    void setRate(double rate);
    double minimumRate() const;
    double maximumRate() const;
    double volume() const;
    void setVolume(double volume);
    bool canPlay() const { return _state().canPlay; }
    bool canPause() const { return _state().canPause; }
    bool canSeek() const { return _state().canSeek; }
    bool canGoNext() const { return _state().canGoNext; }
    bool canGoPrevious() const { return _state().canGoPrevious; }
    bool canControl() const { return true; }

public slots:
    void Play();
    void Pause();
    void PlayPause();
    void Stop();
    void Next();
    void Previous();
    void Seek(qlonglong offset);
    void SetPosition(const QDBusObjectPath &trackId, qlonglong position);
    void OpenUri(const QString &uri);

signals:
    void Seeked(qlonglong position);

private:
    const MediaSession::State &_state() const { return _service->session().state(); }
    MprisService *_service;
};
