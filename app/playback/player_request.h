#pragma once

#include "data/dto/server_episode.h"
#include "data/dto/video_detail.h"

#include <QMetaType>

#include <memory>

struct PlayerStart;

// What the player screen is opened with: the title, one server that has
// episodes, and the index of the episode to start with in that server's list.
struct PlayerRequest
{
    VideoDetail video;
    ServerEpisode server;
    int initialIndex = 0;
    // What the click began before the screen was built (player_start.h); set by playerRoute().
    std::shared_ptr<PlayerStart> start;
};

Q_DECLARE_METATYPE(PlayerRequest)
