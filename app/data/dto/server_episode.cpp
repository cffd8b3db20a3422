#include "data/dto/server_episode.h"

#include "data/dto/record_reading.h"

ServerEpisode ServerEpisode::fromJson(const JsonValue &json)
{
    ServerEpisode server;
    server.serverName = json.text("server_name");
    server.serverId = json.text("server_id");
    server.serverData = records::readList<EpisodeInput>(json, "server_data");
    return server;
}
