#pragma once

#include "data/dto/server_episode.h"
#include "data/dto/video_detail.h"

#include <QList>

#include <optional>

// The whole body of the detail endpoint.
struct VideoDetailResponse
{
    std::optional<VideoDetail> video;
    QList<ServerEpisode> serverEpisodes;

    static VideoDetailResponse fromJson(const JsonValue &json);
};
