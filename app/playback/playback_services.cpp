/*
 * Resolves the services a playing screen uses: a pointer that was filled in wins, otherwise the
 * process-wide instance is returned. The pointers are borrowed, so an injected object must outlive
 * its use here. The stream opener has no such accessor; its caller chooses between openVideo and
 * openInMpv.
 */
#include "playback/playback_services.h"

#include "data/local/player_preferences.h"
#include "data/local/watch_store.h"
#include "platform/video/video_backend.h"
#include "platform/video/video_controller.h"
#include "services/ad_service.h"
#include "services/download_service.h"

WatchStore &PlaybackServices::watchStore() const
{
    return watch ? *watch : WatchStore::instance();
}

DownloadService &PlaybackServices::downloadService() const
{
    return downloads ? *downloads : DownloadService::instance();
}

AdService &PlaybackServices::adService() const
{
    return ads ? *ads : AdService::instance();
}

PlayerPreferences &PlaybackServices::playerPreferences() const
{
    return player ? *player : PlayerPreferences::instance();
}

void PlaybackServices::applyDecodingSwitch(const PlayerPreferences &preferences)
{
    VideoBackend::instance().setHardwareDecoding(preferences.hardwareDecoding());
}

std::unique_ptr<AbstractVideoController> PlaybackServices::openInMpv(const QString &url)
{
    auto video = std::make_unique<VideoController>();
    // Pause is asked for before the URL is opened, so the stream does not begin to play ahead of
    // the screen.
    video->pause();
    video->openUrl(url, {{QByteArrayLiteral("User-Agent"), QByteArrayLiteral("Mozilla/5.0")}});
    return video;
}
