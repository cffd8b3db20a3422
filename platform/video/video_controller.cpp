#include "platform/video/video_controller.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include "core/console.h"
#include "platform/video/mpv_library.h"

#include <clocale>
#include <cstdint>

namespace {

enum Observed : uint64_t { TimePos = 1, Duration, Pause, PausedForCache, EofReached, Volume, Speed, Width, Height, CacheTime, TrackList, HwdecCurrent, SubText };

// A master playlist is small; anything larger is not read for its renditions.
constexpr qint64 kMaxMasterBytes = 1 << 20;

void setOption(const MpvLibrary &api, mpv_handle *mpv, const char *name, const QString &value)
{
    api.setOptionString(mpv, name, value.toUtf8().constData());
}

double doubleOf(const mpv_event_property &property)
{
    return property.format == MPV_FORMAT_DOUBLE ? *static_cast<double *>(property.data) : 0.0;
}

bool flagOf(const mpv_event_property &property)
{
    return property.format == MPV_FORMAT_FLAG && *static_cast<int *>(property.data) != 0;
}

int intOf(const mpv_event_property &property)
{
    return property.format == MPV_FORMAT_INT64 ? int(*static_cast<int64_t *>(property.data)) : 0;
}

// The member `key` of an mpv map node, or nullptr.
const mpv_node *member(const mpv_node &map, const char *key)
{
    if (map.format != MPV_FORMAT_NODE_MAP)
        return nullptr;
    for (int i = 0; i < map.u.list->num; ++i) {
        if (qstrcmp(map.u.list->keys[i], key) == 0)
            return &map.u.list->values[i];
    }
    return nullptr;
}

QString textOf(const mpv_node &map, const char *key)
{
    const mpv_node *value = member(map, key);
    return value && value->format == MPV_FORMAT_STRING ? QString::fromUtf8(value->u.string) : QString();
}

bool flagOf(const mpv_node &map, const char *key)
{
    const mpv_node *value = member(map, key);
    return value && value->format == MPV_FORMAT_FLAG && value->u.flag != 0;
}

int intOf(const mpv_node &map, const char *key)
{
    const mpv_node *value = member(map, key);
    return value && value->format == MPV_FORMAT_INT64 ? int(value->u.int64) : 0;
}

} // namespace

