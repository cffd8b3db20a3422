#include "widgets/player/playback_services.h"

#include "data/local/watch_store.h"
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
