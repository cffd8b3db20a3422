#include "offline_player_model.h"

#include "core/fire_and_forget.h"
#include "data/local/player_preferences.h"
#include "playback/playback_core.h"
#include "platform/video/video_controller.h"

namespace {

OfflinePlayerModel::ControllerFactory &factory()
{
    static OfflinePlayerModel::ControllerFactory made = [](const QString &path) {
        auto video = std::make_unique<VideoController>();
        video->openLocalPlaylist(path);
        return std::unique_ptr<AbstractVideoController>(std::move(video));
    };
    return made;
}

} // namespace

void OfflinePlayerModel::setControllerFactory(ControllerFactory made)
{
    factory() = std::move(made);
}

OfflinePlayerModel::OfflinePlayerModel(QObject *parent) : QObject(parent)
{
    PlaybackServices::applyDecodingSwitch(PlayerPreferences::instance());
}

OfflinePlayerModel::~OfflinePlayerModel()
{
    _release();
}

void OfflinePlayerModel::setTitle(const QString &title)
{
    if (title == _title)
        return;
    _title = title;
    emit titleChanged();
}

void OfflinePlayerModel::setFilePath(const QString &path)
{
    if (path == _filePath)
        return;
    _filePath = path;
    emit filePathChanged();
}

void OfflinePlayerModel::start()
{
    if (_started)
        return;
    _started = true;
    _registerMedia();
    fireAndForget(initPlayer(), QStringLiteral("[OfflinePlayer] open error: "));
}

void OfflinePlayerModel::retry()
{
    if (_loading)
        return;
    _loading = true;
    _error.clear();
    emit stateChanged();
    fireAndForget(initPlayer(), QStringLiteral("[OfflinePlayer] open error: "));
}

void OfflinePlayerModel::_release()
{
    if (!_video)
        return;
    // The view lets go of the video first, then it is destroyed.
    auto video = std::move(_video);
    emit videoControllerChanged();
    releasePlayer(std::move(video), ReleaseTiming::Now);
}

QCoro::Task<void> OfflinePlayerModel::initPlayer()
{
    QPointer<OfflinePlayerModel> self(this);
    _release();
    // Shown at once: the picture's render context is what lets the opening go on.
    _video = factory()(_filePath);
    QPointer<AbstractVideoController> video(_video.get());
    emit videoControllerChanged();
    const bool failed = !co_await PlaybackCore::opened(video);
    // Closed meanwhile: the controller went with the screen; nothing is shown.
    if (!self)
        co_return;
    if (!failed && video) {
        connect(video, &AbstractVideoController::changed, this, [this, video] { _onVideoChanged(video); });
        if (const std::optional<double> place = std::exchange(_retryAt, std::nullopt))
            video->seek(*place);
        video->play();
    } else {
        _release(); // a failed opening keeps no controller, so a retry makes the only one
    }
    _loading = false;
    if (failed)
        _error = QStringLiteral("Không thể phát video offline");
    emit stateChanged();
}

void OfflinePlayerModel::_onVideoChanged(AbstractVideoController *video)
{
    if (_loading || video != _video.get() || video->error().isEmpty())
        return;
    _retryAt = PlaybackCore::retryPlace(*video);
    // Released after this notification: it is the one being delivered.
    auto failed = std::move(_video);
    emit videoControllerChanged();
    releasePlayer(std::move(failed), ReleaseTiming::Later);
    _error = QString::fromUtf8(Playback::kPlaybackFailedText);
    emit stateChanged();
}
