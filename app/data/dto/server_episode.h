#pragma once

#include "data/dto/episode_input.h"

#include <QList>

// One playback server of a title and its episodes.
struct ServerEpisode
{
    QString serverName;
    QString serverId;
    QList<EpisodeInput> serverData;

    static ServerEpisode fromJson(const JsonValue &json);
};
