#pragma once

#include "data/dto/app_manifest.h"
#include "data/dto/video_item.h"
#include "playback/controls_core.h"
#include "playback/episode_download.h"
#include "playback/playback_core.h"
#include "playback/track_choice.h"
#include "playback/short_feed_request.h"
#include "platform/video/abstract_video_controller.h"
#include "short_feed_model.h"
#include "short_title_states.h"
#include "navigation/swipe_navigation.h"
#include "platform/desktop/media_session.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QTimer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

class VideoRepository;

// The short player: short dramas full-window in a vertical feed, one title per
// page. Only the page on screen plays; the titles next to it have their details
// fetched ahead, and a title's player survives while it is at most one page
// away, so coming back restarts it at once. Once the title on screen plays, the
// title a step away in the feed's direction is opened ahead, paused on its first
// frame, so that the step to it shows a picture already decoded. Episodes loop until the next one is
// chosen or the current one ends; progress goes to the watch history; a short
// ad may come between titles. The controls (overlay, sheets, keys) read and
// change the state here; the QML view lays it out and forwards input.
//
// Its concerns lie in files of their own: the feed's rows (ShortFeedModel), a
// title's life (short_title_states.h, short_player_titles.cpp), the feed's
// movement and leaving it (short_player_feed.cpp), the controls
// (short_player_controls.cpp) and what the view reads (short_player_view.cpp);
// opening a stream, releasing it, the wake lock, the history and the download
// request come from the playback core.
class ShortPlayerModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)

    // ShortFeedRequest{videos, initialIndex, more}, from shortPlayerRoute().
    Q_PROPERTY(QVariant request READ request WRITE setRequest NOTIFY requestChanged)

    Q_PROPERTY(ShortFeedModel *feed READ feed CONSTANT)
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY titleChanged)

    // The current title and episode.
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(QString posterUrl READ posterUrl NOTIFY titleChanged)
    Q_PROPERTY(QString metaText READ metaText NOTIFY titleChanged)
    Q_PROPERTY(QString viewsText READ viewsText NOTIFY titleChanged)
    Q_PROPERTY(int episodeCount READ episodeCount NOTIFY episodeChanged)
    Q_PROPERTY(int episodeIndex READ episodeIndex NOTIFY episodeChanged)
    Q_PROPERTY(QString episodeLabel READ episodeLabel NOTIFY episodeChanged)
    Q_PROPERTY(QString loadingText READ loadingText NOTIFY episodeChanged)
    Q_PROPERTY(AbstractVideoController *currentController READ currentController NOTIFY episodeChanged)

    // What the page shows while its episode opens.
    Q_PROPERTY(bool pausedByUser READ pausedByUser NOTIFY controlsChanged)
    Q_PROPERTY(bool loadingEpisode READ loadingEpisode NOTIFY controlsChanged)
    Q_PROPERTY(int switchDirection READ switchDirection NOTIFY controlsChanged)

    // The controls.
    Q_PROPERTY(bool draggingSeek READ draggingSeek NOTIFY controlsChanged)
    Q_PROPERTY(double speed READ speed NOTIFY controlsChanged)
    Q_PROPERTY(QString speedText READ speedText NOTIFY controlsChanged)
    Q_PROPERTY(double volume READ volume NOTIFY controlsChanged)
    Q_PROPERTY(bool muted READ muted NOTIFY controlsChanged)
    Q_PROPERTY(QString volumeText READ volumeText NOTIFY controlsChanged)
    Q_PROPERTY(bool silent READ silent NOTIFY controlsChanged)
    Q_PROPERTY(bool ascending READ ascending NOTIFY controlsChanged)
    Q_PROPERTY(bool overlayVisible READ overlayVisible NOTIFY controlsChanged)
    // The current episode's audio and subtitle choice.
    Q_PROPERTY(TrackChoice *tracks READ tracks CONSTANT)

    // The seek bar, its time text and the thin progress line (every second).
    Q_PROPERTY(bool seekable READ seekable NOTIFY positionChanged)
    Q_PROPERTY(double seekMax READ seekMax NOTIFY positionChanged)
    Q_PROPERTY(double seekValue READ seekValue NOTIFY positionChanged)
    Q_PROPERTY(QString timeText READ timeText NOTIFY positionChanged)
    Q_PROPERTY(double progress READ progress NOTIFY positionChanged)

    // The short ad over the feed.
    Q_PROPERTY(bool showingAd READ showingAd NOTIFY adChanged)
    Q_PROPERTY(QString adUrl READ adUrl NOTIFY adChanged)
    Q_PROPERTY(int adSkipAfter READ adSkipAfter NOTIFY adChanged)
    Q_PROPERTY(int adDuration READ adDuration NOTIFY adChanged)

    // The download action.
    Q_PROPERTY(QString downloadLabel READ downloadLabel NOTIFY downloadChanged)
    Q_PROPERTY(QString downloadIcon READ downloadIcon NOTIFY downloadChanged)
    Q_PROPERTY(bool downloadTappable READ downloadTappable NOTIFY downloadChanged)