VideoController::VideoController(Options options, QObject *parent) : AbstractVideoController(parent)
{
    // mpv reads numbers with the C locale.
    std::setlocale(LC_NUMERIC, "C");
    _rendered = options.videoOutput == QStringLiteral("libmpv");
    _stallTimer = new QTimer(this);
    _stallTimer->setSingleShot(true);
    _stallTimer->setInterval(kStallLimitMs);
    connect(_stallTimer, &QTimer::timeout, this, [this] {
        _fail(QStringLiteral("no data for %1 s at %2 s").arg(kStallLimitMs / 1000).arg(_position, 0, 'f', 1));
    });
    _api = MpvLibrary::get();
    if (!_api) {
        _error = QStringLiteral("video back end unavailable: ") + MpvLibrary::loadError();
        return;
    }
    _mpv = _api->create();
    if (!_mpv) {
        _error = QStringLiteral("mpv could not be created");
        return;
    }
    setOption(*_api, _mpv, "config", QStringLiteral("no"));
    setOption(*_api, _mpv, "terminal", QStringLiteral("no"));
    setOption(*_api, _mpv, "idle", QStringLiteral("yes"));
    setOption(*_api, _mpv, "input-default-bindings", QStringLiteral("no"));
    setOption(*_api, _mpv, "ytdl", QStringLiteral("no"));           // its hook would run on every failed address
    setOption(*_api, _mpv, "gpu-hwdec-interop", QStringLiteral("no")); // no CUDA probe
    setOption(*_api, _mpv, "keep-open", QStringLiteral("yes"));     // the end keeps the file: seeking back works
    setOption(*_api, _mpv, "hwdec", options.hardwareDecoding);
    setOption(*_api, _mpv, "vo", options.videoOutput);
    if (!options.audioOutput.isEmpty())
        setOption(*_api, _mpv, "ao", options.audioOutput);
    for (const auto &[name, value] : VideoOptions::networkRecovery())
        setOption(*_api, _mpv, name.toUtf8().constData(), value);
    for (const auto &[name, value] : options.mpvOptions)
        setOption(*_api, _mpv, name.toUtf8().constData(), value);
    if (_api->initialize(_mpv) < 0) {
        _api->terminateDestroy(_mpv);
        _mpv = nullptr;
        _error = QStringLiteral("mpv could not be initialised");
        return;
    }
    _api->observeProperty(_mpv, TimePos, "time-pos", MPV_FORMAT_DOUBLE);
    _api->observeProperty(_mpv, Duration, "duration", MPV_FORMAT_DOUBLE);
    _api->observeProperty(_mpv, Pause, "pause", MPV_FORMAT_FLAG);
    _api->observeProperty(_mpv, PausedForCache, "paused-for-cache", MPV_FORMAT_FLAG);
    _api->observeProperty(_mpv, EofReached, "eof-reached", MPV_FORMAT_FLAG);
    _api->observeProperty(_mpv, Volume, "volume", MPV_FORMAT_DOUBLE);
    _api->observeProperty(_mpv, Speed, "speed", MPV_FORMAT_DOUBLE);
    _api->observeProperty(_mpv, Width, "dwidth", MPV_FORMAT_INT64);
    _api->observeProperty(_mpv, Height, "dheight", MPV_FORMAT_INT64);
    _api->observeProperty(_mpv, CacheTime, "demuxer-cache-time", MPV_FORMAT_DOUBLE);
    _api->observeProperty(_mpv, TrackList, "track-list", MPV_FORMAT_NODE);
    // Observed, not read: a synchronous read from this thread can wait on mpv while
    // mpv waits on the picture's render thread.
    _api->observeProperty(_mpv, HwdecCurrent, "hwdec-current", MPV_FORMAT_STRING);
    _api->observeProperty(_mpv, SubText, "sub-text", MPV_FORMAT_STRING);
    // Called on mpv's threads: post one drain to the Qt event loop, and no second
    // one while it is still queued.
    _api->setWakeupCallback(
        _mpv,
        [](void *context) {
            auto *self = static_cast<VideoController *>(context);
            if (!self->_drainQueued.exchange(true))
                QMetaObject::invokeMethod(self, "_drainEvents", Qt::QueuedConnection);
        },
        this);
}

VideoController::~VideoController()
{
    if (!_mpv)
        return;
    _api->setWakeupCallback(_mpv, nullptr, nullptr);
    if (_renderClients) {
        // The render item's client keeps the core until its render context is freed
        // on the render thread; stop the sound now, the core goes with that client.
        const char *stop[] = {"stop", nullptr};
        _api->command(_mpv, stop);
        _api->destroy(_mpv);
    } else {
        _api->terminateDestroy(_mpv);
    }
}

void VideoController::openUrl(const QString &url, const Headers &headers)
{
    if (!_mpv)
        return;
    // Set as a list node: header values may hold commas.
    QList<QByteArray> lines;
    for (const auto &[name, value] : headers)
        lines.append(name + ": " + value);
    QList<mpv_node> items(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        items[i].format = MPV_FORMAT_STRING;
        items[i].u.string = lines[i].data();
    }
    mpv_node_list list{int(items.size()), items.data(), nullptr};
    mpv_node node;
    node.format = MPV_FORMAT_NODE_ARRAY;
    node.u.list = &list;
    _api->setProperty(_mpv, "http-header-fields", MPV_FORMAT_NODE, &node);
    const MediaSource source = MediaSource::forUrl(url);
    _readRenditions(source, headers);
    _load(source);
}

void VideoController::openLocalPlaylist(const QString &playlistPath)
{
    const MediaSource source = MediaSource::forLocalPlaylist(playlistPath);
    if (!source.error.isEmpty()) {
        _setError(source.error);
        return;
    }
    _readRenditions(source, {});
    _renditionBase = QUrl::fromLocalFile(QFileInfo(playlistPath).absoluteFilePath());
    QFile playlist(playlistPath);
    if (playlist.open(QIODevice::ReadOnly) && playlist.size() <= kMaxMasterBytes)
        _takeRenditions(playlist.readAll());
    _load(source);
}

