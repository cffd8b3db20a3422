#pragma once

#include "data/dto/app_manifest.h"
#include "data/dto/video_item.h"
#include "platform/video/abstract_video_controller.h"
#include "short_title_states.h"
#include "widgets/player/episode_download.h"
#include "widgets/player/playback_services.h"
#include "platform/wake_lock.h"
#include "navigation/swipe_navigation.h"
#include "widgets/video_page_list.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

class AdService;
class DownloadService;
class VideoRepository;
class WatchStore;

// The short player: short dramas full-window in a vertical feed, one title per
// page. Only the page on screen plays; the titles next to it have their details
// fetched ahead, and a title's player survives while it is at most one page
// away, so coming back restarts it at once. Episodes loop until the next one is
// chosen or the current one ends; progress goes to the watch history; a short
// ad may come between titles. The controls (overlay, sheets, keys) read and
// change the state here; the QML view lays it out and forwards input.
class ShortPlayerModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by ShortPlayerPage")

    // Route properties: the browser's list of titles, the page to open on, and
    // the browser's model that yields more titles (or null).
    Q_PROPERTY(QObject *videos READ videos WRITE setVideos NOTIFY feedChanged)
    Q_PROPERTY(int initialIndex READ initialIndex WRITE setInitialIndex NOTIFY feedChanged)
    Q_PROPERTY(QObject *onLoadMore READ onLoadMore WRITE setOnLoadMore NOTIFY feedChanged)

    Q_PROPERTY(VideoPageList *feed READ feed CONSTANT)
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY stateChanged)
    Q_PROPERTY(int pagesRevision READ pagesRevision NOTIFY pagesChanged)

    // The current title and episode.
    Q_PROPERTY(QString title READ title NOTIFY stateChanged)
    Q_PROPERTY(QString posterUrl READ posterUrl NOTIFY stateChanged)
    Q_PROPERTY(QString metaText READ metaText NOTIFY stateChanged)
    Q_PROPERTY(QString viewsText READ viewsText NOTIFY stateChanged)
    Q_PROPERTY(int episodeCount READ episodeCount NOTIFY stateChanged)
    Q_PROPERTY(int episodeIndex READ episodeIndex NOTIFY stateChanged)
    Q_PROPERTY(QString episodeLabel READ episodeLabel NOTIFY stateChanged)
    Q_PROPERTY(QString loadingText READ loadingText NOTIFY stateChanged)
    Q_PROPERTY(AbstractVideoController *currentController READ currentController NOTIFY stateChanged)

    // Flags and values of the controls.
    Q_PROPERTY(bool pausedByUser READ pausedByUser NOTIFY stateChanged)
    Q_PROPERTY(bool loadingEpisode READ loadingEpisode NOTIFY stateChanged)
    Q_PROPERTY(int switchDirection READ switchDirection NOTIFY stateChanged)
    Q_PROPERTY(bool draggingSeek READ draggingSeek NOTIFY stateChanged)
    Q_PROPERTY(double speed READ speed NOTIFY stateChanged)
    Q_PROPERTY(QString speedText READ speedText NOTIFY stateChanged)
    Q_PROPERTY(double volume READ volume NOTIFY stateChanged)
    Q_PROPERTY(bool muted READ muted NOTIFY stateChanged)
    Q_PROPERTY(QString volumeText READ volumeText NOTIFY stateChanged)
    Q_PROPERTY(bool silent READ silent NOTIFY stateChanged)
    Q_PROPERTY(bool ascending READ ascending NOTIFY stateChanged)
    Q_PROPERTY(bool overlayVisible READ overlayVisible NOTIFY stateChanged)

    // The seek bar, its time text and the thin progress line.
    Q_PROPERTY(bool seekable READ seekable NOTIFY stateChanged)
    Q_PROPERTY(double seekMax READ seekMax NOTIFY stateChanged)
    Q_PROPERTY(double seekValue READ seekValue NOTIFY stateChanged)
    Q_PROPERTY(QString timeText READ timeText NOTIFY stateChanged)
    Q_PROPERTY(double progress READ progress NOTIFY stateChanged)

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
    using MoreTitles = std::function<QCoro::Task<QList<VideoItem>>()>;
    using Services = PlaybackServices;
    // For tests and benchmarks: the services of every screen created afterwards.
    static void setServices(Services services);
    // For tests and benchmarks: the screens alive now (the newest last).
    static QList<ShortPlayerModel *> instances();

    static constexpr const char *kTimeoutText = "Quá thời gian tải video";

    explicit ShortPlayerModel(QObject *parent = nullptr);
    ~ShortPlayerModel() override;

    // Opening, once the route's properties are set.
    void open();

    QObject *videos() const { return _source; }
    void setVideos(QObject *videos);
    int initialIndex() const { return _initialIndex; }
    void setInitialIndex(int index);
    QObject *onLoadMore() const { return _moreSource; }
    void setOnLoadMore(QObject *source);
    // The same from C++ (tests, benchmarks): titles and the callback for more.
    void setFeed(const QList<VideoItem> &videos, int initialIndex, MoreTitles more);

    VideoPageList *feed() { return &_videos; }
    int currentIndex() const { return _current; }
    int pagesRevision() const { return _pagesRevision; }

    QString title() const;
    QString posterUrl() const;
    QString metaText() const;
    QString viewsText() const;
    int episodeCount() const;
    int episodeIndex() const;
    QString episodeLabel() const;
    QString loadingText() const;
    AbstractVideoController *currentController() const { return _currentController; }

    bool pausedByUser() const { return _pausedByUser; }
    bool loadingEpisode() const { return _loadingEpisode; }
    int switchDirection() const { return _switchDirection; }
    bool draggingSeek() const { return _draggingSeek; }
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

    // One page of the feed for its delegate: slug, poster, controller (or null),
    // showVideo, error, loaded.
    Q_INVOKABLE QVariantMap page(int index) const;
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
    Q_INVOKABLE bool handleKey(int key, int modifiers);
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

    // For tests: the overlay timer, and the players alive.
    bool overlayTimerActive() const { return _overlayTimer.isActive(); }
    Q_INVOKABLE void fireOverlayTimer();
    int liveControllers() const;
    bool isLoaded(int index) const;
    QString errorOf(int index) const;

