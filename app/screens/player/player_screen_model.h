#pragma once

#include "core/load_generation.h"
#include "data/dto/app_manifest.h"
#include "playback/download_button_state.h"
#include "playback/player_request.h"
#include "playback/progress_save_guard.h"
#include "platform/video/abstract_video_controller.h"
#include "playback/episode_download.h"
#include "playback/playback_core.h"
#include "playback/player_view_controller.h"
#include "navigation/swipe_navigation.h"
#include "platform/desktop/media_session.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

class AdService;
struct PlayerStart;
class DownloadService;
class WatchStore;

// The player screen: plays the episodes of one server of one title. It may
// first show a pre-roll, opens the episode's HLS stream, offers to resume from
// the watch history, saves progress, advances to the next episode at the end,
// offers the episode for download, and hands embed-only episodes to the
// system browser. The QML view lays this out and forwards input.
class PlayerScreenModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)

    Q_PROPERTY(QVariant request READ request WRITE setRequest NOTIFY requestChanged)
    Q_PROPERTY(QString videoTitle READ videoTitle NOTIFY requestChanged)
    Q_PROPERTY(QString thumbImageUrl READ thumbImageUrl NOTIFY requestChanged)
    Q_PROPERTY(QString serverTitle READ serverTitle NOTIFY requestChanged)
    Q_PROPERTY(int episodeCount READ episodeCount NOTIFY requestChanged)

    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY episodeChanged)
    Q_PROPERTY(QString titleText READ titleText NOTIFY episodeChanged)
    Q_PROPERTY(QString episodeName READ episodeName NOTIFY episodeChanged)
    Q_PROPERTY(QString navigationText READ navigationText NOTIFY episodeChanged)
    Q_PROPERTY(bool hasPrevious READ hasPrevious NOTIFY episodeChanged)
    Q_PROPERTY(bool hasNext READ hasNext NOTIFY episodeChanged)

    Q_PROPERTY(Area area READ area NOTIFY areaChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY areaChanged)
    Q_PROPERTY(QString embedUrl READ embedUrl NOTIFY areaChanged)
    Q_PROPERTY(QString embedNote READ embedNote NOTIFY areaChanged)
    Q_PROPERTY(AbstractVideoController *videoController READ videoController NOTIFY videoControllerChanged)
    Q_PROPERTY(PlayerViewController *viewController READ viewController CONSTANT)

    Q_PROPERTY(QString prerollUrl READ prerollUrl NOTIFY areaChanged)
    Q_PROPERTY(int prerollSkipAfter READ prerollSkipAfter NOTIFY areaChanged)
    Q_PROPERTY(int prerollDuration READ prerollDuration NOTIFY areaChanged)

    Q_PROPERTY(bool resumeOffered READ isResumeOffered NOTIFY resumeOfferChanged)
    Q_PROPERTY(QString resumeQuestion READ resumeQuestion NOTIFY resumeOfferChanged)
    Q_PROPERTY(QString resumeDetail READ resumeDetail NOTIFY resumeOfferChanged)
    Q_PROPERTY(QString resumeContinueText READ resumeContinueText NOTIFY resumeOfferChanged)

    Q_PROPERTY(bool autoAdvance READ autoAdvance NOTIFY gridChanged)
    Q_PROPERTY(bool ascending READ ascending NOTIFY gridChanged)
    Q_PROPERTY(QString filter READ filter NOTIFY gridChanged)
    Q_PROPERTY(QVariantList gridEpisodes READ gridEpisodes NOTIFY gridChanged)

    Q_PROPERTY(int downloadKind READ downloadKind NOTIFY downloadChanged)
    Q_PROPERTY(double downloadProgress READ downloadProgress NOTIFY downloadChanged)
    Q_PROPERTY(int downloadPercent READ downloadPercent NOTIFY downloadChanged)
    Q_PROPERTY(bool downloadIndeterminate READ downloadIndeterminate NOTIFY downloadChanged)
    Q_PROPERTY(QString downloadTooltip READ downloadTooltip NOTIFY downloadChanged)
    Q_PROPERTY(QString downloadIcon READ downloadIcon NOTIFY downloadChanged)