void VideoController::renderAttached()
{
    _renderReady = true;
    if (_pending) {
        const MediaSource source = *_pending;
        _pending.reset();
        _load(source);
    }
}

void VideoController::_load(const MediaSource &source)
{
    if (!_mpv)
        return;
    _source = source;
    _subtitlesAdded = false;
    _setLoaded(false);
    _setCompleted(false);
    _setError(QString());
    _setPlaying(false);
    if (_rendered && !_renderReady) {
        _pending = source;
        return;
    }
    const QByteArray url = source.url.toUtf8();
    const QByteArray options = source.fileOptions.toUtf8();
    const char *command[] = {"loadfile", url.constData(), "replace", options.constData(), nullptr};
    const int result = _api->command(_mpv, command);
    if (result < 0)
        _setError(QString::fromUtf8(_api->errorString(result)));
}

void VideoController::play()
{
    if (!_mpv)
        return;
    if (_completed) // playing again after the end starts over
        seek(0);
    // Asynchronous: just after a file has loaded mpv's core is busy starting the
    // decoders and the sound output, and a synchronous set would hold this thread
    // (and with it the first picture) until it is done. The change comes back as
    // the observed pause property.
    int flag = 0;
    _api->setPropertyAsync(_mpv, 0, "pause", MPV_FORMAT_FLAG, &flag);
}

void VideoController::pause()
{
    if (!_mpv)
        return;
    int flag = 1;
    _api->setProperty(_mpv, "pause", MPV_FORMAT_FLAG, &flag);
}

void VideoController::seek(double seconds)
{
    if (!_mpv)
        return;
    const QByteArray target = QByteArray::number(qMax(0.0, seconds), 'f', 3);
    const char *command[] = {"seek", target.constData(), "absolute", nullptr};
    _api->commandAsync(_mpv, 0, command);
}

void VideoController::setVolume(double volume)
{
    if (!_mpv)
        return;
    double percent = qBound(0.0, volume, 1.0) * 100.0;
    _api->setPropertyAsync(_mpv, 0, "volume", MPV_FORMAT_DOUBLE, &percent);
}

void VideoController::setSpeed(double speed)
{
    if (!_mpv || !(speed > 0))
        return;
    _api->setPropertyAsync(_mpv, 0, "speed", MPV_FORMAT_DOUBLE, &speed);
}

void VideoController::setSubtitleLift(double fraction)
{
    if (!_mpv)
        return;
    // The margin is counted in scaled pixels of a picture 720 high, whatever its size.
    int64_t margin = kSubtitleMargin + qRound64(qBound(0.0, fraction, 0.75) * 720.0);
    _api->setPropertyAsync(_mpv, 0, "sub-margin-y", MPV_FORMAT_INT64, &margin);
}

void VideoController::setLooping(bool looping)
{
    if (!_mpv || looping == _looping)
        return;
    _looping = looping;
    emit loopingChanged();
    if (_looping && _completed)
        _startOver();
}

void VideoController::_startOver()
{
    // Reopened rather than sought to 0: a seek after the end of an HLS stream can
    // leave mpv at 0 without playing, or restarting there without end.
    emit looped();
    if (_source)
        _load(*_source);
    int flag = 0;
    _api->setProperty(_mpv, "pause", MPV_FORMAT_FLAG, &flag);
}

void VideoController::_atEnd()
{
    if (!_error.isEmpty())
        return;
    if (!reachedEnd(_position, _duration)) {
        _fail(QStringLiteral("stream ended at %1 s of %2 s").arg(_position, 0, 'f', 1).arg(_duration, 0, 'f', 1));
        return;
    }
    if (_looping) {
        _startOver();
        return;
    }
    _setCompleted(true);
    _setPlaying(false);
}