public:
    using VideoFactory = PlaybackServices::VideoFactory;
    using Services = PlaybackServices;
    // For tests and benchmarks: the services of every screen created afterwards.
    static void setServices(Services services);
    // For tests and benchmarks: the screens alive now (the newest last).
    static QList<ShortPlayerModel *> instances();

    explicit ShortPlayerModel(QObject *parent = nullptr);
    ~ShortPlayerModel() override;

    void classBegin() override {}
    // Opening, once the request is set.
    void componentComplete() override { open(); }
    void open();

    QVariant request() const { return QVariant::fromValue(_request); }
    void setRequest(const QVariant &request);
    // The same from C++ (tests, benchmarks).
    void setFeed(const ShortFeedRequest &request);

    ShortFeedModel *feed() { return &_feed; }
    int currentIndex() const { return _feed.current(); }

    QString title() const;
    QString posterUrl() const;
    QString metaText() const;
    QString viewsText() const;
    int episodeCount() const;
    int episodeIndex() const;
    QString episodeLabel() const;
    QString loadingText() const;
    AbstractVideoController *currentController() const { return _currentController; }
    TrackChoice *tracks() { return &_tracks; }

    bool pausedByUser() const { return _pausedByUser; }
    bool loadingEpisode() const { return _loadingEpisode; }
    int switchDirection() const { return _switchDirection; }
    bool draggingSeek() const { return _seekDrag.isActive(); }
    double speed() const { return _speed; }
    QString speedText() const;
    double volume() const { return _volume; }
    bool muted() const { return _muted; }
    QString volumeText() const;
    bool silent() const { return _muted || _volume <= 0; }
    bool ascending() const { return _ascending; }
    bool overlayVisible() const { return _overlayVisible; }

    bool seekable() const;
    double seekMax() const;
    double seekValue() const;
    QString timeText() const;
    double progress() const;

    bool showingAd() const { return _ad.has_value(); }
    QString adUrl() const { return _ad ? _ad->videoUrl : QString(); }
    int adSkipAfter() const { return _ad ? int(_ad->skipAfterSeconds) : 0; }
    int adDuration() const { return _ad ? int(_ad->durationSeconds) : 0; }

    QString downloadLabel() const;
    QString downloadIcon() const;
    bool downloadTappable() const;

    // The cover rule for a video of this size in a box.
    Q_INVOKABLE QSizeF coverSize(double videoWidth, double videoHeight, double boxWidth, double boxHeight) const;
    Q_INVOKABLE QString zoomLabel(double scale) const;
    Q_INVOKABLE double settledZoom(double scale) const;
    Q_INVOKABLE int swipeStep(double velocity) const;
    Q_INVOKABLE QStringList speedLabels() const;
    Q_INVOKABLE int speedIndex() const;

    // Input: the feed settled on a page; taps; keys (true when handled).
    Q_INVOKABLE void pageSettled(int index);
    Q_INVOKABLE void tap();
    // Key-down only: a held key acts once. Held too while a short ad covers the feed.
    Q_INVOKABLE bool handleKey(int key, int modifiers, bool autoRepeat = false);
    Q_INVOKABLE void togglePlayPause();
    Q_INVOKABLE void episodeDelta(int delta);
    Q_INVOKABLE void switchEpisode(int index);
    Q_INVOKABLE void retry();
    Q_INVOKABLE void openInFullPlayer();
    Q_INVOKABLE void openDetail();
    Q_INVOKABLE void adFinished();
    Q_INVOKABLE void back();

    // The controls.
    Q_INVOKABLE void showOverlay();
    Q_INVOKABLE void sheetOpened();
    Q_INVOKABLE void sheetClosed();
    Q_INVOKABLE void seekStarted();
    Q_INVOKABLE void seekMoved(double ms);
    Q_INVOKABLE void seekReleased();
    Q_INVOKABLE void setSpeed(double speed);
    Q_INVOKABLE void setVolume(double volume);
    Q_INVOKABLE void toggleMute();
    Q_INVOKABLE void toggleOrder();
    Q_INVOKABLE void tapDownload();

    // The episode sheet: {index, label, current} in shown order, and where it scrolls.
    Q_INVOKABLE QVariantList sheetEpisodes(const QString &filter) const;
    Q_INVOKABLE double sheetScrollOffset(const QString &filter, double maxExtent) const;

    // For tests: the overlay timer, the players alive and the titles' states.
    bool overlayTimerActive() const { return _overlayTimer.isActive(); }
    Q_INVOKABLE void fireOverlayTimer();
    int liveControllers() const;
    bool isLoaded(int index) const;
    QString errorOf(int index) const;
    // Whether the title's episode failed while playing (the card's "Lỗi phát video").
    Q_INVOKABLE bool failedWhilePlaying(int index) const;
    std::optional<ShortTitleState::Phase> phaseOf(int index) const;

