/*
 * Carries the media session over D-Bus in both directions. Calls and property writes arrive at the
 * two adaptors, which convert units and track paths and forward to the service or its session. In
 * return, the session's stateChanged() is compared with the state last announced and sent as one
 * PropertiesChanged signal, and seeked() goes out as Seeked. Property reads take the session's
 * current values directly, not the announced copy. The service holds the session by reference, so
 * the session must outlive it.
 */
#include "mpris_service.h"

#include "core/console.h"
#include "playback/playback_rules.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMessage>

#include <cmath>

namespace {

constexpr const char *kPlayerInterface = "org.mpris.MediaPlayer2.Player";

// Rounds to the nearest microsecond instead of cutting off, so a product that lands just below a
// whole number does not lose one. 1.5 s gives 1500000.
qlonglong toMicroseconds(double seconds)
{
    return qlonglong(std::llround(seconds * 1e6));
}

} // namespace

MprisService::MprisService(MediaSession &session, QDBusConnection bus, std::function<void()> raise, QObject *parent)
    : QObject(parent), _session(session), _bus(std::move(bus)), _raise(std::move(raise)), _announced(session.state())
{
    // Created as children of this object, which is where ExportAdaptors looks for them; as
    // children they are also deleted with it.
    new MprisRootAdaptor(this);
    new MprisPlayerAdaptor(this);
    // Exported before a name is requested, so a client that sees the name appear finds the object
    // in place. If this fails, no name is taken and the session's signals stay unconnected.
    if (!_bus.registerObject(QString::fromLatin1(kObjectPath), this, QDBusConnection::ExportAdaptors)) {
        Console::line(QStringLiteral("[Mpris] cannot export the player: ") + _bus.lastError().message());
        return;
    }
    // A second running program takes the same name with its process id.
    const QString name = QString::fromLatin1(kServiceName);
    // For process 4321 this is "org.mpris.MediaPlayer2.tavelo.instance4321".
    const QString instance = name + QStringLiteral(".instance") + QString::number(QCoreApplication::applicationPid());
    if (_bus.registerService(name))
        _serviceName = name;
    else if (_bus.registerService(instance))
        _serviceName = instance;
    else
        Console::line(QStringLiteral("[Mpris] no bus name for the player: ") + _bus.lastError().message());
    connect(&_session, &MediaSession::stateChanged, this, &MprisService::_onStateChanged);
    connect(&_session, &MediaSession::seeked, this, &MprisService::_onSeeked);
}

MprisService::~MprisService()
{
    // The name goes first, so the player is no longer advertised when its object disappears.
    if (!_serviceName.isEmpty())
        _bus.unregisterService(_serviceName);
    _bus.unregisterObject(QString::fromLatin1(kObjectPath));
}

// "player/12/3" becomes "/org/tavelo/track/player_12_3". The id cannot be recovered from the path,
// so SetPosition() converts the current track's id and compares the paths.
QDBusObjectPath MprisService::trackPath(const QString &trackId)
{
    if (trackId.isEmpty())
        return QDBusObjectPath(QString::fromLatin1(kNoTrack));
    // Object path elements allow [A-Za-z0-9_] only.
    QString element;
    element.reserve(trackId.size());
    for (const QChar c : trackId) {
        const bool plain = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
        element += plain ? c : QChar(u'_');
    }
    return QDBusObjectPath(QStringLiteral("/org/tavelo/track/") + element);
}

QString MprisService::statusName(MediaSession::Status status)
{
    switch (status) {
    case MediaSession::Status::Playing:
        return QStringLiteral("Playing");
    case MediaSession::Status::Paused:
        return QStringLiteral("Paused");
    case MediaSession::Status::Stopped:
        break;
    }
    return QStringLiteral("Stopped");
}

// The track id is present in every map, with the NoTrack path when nothing is registered. Other
// entries are left out when empty or unknown, so clients do not see a blank title or a length of
// 0. The id is wrapped as an object path and the length as a 64-bit integer, because the D-Bus
// type is taken from the type in the variant.
QVariantMap MprisService::metadata(const MediaSession::State &state)
{
    QVariantMap map;
    if (!state.track) {
        map.insert(QStringLiteral("mpris:trackid"), QVariant::fromValue(trackPath(QString())));
        return map;
    }
    const MediaSession::Track &track = *state.track;
    map.insert(QStringLiteral("mpris:trackid"), QVariant::fromValue(trackPath(track.id)));
    if (!track.title.isEmpty())
        map.insert(QStringLiteral("xesam:title"), track.title);
    if (!track.album.isEmpty())
        map.insert(QStringLiteral("xesam:album"), track.album);
    if (!track.artUrl.isEmpty())
        map.insert(QStringLiteral("mpris:artUrl"), track.artUrl);
    if (track.lengthSeconds > 0)
        map.insert(QStringLiteral("mpris:length"), QVariant::fromValue(toMicroseconds(track.lengthSeconds)));
    return map;
}

