#pragma once

#include "platform/video/abstract_video_controller.h"

#include <QString>

#include <functional>
#include <memory>

class AdService;
class DownloadService;
class WatchStore;

// What a playing screen talks to. Tests and benchmarks fill in their own; an
// empty member means the process-wide one.
struct PlaybackServices
{
    // Opens a stream; empty: mpv with the "Mozilla/5.0" user agent.
    using VideoFactory = std::function<std::unique_ptr<AbstractVideoController>(const QString &url)>;

    VideoFactory openVideo;
    WatchStore *watch = nullptr;
    DownloadService *downloads = nullptr;
    AdService *ads = nullptr;

    WatchStore &watchStore() const;
    DownloadService &downloadService() const;
    AdService &adService() const;

    // The default stream opener: mpv with the "Mozilla/5.0" user agent, paused
    // (the screen starts playback itself).
    static std::unique_ptr<AbstractVideoController> openInMpv(const QString &url);
};