void VideoController::_fail(const QString &why)
{
    _stallTimer->stop();
    if (_mpv) {
        int flag = 1;
        _api->setProperty(_mpv, "pause", MPV_FORMAT_FLAG, &flag);
    }
    _setPlaying(false);
    _setBuffering(false);
    _setError(why);
}

// A stall: the file is open and meant to play but waits for data. It fails once
// no data has arrived for kStallLimitMs; any data restarts the count.
void VideoController::_updateStall()
{
    const bool stalled = _loaded && !_paused && !_completed && _buffering && _error.isEmpty();
    if (!stalled)
        _stallTimer->stop();
    else if (!_stallTimer->isActive())
        _stallTimer->start();
}

QString VideoController::propertyText(const char *name) const
{
    if (!_mpv)
        return {};
    char *text = _api->getPropertyString(_mpv, name);
    const QString value = text ? QString::fromUtf8(text) : QString();
    _api->free(text);
    return value;
}

void VideoController::_drainEvents()
{
    _drainQueued = false; // events from here on post a new drain
    // A bounded batch per turn of the event loop, the rest after other events
    // (a timer, so that the loop gets to its timers and input between batches).
    constexpr int kBatch = 64;
    for (int handled = 0; _mpv; ++handled) {
        if (handled == kBatch) {
            if (!_drainQueued.exchange(true))
                QTimer::singleShot(0, this, &VideoController::_drainEvents);
            return;
        }
        const mpv_event *event = _api->waitEvent(_mpv, 0);
        if (event->event_id == MPV_EVENT_NONE)
            break;
        _handle(*event);
    }
    _updateStall();
}

void VideoController::_handle(const mpv_event &event)
{
    switch (event.event_id) {
    case MPV_EVENT_PROPERTY_CHANGE: {
        const auto &property = *static_cast<const mpv_event_property *>(event.data);
        switch (event.reply_userdata) {
        case TimePos:
            if (const double value = doubleOf(property); value != _position) {
                _position = value;
                emit positionChanged();
            }
            break;
        case Duration:
            if (const double value = doubleOf(property); value != _duration) {
                _duration = value;
                emit durationChanged();
            }
            break;
        case Pause:
            _paused = flagOf(property);
            _setPlaying(_loaded && !_paused && !_completed);
            break;
        case PausedForCache:
            _setBuffering(flagOf(property));
            break;
        case EofReached:
            // With keep-open the file stays loaded, paused, at its end.
            if (property.format == MPV_FORMAT_FLAG && flagOf(property)) {
                _atEnd();
            } else if (property.format == MPV_FORMAT_FLAG) {
                _setCompleted(flagOf(property));
                _setPlaying(_loaded && !_paused && !_completed);
            }
            break;
        case Volume:
            if (property.format == MPV_FORMAT_DOUBLE && doubleOf(property) / 100.0 != _volume) {
                _volume = doubleOf(property) / 100.0;
                emit volumeChanged();
            }
            break;
        case Speed:
            if (property.format == MPV_FORMAT_DOUBLE && doubleOf(property) != _speed) {
                _speed = doubleOf(property);
                emit speedChanged();
            }
            break;
        case HwdecCurrent:
            if (property.format == MPV_FORMAT_STRING)
                _reportDecoder(QString::fromUtf8(*static_cast<const char *const *>(property.data)));
            break;
        case SubText:
            _subtitleText = property.format == MPV_FORMAT_STRING
                                ? QString::fromUtf8(*static_cast<const char *const *>(property.data))
                                : QString();
            break;
        case TrackList:
            _takeTrackList(property.format == MPV_FORMAT_NODE ? static_cast<const mpv_node *>(property.data) : nullptr);
            break;
        case CacheTime:
            // Data still arriving: a wait for it is not a stall yet.
            if (_stallTimer->isActive() && property.format == MPV_FORMAT_DOUBLE)
                _stallTimer->start();
            break;
        case Width:
        case Height: {
            QSize size = _videoSize;
            (event.reply_userdata == Width ? size.rwidth() : size.rheight()) = intOf(property);
            if (size != _videoSize) {
                _videoSize = size;
                emit videoSizeChanged();
            }
            break;
        }
        default:
            break;
        }
        break;
    }
    case MPV_EVENT_FILE_LOADED:
        _setLoaded(true);
        _setPlaying(!_paused && !_completed);
        _addSubtitleRenditions();
        emit fileLoaded();
        break;
    case MPV_EVENT_END_FILE: {
        const auto *end = static_cast<const mpv_event_end_file *>(event.data);
        _setLoaded(false);
        _setPlaying(false);
        _setBuffering(false);
        if (end->reason == MPV_END_FILE_REASON_EOF && !reachedEnd(_position, _duration))
            _fail(QStringLiteral("stream ended at %1 s of %2 s").arg(_position, 0, 'f', 1).arg(_duration, 0, 'f', 1));
        else if (end->reason == MPV_END_FILE_REASON_EOF)
            _setCompleted(true);
        else if (end->reason == MPV_END_FILE_REASON_ERROR)
            _setError(QString::fromUtf8(_api->errorString(end->error)));
        break;
    }
    default:
        break;
    }
}