signals:
    void requestChanged();
    // The current title changed (its texts, the page index).
    void titleChanged();
    // The current episode or its player changed.
    void episodeChanged();
    // A control's value or the opening hint changed.
    void controlsChanged();
    // The current player's place changed (the seek bar, time text and progress).
    void positionChanged();
    void adChanged();
    void downloadChanged();
    // The view animates the feed by this many pages (keys), from where an
    // animation already heads.
    void goPageRequested(int delta);
    // A new episode began playing (tests and the benchmark wait for it).
    void episodeStarted(const QString &slug, int episodeIndex);

private:
    // Opening, and where the feed stands (short_player_model.cpp).
    QCoro::Task<void> _open();
    const VideoItem *_currentItem() const;
    const ShortTitleState *_currentState() const;
    const EpisodeInput *_currentEpisode() const;
    bool _isCurrent(const QString &slug) const { return _feed.indexOf(slug) == _feed.current(); }
    // The titles and their players (short_player_titles.cpp).
    QCoro::Task<void> _loadVideoDetail(int index);
    QCoro::Task<void> _playEpisode(QString slug);
    AbstractVideoController *_openPlayer(ShortTitleState &state, const QString &slug, const QString &link);
    void _playerOpened(ShortTitleState &state, const QString &slug, AbstractVideoController *video);
    void _startPlaying(ShortTitleState &state, const QString &slug, AbstractVideoController *video);
    bool _restartKept(const QString &slug);
    void _startTitle(int index);
    // Opens the title a step away in the feed's direction, paused, once the
    // title on screen has settled (playing, failed or nothing to play), its
    // page has slid in and no ad covers the feed.
    void _openAhead();
    // After a step's slide: the players too far away go, the title ahead opens.
    // Not during the slide: making and ending players holds this thread up.
    void _afterStep();
    void _onControllerChanged(const QString &slug, AbstractVideoController *controller);
    void _onLooped(const QString &slug, AbstractVideoController *controller);
    void _switchEpisode(const QString &slug, int index, int direction);
    void _handlePlaybackError(const QString &slug, bool whilePlaying = false);
    void _applyVolume(AbstractVideoController *controller) const;
    // The track choice follows the current title's player.
    void _syncTracks();
    // Keeps the volume and mute for the next episode, title and visit.
    void _rememberVolume() const;
    void _saveProgress(const QString &slug);
    std::optional<DownloadRequest> _downloadTarget() const;
    void _countView(const QString &slug, const ShortTitleState &state);
    // More titles for the feed (short_player_feed.cpp).
    QCoro::Task<void> _loadMore();
    // The overlay and the keys (short_player_controls.cpp).
    void _onOverlayTimer();
    void _goPage(int delta);
    // The opening hint: an episode opens (towards `direction`: −1, 0, +1), or
    // the page has settled (playing, failed or nothing to play).
    void _showOpening(int direction);
    void _showSettled();
    // What the view reads (short_player_view.cpp).
    void _notifyAll();
    void _pageChanged(const QString &slug) { _feed.titleChanged(slug); }
    ShortFeedModel::PageState _pageState(const QString &slug, bool current) const;

    WatchStore &_watch() const { return _core.watchStore(); }
    AdService &_ads() const { return _core.adService(); }

    static Services _testServices;
    static QList<ShortPlayerModel *> _instances;

    PlaybackCore _core;
    std::unique_ptr<VideoRepository> _repository;
    ShortFeedRequest _request;
    bool _opened = false;
    bool _closing = false;

    ShortFeedModel _feed;
    bool _loadingMore = false;
    int _direction = 1; // where the feed last moved: +1 down the feed, −1 up
    QTimer _stepTimer;  // runs while a step's page slides in
    ShortTitleStates _titles;
    QPointer<AbstractVideoController> _currentController;

    bool _pausedByUser = false;
    bool _loadingEpisode = false;
    int _switchDirection = 0;
    SeekDrag _seekDrag;
    double _speed = 1.0;
    TrackChoice _tracks;
    double _volume = 1.0;
    bool _muted = false;
    bool _ascending = true;
    bool _overlayVisible = true;
    ControlsAutoHide _overlayTimer;
    std::optional<ManifestVideoAd> _ad;
    QString _viewPostedFor; // the title on screen whose view was counted

    EpisodeDownload _download;
    std::optional<SwipeNavigation::Hold> _swipeHold;
    QMetaObject::Connection _lifecycle;

    // The desktop's media controls follow this screen while it is open (short_player_media.cpp).
    void _registerMedia();
    std::unique_ptr<MediaSession::Registration> _media;
};