// Collects only the properties that differ from the last announcement. A new field in
// MediaSession::State that clients can read needs its own comparison here, or they will not hear
// of its changes.
void MprisService::_onStateChanged()
{
    const MediaSession::State &now = _session.state();
    const MediaSession::State &was = _announced;
    QVariantMap changed;
    if (now.status != was.status)
        changed.insert(QStringLiteral("PlaybackStatus"), statusName(now.status));
    if (now.track != was.track || now.isAd != was.isAd)
        changed.insert(QStringLiteral("Metadata"), metadata(now));
    if (now.rate != was.rate)
        changed.insert(QStringLiteral("Rate"), now.rate);
    if (now.volume != was.volume)
        changed.insert(QStringLiteral("Volume"), now.volume);
    if (now.canPlay != was.canPlay)
        changed.insert(QStringLiteral("CanPlay"), now.canPlay);
    if (now.canPause != was.canPause)
        changed.insert(QStringLiteral("CanPause"), now.canPause);
    if (now.canSeek != was.canSeek)
        changed.insert(QStringLiteral("CanSeek"), now.canSeek);
    if (now.canGoNext != was.canGoNext)
        changed.insert(QStringLiteral("CanGoNext"), now.canGoNext);
    if (now.canGoPrevious != was.canGoPrevious)
        changed.insert(QStringLiteral("CanGoPrevious"), now.canGoPrevious);
    // `was` refers to this same object, so the assignment has to follow all the comparisons.
    _announced = now;
    if (changed.isEmpty())
        return;
    // Built by hand because Qt's D-Bus adaptors do not send PropertiesChanged for their
    // properties.
    QDBusMessage signal = QDBusMessage::createSignal(QString::fromLatin1(kObjectPath),
                                                     QStringLiteral("org.freedesktop.DBus.Properties"),
                                                     QStringLiteral("PropertiesChanged"));
    // The arguments are the interface, the new values and the names of properties changed without
    // a value. The last list is empty, as each change carries its value.
    signal << QString::fromLatin1(kPlayerInterface) << changed << QStringList();
    _bus.send(signal);
}

// Emitting the adaptor's signal is enough: Qt relays signals of exported adaptors to the bus.
void MprisService::_onSeeked(double seconds)
{
    if (auto *player = findChild<MprisPlayerAdaptor *>())
        emit player->Seeked(toMicroseconds(seconds));
}

MprisRootAdaptor::MprisRootAdaptor(MprisService *service) : QDBusAbstractAdaptor(service), _service(service) {}

void MprisRootAdaptor::Raise()
{
    _service->raise();
}

MprisPlayerAdaptor::MprisPlayerAdaptor(MprisService *service) : QDBusAbstractAdaptor(service), _service(service) {}

QString MprisPlayerAdaptor::playbackStatus() const
{
    return MprisService::statusName(_state().status);
}

QVariantMap MprisPlayerAdaptor::metadata() const
{
    return MprisService::metadata(_state());
}

qlonglong MprisPlayerAdaptor::position() const
{
    return toMicroseconds(_service->session().positionSeconds());
}

double MprisPlayerAdaptor::rate() const
{
    return _state().rate;
}

void MprisPlayerAdaptor::setRate(double rate)
{
    // The value is not stored here. rate() keeps returning the session's last state until the
    // video reports its new speed, which may be a clamped one.
    _service->session().setRate(rate);
}

double MprisPlayerAdaptor::minimumRate() const
{
    // The same limits that MediaSession::setRate() clamps to, so the advertised range and the
    // accepted one stay equal.
    return Playback::speeds().front();
}

double MprisPlayerAdaptor::maximumRate() const
{
    return Playback::speeds().back();
}

double MprisPlayerAdaptor::volume() const
{
    return _state().volume;
}

void MprisPlayerAdaptor::setVolume(double volume)
{
    _service->session().setVolume(volume);
}

void MprisPlayerAdaptor::Play()
{
    // Play, like the commands below, returns nothing to the caller: one the session ignores, for
    // example during an ad, still completes as a normal D-Bus call.
    _service->session().play();
}

void MprisPlayerAdaptor::Pause()
{
    _service->session().pause();
}

void MprisPlayerAdaptor::PlayPause()
{
    _service->session().playPause();
}

void MprisPlayerAdaptor::Stop()
{
    _service->session().stop();
}

void MprisPlayerAdaptor::Next()
{
    _service->session().next();
}

void MprisPlayerAdaptor::Previous()
{
    _service->session().previous();
}

void MprisPlayerAdaptor::Seek(qlonglong offset)
{
    // The offset is signed and relative: -10000000 goes back 10 s. Going past the end may start
    // the next episode, as seekBy() decides.
    _service->session().seekBy(double(offset) / 1e6);
}

void MprisPlayerAdaptor::SetPosition(const QDBusObjectPath &trackId, qlonglong position)
{
    const MediaSession::State &state = _state();
    if (!state.track || MprisService::trackPath(state.track->id) != trackId)
        return; // a stale request for another track
    // The position is absolute, unlike the offset of Seek(): 90000000 means 90 s from the start.
    _service->session().setPosition(state.track->id, double(position) / 1e6);
}

void MprisPlayerAdaptor::OpenUri(const QString &)
{
    // Addresses come from the catalogue only: nothing is opened from outside.
}
