#pragma once

#include "platform/video/abstract_video_controller.h"
#include "platform/video/hls_renditions.h"
#include "platform/video/media_source.h"
#include "platform/video/video_options.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <atomic>
#include <optional>
#include <utility>

class QNetworkAccessManager;
class QNetworkReply;
struct mpv_handle;
struct mpv_node;
struct MpvLibrary;
struct mpv_event;

// One libmpv player: opens network addresses (with request headers) and the
// download engine's local playlists, plays, pauses, seeks, loops, sets speed and
// volume, and reports its state as change notifications.
//
// mpv's events are taken on the Qt event loop: its wakeup callback posts one call
// that drains the event queue, so nothing polls and nothing locks.
//
// Looping is done here rather than by mpv's loop-file: after a seek near the end
// of an HLS stream, mpv's own loop can restart at 0 endlessly without playing,
// flooding the event queue. At its end a looping file is opened again.
//
// Playback that fails after opening is reported as error(): FFmpeg's HLS reader
// skips a segment it could not fetch (after the reconnects of networkRecovery()),
// so a stream whose server went away "ends" early, or waits for data that never
// comes. An end short of the duration (reachedEnd()) and a stall with no data
// arriving for kStallLimit are failures, not an end.
//
// Tracks: mpv's track list gives the audio and subtitle tracks. For an HLS master
// playlist the controller reads its renditions itself (see HlsRendition): audio
// tracks get their NAME as title, and each subtitle rendition is added to mpv as
// an external track (selected when it is the default one).
class VideoController : public AbstractVideoController
{
    Q_OBJECT

public:
    using Options = VideoOptions;
    // How long playback may wait for data that does not come before it fails.
    static constexpr int kStallLimitMs = 12000;
    // mpv's own space under the subtitle line, in its scaled pixels (a picture 720 high).
    static constexpr int kSubtitleMargin = 22;

    explicit VideoController(Options options = Options::fromBackend(), QObject *parent = nullptr);
    ~VideoController() override;

    using Headers = QList<std::pair<QByteArray, QByteArray>>;
    void openUrl(const QString &url, const Headers &headers = {});
    void openLocalPlaylist(const QString &playlistPath);

    bool isInitialized() const override { return _loaded; }
    bool isPlaying() const override { return _playing; }
    bool isBuffering() const override { return _buffering; }
    bool isCompleted() const override { return _completed; }
    double position() const override { return _position; }
    double duration() const override { return _duration; }
    double volume() const override { return _volume; }
    double speed() const override { return _speed; }
    bool isLooping() const override { return _looping; }
    QSize videoSize() const override { return _videoSize; }
    QString error() const override { return _error; }
    QList<MediaTrack> tracks() const override { return _tracks; }
    // The subtitle line on screen now ("" without one), as mpv reports it.
    QString subtitleText() const { return _subtitleText; }

    void play() override;
    void pause() override;
    void seek(double seconds) override;
    void setVolume(double volume) override;
    void setSpeed(double speed) override;
    void setLooping(bool looping) override;
    void selectAudioTrack(int id) override;
    void selectSubtitleTrack(int id) override;
    void setSubtitleLift(double fraction) override;

    // A property as mpv prints it ("" when unavailable), e.g. "width".
    QString propertyText(const char *name) const;

    // For the render item. With the "libmpv" output, mpv needs its render context
    // before a file is loaded: opening waits until renderAttached() is called.
    mpv_handle *handle() const { return _mpv; }
    bool drawsToRenderItem() const { return _rendered; }
    Q_INVOKABLE void renderAttached();
    // The render item holds a second client of the same mpv core.
    void addRenderClient() { _renderClients = true; }

signals:
    void fileLoaded();

private:
    Q_INVOKABLE void _drainEvents();
    void _handle(const mpv_event &event);
    void _load(const MediaSource &source);
    void _setPlaying(bool playing);
    void _setCompleted(bool completed);
    void _setError(const QString &error);
    void _setBuffering(bool buffering);
    void _setLoaded(bool loaded);
    void _startOver();
    void _atEnd();
    void _fail(const QString &why);
    void _updateStall();
    void _readRenditions(const MediaSource &source, const Headers &headers);
    void _takeRenditions(const QByteArray &playlist);
    void _addSubtitleRenditions();
    void _takeTrackList(const mpv_node *list);
    void _reportDecoder(const QString &current);

    const MpvLibrary *_api = nullptr; // set when libmpv could be loaded
    mpv_handle *_mpv = nullptr;
    bool _rendered = false;
    bool _renderReady = false;
    bool _renderClients = false;
    std::optional<MediaSource> _pending;
    std::optional<MediaSource> _source; // the file loaded last, for reopening it
    std::atomic<bool> _drainQueued{false};
    bool _loaded = false;
    bool _paused = false;
    bool _idleBuffering = false;
    double _position = 0.0;
    double _duration = 0.0;
    bool _playing = false;
    bool _buffering = false;
    bool _completed = false;
    double _volume = 1.0;
    double _speed = 1.0;
    bool _looping = false;
    QSize _videoSize;
    QString _error;
    QTimer *_stallTimer = nullptr;

    // The renditions of the master playlist loaded last, relative to _renditionBase.
    QList<HlsRendition> _renditions;
    QUrl _renditionBase;
    bool _renditionsKnown = false;
    bool _subtitlesAdded = false;
    bool _decoderReported = false;
    QNetworkAccessManager *_network = nullptr;
    QNetworkReply *_renditionReply = nullptr;
    QList<MediaTrack> _tracks;
    QString _subtitleText;
    // External subtitle files added from renditions, by file name: their rendition.
    QList<std::pair<QString, HlsRendition>> _addedSubtitles;
    // mpv's audio tracks as it listed them, for naming them from the renditions.
    QList<MediaTrack> _rawTracks;
};