signals:
    void feedChanged();
    void stateChanged();
    void pagesChanged();
    void adChanged();
    void downloadChanged();
    // The view animates the feed by this many pages (keys), from where an
    // animation already heads.
    void goPageRequested(int delta);
    // A new episode began playing (tests and the benchmark wait for it).
    void episodeStarted(const QString &slug, int episodeIndex);

private:
    using PlayState = ShortTitleState;

    // Opening, and where the feed stands (short_player_model.cpp).
    QCoro::Task<void> _open();
    const VideoItem *_currentItem() const;
    const PlayState *_currentState() const;
    const EpisodeInput *_currentEpisode() const;
    int _indexOf(const QString &slug) const;
    // The titles and their players (short_player_titles.cpp).
    QCoro::Task<void> _loadVideoDetail(int index);
    QCoro::Task<void> _playEpisode(QString slug);
    bool _restartKept(const QString &slug);
    void _startTitle(int index);
    void _onControllerChanged(const QString &slug, AbstractVideoController *controller);
    void _onLooped(const QString &slug, AbstractVideoController *controller);
    void _switchEpisode(const QString &slug, int index, int direction);
    void _handlePlaybackError(const QString &slug);
    void _applyVolume(AbstractVideoController *controller) const;
    // The watch history (short_player_progress.cpp).
    void _saveProgress(const QString &slug);
    // More titles for the feed (short_player_feed.cpp).
    QCoro::Task<void> _loadMore();
    // The overlay and the keys (short_player_controls.cpp).
    void _startOverlayTimer();
    void _onOverlayTimer();
    void _goPage(int delta);
    // The download action (short_player_download.cpp).
    std::optional<DownloadRequest> _downloadTarget() const;
    // What the view reads (short_player_view.cpp).
    void _rebuild();
    void _pagesChanged();

    WatchStore &_watch() const { return _svc.watchStore(); }
    AdService &_ads() const { return _svc.adService(); }

    static Services _testServices;
    static QList<ShortPlayerModel *> _instances;

    Services _svc;
    std::unique_ptr<VideoRepository> _repository;
    QPointer<QObject> _source;
    QPointer<QObject> _moreSource;
    MoreTitles _more;
    bool _opened = false;
    bool _closing = false;

    VideoPageList _videos;
    int _initialIndex = 0;
    int _current = 0;
    int _pagesRevision = 0;
    bool _loadingMore = false;
    ShortTitleStates _titles;
    QPointer<AbstractVideoController> _currentController;

    bool _pausedByUser = false;
    bool _loadingEpisode = false;
    int _switchDirection = 0;
    bool _draggingSeek = false;
    double _dragValue = 0;
    double _speed = 1.0;
    double _volume = 1.0;
    bool _muted = false;
    bool _ascending = true;
    bool _overlayVisible = true;
    QTimer _overlayTimer;
    int _sheetsOpen = 0;
    std::optional<ManifestVideoAd> _ad;
    QString _viewPostedFor; // the title on screen whose view was counted

    EpisodeDownload _download;
    std::optional<WakeLock::Hold> _wakeHold;
    std::optional<SwipeNavigation::Hold> _swipeHold;
    QMetaObject::Connection _lifecycle;
};
