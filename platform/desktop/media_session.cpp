/*
 * Turns the player registered last into one State and passes commands back to it. Video signals
 * and Registration::refresh() lead to MediaSession::refresh(), which builds a new State, compares
 * it with the stored one and emits stateChanged() only on a difference. Position signals take a
 * shorter path, and both paths share _notePosition() to recognise jumps. Play, pause, stop and the
 * steps between episodes go through the source's handlers, while seeks, volume and speed act on
 * the video; their effect shows when the state is read again.
 */
#include "media_session.h"

#include "playback/playback_rules.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>

namespace {

// A position further than this from both where the video stood and where
// playback would have taken it is a jump (a seek), not playback or a stall.
constexpr double kJumpSeconds = 1.5;

qint64 nowMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

} // namespace

MediaSession *MediaSession::_instance = nullptr;

// Created on first use. The constructor does not set _instance, so a session constructed directly
// stays separate from this one.
MediaSession &MediaSession::instance()
{
    if (!_instance)
        _instance = new MediaSession();
    return *_instance;
}

MediaSession::MediaSession(QObject *parent) : QObject(parent) {}

MediaSession::~MediaSession()
{
    // Players own their registrations, which may outlive the session. Clearing the back pointer
    // makes their later refresh() and destructor skip it.
    for (Registration *registration : _registrations)
        registration->_session = nullptr;
    if (_instance == this)
        _instance = nullptr;
}

MediaSession::Registration::Registration(MediaSession &session, Source source)
    : _session(&session), _source(std::move(source)), _context(std::make_unique<QObject>())
{
}

// Both sets of connections are cut before the registration leaves the session, because _remove()
// may emit signals while this object is being destroyed.
MediaSession::Registration::~Registration()
{
    for (const QMetaObject::Connection &connection : _videoConnections)
        QObject::disconnect(connection);
    _context.reset();
    if (_session)
        _session->_remove(this);
}

void MediaSession::Registration::refresh()
{
    AbstractVideoController *video = _source.video ? _source.video() : nullptr;
    // _video is a QPointer, so it reads as null once its controller is deleted.
    if (video != _video) {
        for (const QMetaObject::Connection &connection : _videoConnections)
            QObject::disconnect(connection);
        _videoConnections.clear();
        _video = video;
        if (video) {
            // The position moves many times a second while playing: it is only
            // checked for a jump; every other change reads the player again.
            using Video = AbstractVideoController;
            for (auto signal : {&Video::initializedChanged, &Video::playingChanged, &Video::bufferingChanged,
                                &Video::completedChanged, &Video::durationChanged, &Video::volumeChanged,
                                &Video::speedChanged, &Video::loopingChanged, &Video::errorChanged})
                _videoConnections.push_back(QObject::connect(video, signal, _context.get(), [this] {
                    // A covered player's signals are dropped here; _remove() reads it again when
                    // it comes back on top.
                    if (_session && _session->_top() == this)
                        _session->refresh();
                }));
            _videoConnections.push_back(
                QObject::connect(video, &Video::positionChanged, _context.get(), [this] {
                    if (_session && _session->_top() == this)
                        _session->_onPositionMoved();
                }));
        }
    }
    if (_session && _session->_top() == this)
        _session->refresh();
}

std::unique_ptr<MediaSession::Registration> MediaSession::add(Source source)
{
    std::unique_ptr<Registration> registration(new Registration(*this, std::move(source)));
    // Must come before refresh(), which updates the session only for the registration on top.
    _registrations.push_back(registration.get());
    registration->refresh();
    return registration;
}

void MediaSession::_remove(Registration *registration)
{
    // Has to be taken before the erase, after which _top() is already another player or null.
    const bool wasTop = _top() == registration;
    std::erase(_registrations, registration);
    if (wasTop) {
        if (Registration *top = _top())
            top->refresh();
        else
            refresh();
    }
}

AbstractVideoController *MediaSession::_video() const
{
    Registration *top = _top();
    return top ? top->_video.data() : nullptr;
}

// Asks the source directly instead of using _state.isAd, so a command also respects an ad that
// began after the last refresh.
bool MediaSession::_adShowing() const
{
    Registration *top = _top();
    return top && top->_source.ad && top->_source.ad().has_value();
}

double MediaSession::positionSeconds() const
{
    if (_state.isAd)
        return 0.0;
    AbstractVideoController *video = _video();
    return video && video->isInitialized() ? std::max(0.0, video->position()) : 0.0;
}

void MediaSession::refresh()
{
    State next;
    if (Registration *top = _top()) {
        const Source &source = top->_source;
        AbstractVideoController *video = top->_video;
        if (std::optional<Track> ad = source.ad ? source.ad() : std::nullopt) {
            // An ad plays by itself to its end: it cannot be paused, seeked or
            // stepped over. It can "play" (it does already): a player that cannot
            // is hidden by clients such as playerctl, ad and all.
            next.status = Status::Playing;
            next.track = *ad;
            next.isAd = true;
            next.canPlay = true;
        } else {
            Track track = source.track ? source.track() : Track{};
            // Rounded to milliseconds so that tiny corrections do not count as a new track:
            // 1439.98765 and 1439.98771 both give 1439.988 and compare equal.
            if (video && video->duration() > 0)
                track.lengthSeconds = std::round(video->duration() * 1000.0) / 1000.0;
            next.track = track;
            next.status = video && video->isPlaying() ? Status::Playing : Status::Paused;
            if (video) {
                next.rate = video->speed();
                next.volume = video->volume();
            }
            next.canPlay = video != nullptr;
            next.canPause = video != nullptr;
            next.canSeek = video && video->isInitialized() && video->duration() > 0;
            next.canGoNext = source.canNext && source.canNext();
            next.canGoPrevious = source.canPrevious && source.canPrevious();
        }
    }

    // Runs before _state is replaced, because the time since the last note was played at the old
    // status and rate. A video paused just now still gets credit for the playback before it.
    const std::optional<double> seekedTo = _notePosition(next.track ? next.track->id : QString(), next.isAd);
    const bool changed = !(next == _state);
    // Stored before the signals go out, so that a slot calling state() sees the new values. A jump
    // is reported after the state change.
    _state = next;
    if (changed)
        emit stateChanged();
    if (seekedTo)
        emit seeked(*seekedTo);
}

