#pragma once

#include "data/dto/app_manifest.h"
#include "playback/playback_services.h"
#include "platform/video/abstract_video_controller.h"

#include <memory>
#include <optional>

struct PlayerRequest;

// What a click on an episode begins before the player screen is built: the
// pre-roll decision (made once, as the screen would make it on entry) and, when
// no pre-roll is due, the episode's stream opening at once, its picture's render
// context made ahead, so that mpv opens the stream while the page is built
// rather than after. The player screen takes both over when it enters; a player
// it never takes goes with the route.
struct PlayerStart
{
    std::optional<ManifestVideoAd> preroll; // the ad due before the episode
    int episodeIndex = -1;                  // the episode `video` opens
    std::unique_ptr<AbstractVideoController> video;

    ~PlayerStart();

    // The services the player screens made from now on use (tests, benchmarks).
    static void setServices(PlaybackServices services);
    static std::shared_ptr<PlayerStart> begin(const PlayerRequest &request);

private:
    static PlaybackServices _services;
};
