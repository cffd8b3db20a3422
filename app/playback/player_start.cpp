/*
 * Does the early work of a click on an episode: it decides on the pre-roll and, if there is none,
 * opens the stream and prepares its picture. The result is shared with the page through the
 * request, and a video still held at destruction is handed to releasePlayer. The services are
 * static, so they must be set before begin() is called.
 */
#include "playback/player_start.h"

#include "playback/playback_core.h"
#include "playback/playback_rules.h"
#include "playback/player_request.h"
#include "platform/video/video_controller.h"
#include "platform/window_manager.h"
#include "services/ad_service.h"
#include "video_surface.h"

#include <QQuickWindow>

PlaybackServices PlayerStart::_services;

PlayerStart::~PlayerStart()
{
    releasePlayer(std::move(video), ReleaseTiming::Later);
}

void PlayerStart::setServices(PlaybackServices services)
{
    _services = std::move(services);
}

std::shared_ptr<PlayerStart> PlayerStart::begin(const PlayerRequest &request)
{
    auto start = std::make_shared<PlayerStart>();
    AdService &ads = _services.adService();
    if (ads.shouldShowPreroll())
        start->preroll = ads.pickVideoAd();
    const int count = int(request.server.serverData.size());
    // A due pre-roll that yields no ad still lets the stream open. The empty list must leave here,
    // as the clamp below needs at least one episode.
    if (start->preroll || count == 0)
        return start;
    // With 12 episodes, an index of 20 becomes 11 and -3 becomes 0.
    const int index = qBound(0, request.initialIndex, count - 1);
    const QString link = request.server.serverData[index].linkM3u8.trimmed();
    if (link.isEmpty() || !Playback::isWebAddress(link))
        return start;
    start->video = _services.openVideo ? _services.openVideo(link) : PlaybackServices::openInMpv(link);
    start->episodeIndex = index;
    // A controller of another type, such as one from an injected factory, gives null here and
    // skips the preparation.
    if (auto *mpv = qobject_cast<VideoController *>(start->video.get()))
        VideoSurface::prepare(qobject_cast<QQuickWindow *>(WindowManager::instance().window()), mpv);
    return start;
}
