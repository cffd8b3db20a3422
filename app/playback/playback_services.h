#pragma once

#include "platform/video/abstract_video_controller.h"

#include <QString>

#include <functional>
#include <memory>

class AdService;
class DownloadService;
class PlayerPreferences;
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
    PlayerPreferences *player = nullptr; // volume and tracks the players remember

    WatchStore &watchStore() const;
    DownloadService &downloadService() const;
    AdService &adService() const;
    PlayerPreferences &playerPreferences() const;

    // Gives the players made from now on the preferences' hardware decoding switch.
    static void applyDecodingSwitch(const PlayerPreferences &preferences);

    // The default stream opener: mpv with the "Mozilla/5.0" user agent, paused
    // (the screen starts playback itself).
    static std::unique_ptr<AbstractVideoController> openInMpv(const QString &url);
};