void VideoController::_setLoaded(bool loaded)
{
    if (loaded == _loaded)
        return;
    _loaded = loaded;
    emit initializedChanged();
}

void VideoController::_setPlaying(bool playing)
{
    if (playing == _playing)
        return;
    _playing = playing;
    emit playingChanged();
}

void VideoController::_setBuffering(bool buffering)
{
    if (buffering == _buffering)
        return;
    _buffering = buffering;
    emit bufferingChanged();
}

void VideoController::_setCompleted(bool completed)
{
    if (completed == _completed)
        return;
    _completed = completed;
    emit completedChanged();
}

void VideoController::_setError(const QString &error)
{
    if (error == _error)
        return;
    _error = error;
    emit errorChanged();
}

void VideoController::selectAudioTrack(int id)
{
    if (!_mpv || id <= 0)
        return;
    const QByteArray value = QByteArray::number(id);
    _api->setPropertyString(_mpv, "aid", value.constData());
    // FFmpeg's HLS reader starts a rendition switched on early in a network stream at
    // its end (mpv then reports the end of the file); sought to where it plays, it
    // reads the rendition from there.
    if (_loaded)
        seek(_position);
}

void VideoController::selectSubtitleTrack(int id)
{
    if (!_mpv)
        return;
    const QByteArray value = id > 0 ? QByteArray::number(id) : QByteArrayLiteral("no");
    _api->setPropertyString(_mpv, "sid", value.constData());
}

// Starts reading the renditions of a network master playlist; a local one is read
// by the caller. What was known of the previous file is dropped.
void VideoController::_readRenditions(const MediaSource &source, const Headers &headers)
{
    _renditions.clear();
    _renditionsKnown = false;
    _decoderReported = false; // a new source: its decoder is reported (a loop's reopening is not)
    if (_renditionReply) {
        _renditionReply->disconnect(this);
        _renditionReply->abort();
        _renditionReply->deleteLater();
        _renditionReply = nullptr;
    }
    const QUrl url(source.url);
    _renditionBase = url;
    const bool web = url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
    if (!web || !url.path().endsWith(QLatin1String(".m3u8"), Qt::CaseInsensitive))
        return;
    if (!_network)
        _network = new QNetworkAccessManager(this);
    QNetworkRequest request(url);
    for (const auto &[name, value] : headers)
        request.setRawHeader(name, value);
    QNetworkReply *reply = _network->get(request);
    _renditionReply = reply;
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        reply->deleteLater();
        if (reply != _renditionReply)
            return;
        _renditionReply = nullptr;
        if (reply->error() != QNetworkReply::NoError)
            return; // mpv reports a playlist that cannot be read; the tracks keep mpv's own names
        _renditionBase = reply->url();
        _takeRenditions(reply->read(kMaxMasterBytes));
    });
}

void VideoController::_takeRenditions(const QByteArray &playlist)
{
    _renditions = HlsRendition::read(playlist);
    _renditionsKnown = true;
    _takeTrackList(nullptr);
    _addSubtitleRenditions();
}

