/*
 * Supplies the player's services, preferring an object set on this struct and falling back to the
 * shared instance when the pointer is null. It also opens streams in mpv and tells web links from
 * other text.
 */
#include "widgets/player/playback_services.h"

#include "data/local/watch_store.h"
#include "platform/video/video_controller.h"
#include "services/ad_service.h"
#include "services/download_service.h"

#include <QUrl>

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

std::unique_ptr<AbstractVideoController> PlaybackServices::openInMpv(const QString &url)
{
    auto video = std::make_unique<VideoController>();
    // Paused before the URL is handed over, so opening does not start playback by itself.
    video->pause();
    video->openUrl(url, {{QByteArrayLiteral("User-Agent"), QByteArrayLiteral("Mozilla/5.0")}});
    return video;
}

bool PlaybackServices::isWebAddress(const QString &link)
{
    const QUrl url(link.trimmed());
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}