public:
    // What the player area shows, the first that applies.
    enum Area { Preroll, Loading, Error, Embed, Ready, Empty };
    Q_ENUM(Area)

    using VideoFactory = PlaybackServices::VideoFactory;
    using Services = PlaybackServices;
    // For tests and benchmarks: the services of every screen created afterwards.
    static void setServices(Services services);

    static constexpr const char *kNoSource = "Không tìm thấy nguồn phát cho tập này";
    static constexpr const char *kCannotPlay = "Không thể phát video. Vui lòng thử lại.";

    explicit PlayerScreenModel(QObject *parent = nullptr);
    ~PlayerScreenModel() override;

    void classBegin() override {}
    void componentComplete() override;

    QVariant request() const { return QVariant::fromValue(_request); }
    void setRequest(const QVariant &request);

    QString videoTitle() const { return _request.video.title; }
    QString thumbImageUrl() const;
    QString serverTitle() const { return _request.server.serverName + QStringLiteral(" - Chọn tập"); }
    int episodeCount() const { return int(_request.server.serverData.size()); }

    int currentIndex() const { return _currentIndex; }
    QString titleText() const;
    QString episodeName() const;
    QString navigationText() const;
    bool hasPrevious() const { return _currentIndex > 0; }
    bool hasNext() const { return _currentIndex < episodeCount() - 1; }

    Area area() const;
    QString errorText() const { return _error; }
    QString embedUrl() const { return _embedUrl; }
    QString embedNote() const { return _embedNote; }
    AbstractVideoController *videoController() const;
    PlayerViewController *viewController() { return &_viewController; }

    QString prerollUrl() const { return _preroll ? _preroll->videoUrl : QString(); }
    int prerollSkipAfter() const { return _preroll ? int(_preroll->skipAfterSeconds) : 0; }
    int prerollDuration() const { return _preroll ? int(_preroll->durationSeconds) : 0; }

    bool isResumeOffered() const { return _resumeOffer.has_value(); }
    QString resumeQuestion() const;
    QString resumeDetail() const;
    QString resumeContinueText() const;

    bool autoAdvance() const { return _autoAdvance; }
    bool ascending() const { return _ascending; }
    QString filter() const { return _filter; }
    QVariantList gridEpisodes() const; // {index, name} in display order
    // Where the grid scrolls to show the current episode (−1: it does not).
    Q_INVOKABLE double activeScrollOffset(int columns, double rowHeight, double maxExtent) const;
    Q_INVOKABLE int gridColumns(double width) const;

    int downloadKind() const { return int(_download.state().kind); }
    double downloadProgress() const { return _download.state().progress; }
    int downloadPercent() const { return _download.state().percent; }
    bool downloadIndeterminate() const { return _download.state().indeterminate; }
    QString downloadTooltip() const { return _download.state().tooltip; }
    QString downloadIcon() const { return _download.state().icon; }

    // Input.
    Q_INVOKABLE void switchTo(int index);
    Q_INVOKABLE void previous() { if (hasPrevious()) switchTo(_currentIndex - 1); }
    Q_INVOKABLE void next() { if (hasNext()) switchTo(_currentIndex + 1); }
    Q_INVOKABLE void retry() { _openEpisode(); }
    Q_INVOKABLE void toggleOrder();
    Q_INVOKABLE void toggleAutoAdvance();
    Q_INVOKABLE void applyFilter(const QString &text);
    Q_INVOKABLE void clearFilter() { applyFilter(QString()); }
    // The pre-roll view's one handler for its end, its skip and its failure;
    // repeated reports are ignored.
    Q_INVOKABLE void prerollFinished();
    Q_INVOKABLE void answerResume(bool resume);
    Q_INVOKABLE void tapDownload() { _download.tap(); }
    // Opens the embed page in the system browser (http and https only).
    Q_INVOKABLE bool openEmbedInBrowser();

    // For tests: the progress report handler and the hold counts.
    bool holdsWakeLock() const { return _core.holdsWakeLock(); }
    bool isWindowFullScreenMirrored() const { return _windowFullScreen; }

signals:
    void requestChanged();
    void episodeChanged();
    void areaChanged();
    void videoControllerChanged();
    void resumeOfferChanged();
    void resumeAnswered(bool resume);
    void gridChanged();
    void downloadChanged();
    // After a switch (and the first frame): the view scrolls the grid to the current episode.
    void scrollToActiveRequested();

private:
    QCoro::Task<void> _openEpisode();
    QCoro::Task<void> _resumeCheck(LoadGeneration::Ticket ticket);
    void _releasePlayer();
    void _showEmbed(const QString &link, const QString &note);
    void _setError(const QString &error);
    void _playbackFailed();
    void _onVideoChanged();
    void _onFullScreenChanged();
    void _saveProgress();
    std::optional<DownloadRequest> _downloadTarget() const;
    void _setArea(bool loading, bool ready);
    const EpisodeInput *_episode() const;
    WatchStore &_watch() const { return _core.watchStore(); }
    AdService &_ads() const { return _core.adService(); }

    static Services _testServices;

    PlaybackCore _core;
    PlayerRequest _request;
    bool _valid = false;
    bool _entered = false;
    int _currentIndex = 0;

    PlayerViewController _viewController;
    std::unique_ptr<AbstractVideoController> _video;   // the current episode's, once initialised
    std::unique_ptr<AbstractVideoController> _opening; // the one still opening
    std::shared_ptr<PlayerStart> _start;               // what the click began, until taken over
    LoadGeneration _opens;
    bool _loading = true;
    bool _ready = false;
    QString _error;
    QString _embedUrl;
    QString _embedNote;
    std::optional<double> _retryAt; // where "Thử lại" reopens an episode that failed while playing

    std::optional<ManifestVideoAd> _preroll; // set while the pre-roll shows
    bool _prerollOffered = false;

    struct ResumeOffer
    {
        qint64 positionMs;
        QString episodeLabel;
        QString percentLabel;
    };
    std::optional<ResumeOffer> _resumeOffer;

    bool _autoAdvance = true;
    bool _ascending = true;
    QString _filter;

    ProgressSaveGuard _saves;
    EpisodeDownload _download;

    bool _windowFullScreen = false;
    std::optional<SwipeNavigation::Hold> _swipeHold;

    // The desktop's media controls follow this screen while it is open (player_media.cpp).
    void _registerMedia();
    std::unique_ptr<MediaSession::Registration> _media;
};