void MediaSession::_onPositionMoved()
{
    if (const std::optional<double> seekedTo = _notePosition(_state.track ? _state.track->id : QString(), _state.isAd))
        emit seeked(*seekedTo);
}

std::optional<double> MediaSession::_notePosition(const QString &trackId, bool isAd)
{
    // -1 stands for a position not known yet. It blocks jump detection in this call and the next,
    // so a video that has just initialised at 600 s is not reported as a seek.
    const double position = isAd ? 0.0 : [&] {
        AbstractVideoController *video = _video();
        return video && video->isInitialized() ? std::max(0.0, video->position()) : -1.0;
    }();
    const qint64 now = nowMs();
    bool jumped = false;
    if (position >= 0 && trackId == _lastTrackId && _lastPosition >= 0) {
        // Playback since the last note moves it too: only a move beyond that is a jump.
        const double elapsed = _state.status == Status::Playing ? (now - _lastPositionAtMs) / 1000.0 * _state.rate : 0.0;
        // Say the last note was 100 s, taken 2 s ago while playing at rate 1, so 102 s is
        // expected. 102.1 is playback (0.1 from expected), 100 is a stall (0 from the last note),
        // and 130 is a jump (30 and 28 away).
        jumped = std::abs(position - _lastPosition) > kJumpSeconds
                 && std::abs(position - (_lastPosition + elapsed)) > kJumpSeconds;
    }
    // Noted on every call, jump or not, so that one seek is reported once and the next call
    // measures from here.
    _lastTrackId = trackId;
    _lastPosition = position;
    _lastPositionAtMs = now;
    return jumped ? std::optional<double>(position) : std::nullopt;
}

void MediaSession::play()
{
    Registration *top = _top();
    if (!top || _adShowing())
        return;
    if (top->_source.play)
        top->_source.play();
    else if (AbstractVideoController *video = _video())
        video->play();
}

void MediaSession::pause()
{
    Registration *top = _top();
    if (!top || _adShowing())
        return;
    if (top->_source.pause)
        top->_source.pause();
    else if (AbstractVideoController *video = _video())
        video->pause();
}

void MediaSession::playPause()
{
    // During an ad the status is Playing, so this reaches pause(), which ignores it.
    if (_state.status == Status::Playing)
        pause();
    else
        play();
}

void MediaSession::stop()
{
    Registration *top = _top();
    if (!top || _adShowing())
        return;
    // Without a stop handler this only pauses: Status::Stopped is reached when no registration is
    // left.
    if (top->_source.stop)
        top->_source.stop();
    else
        pause();
}

void MediaSession::next()
{
    // Whether there is a next episode is known only by asking the source, so it is read anew
    // first. While an ad shows, refresh() leaves canGoNext false, which also blocks the step.
    refresh();
    Registration *top = _top();
    if (top && _state.canGoNext && top->_source.next)
        top->_source.next();
}

void MediaSession::previous()
{
    refresh();
    Registration *top = _top();
    if (top && _state.canGoPrevious && top->_source.previous)
        top->_source.previous();
}

void MediaSession::seekBy(double seconds)
{
    refresh();
    AbstractVideoController *video = _video();
    if (!video || !_state.canSeek)
        return;
    // At 50 s of a 60 s video, +30 gives 80: the next episode if there is one, else a seek to 60.
    // +10 gives exactly 60 and stays in this episode, and -90 ends at 0.
    const double target = positionSeconds() + seconds;
    // Past the end is the next episode where there is one, else the end.
    if (target > video->duration() && _state.canGoNext) {
        next();
        return;
    }
    video->seek(std::clamp(target, 0.0, video->duration()));
}

void MediaSession::setPosition(const QString &trackId, double seconds)
{
    refresh();
    AbstractVideoController *video = _video();
    if (!video || !_state.canSeek || !_state.track || _state.track->id != trackId)
        return;
    // Dropped, not clamped as in seekBy(): with a duration of 1440 s, 1440 is accepted and 1441 is
    // ignored.
    if (seconds < 0 || seconds > video->duration())
        return;
    video->seek(seconds);
}

void MediaSession::setVolume(double volume)
{
    AbstractVideoController *video = _video();
    if (video && !_adShowing())
        video->setVolume(std::clamp(volume, 0.0, 1.0));
}

void MediaSession::setRate(double rate)
{
    AbstractVideoController *video = _video();
    // A NaN compares false with everything and would slip past the test for a rate of 0 or less.
    if (!video || _adShowing() || !std::isfinite(rate))
        return;
    if (rate <= 0.0) {
        pause(); // a rate of 0 is a pause
        return;
    }
    // Taking the ends as limits relies on speeds() being non-empty and in ascending order. With
    // ends of 0.5 and 2.0, a rate of 3 becomes 2.0, while 1.1 passes unchanged even if it is not
    // in the list.
    const QList<double> speeds = Playback::speeds();
    video->setSpeed(std::clamp(rate, speeds.front(), speeds.back()));
}