// Adds the master's subtitle renditions to mpv once the file is loaded and the
// renditions are known. A network master names only web addresses, a local one
// only files in its own folder: nothing else is opened.
void VideoController::_addSubtitleRenditions()
{
    if (!_mpv || !_loaded || !_renditionsKnown || _subtitlesAdded)
        return;
    _subtitlesAdded = true;
    const bool local = _renditionBase.isLocalFile();
    const QString folder = local ? QFileInfo(_renditionBase.toLocalFile()).absolutePath() : QString();
    for (const HlsRendition &rendition : std::as_const(_renditions)) {
        if (rendition.type != HlsRendition::Type::Subtitles || rendition.uri.isEmpty())
            continue;
        QString target;
        if (local) {
            const QString path = QDir::cleanPath(QDir(folder).filePath(rendition.uri));
            if (QUrl(rendition.uri).scheme().size() > 1 || !path.startsWith(folder + QLatin1Char('/')))
                continue;
            target = path;
        } else {
            const QUrl resolved = _renditionBase.resolved(QUrl(rendition.uri));
            if (resolved.scheme() != QLatin1String("http") && resolved.scheme() != QLatin1String("https"))
                continue;
            target = resolved.toString();
        }
        const QByteArray file = target.toUtf8();
        const QByteArray title = rendition.name.toUtf8();
        const QByteArray language = rendition.language.toUtf8();
        const char *command[] = {"sub-add", file.constData(), rendition.isDefault ? "select" : "auto",
                                 title.constData(), language.constData(), nullptr};
        _api->commandAsync(_mpv, 0, command);
    }
}

// Takes mpv's track list (nullptr: names the last one again, the renditions having
// arrived). Audio tracks without a title are named from the audio renditions when
// they pair one to one, in order and by language.
void VideoController::_takeTrackList(const mpv_node *list)
{
    if (list) {
        _rawTracks.clear();
        if (list->format == MPV_FORMAT_NODE_ARRAY) {
            for (int i = 0; i < list->u.list->num; ++i) {
                const mpv_node &entry = list->u.list->values[i];
                const QString type = textOf(entry, "type");
                if (type != QLatin1String("audio") && type != QLatin1String("sub"))
                    continue;
                MediaTrack track;
                track.kind = type == QLatin1String("audio") ? MediaTrack::Kind::Audio : MediaTrack::Kind::Subtitle;
                track.id = intOf(entry, "id");
                track.title = textOf(entry, "title");
                track.language = textOf(entry, "lang");
                track.isDefault = flagOf(entry, "default");
                track.selected = flagOf(entry, "selected");
                _rawTracks.append(track);
            }
        }
    }
    QList<MediaTrack> tracks = _rawTracks;
    QList<const HlsRendition *> audio;
    for (const HlsRendition &rendition : std::as_const(_renditions)) {
        if (rendition.type == HlsRendition::Type::Audio && !rendition.uri.isEmpty())
            audio.append(&rendition);
    }
    QList<MediaTrack *> audioTracks;
    for (MediaTrack &track : tracks) {
        if (track.kind == MediaTrack::Kind::Audio)
            audioTracks.append(&track);
    }
    if (!audio.isEmpty() && audio.size() == audioTracks.size()) {
        for (qsizetype i = 0; i < audio.size(); ++i) {
            MediaTrack &track = *audioTracks[i];
            if (track.title.isEmpty() && track.language == audio[i]->language)
                track.title = audio[i]->name;
        }
    }
    if (tracks == _tracks)
        return;
    _tracks = tracks;
    emit tracksChanged();
}

// One console line per opening: the decoder mpv took for the video, once it has one.
void VideoController::_reportDecoder(const QString &current)
{
    if (_decoderReported || current.isEmpty())
        return;
    _decoderReported = true;
    Console::line(current == QLatin1String("no")
                      ? QStringLiteral("[Video] decoder: software")
                      : QStringLiteral("[Video] decoder: hardware (%1)").arg(current));
}
