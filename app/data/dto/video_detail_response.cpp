#include "data/dto/video_detail_response.h"

#include "data/dto/record_reading.h"

VideoDetailResponse VideoDetailResponse::fromJson(const JsonValue &json)
{
    VideoDetailResponse response;
    response.video = records::readOptional<VideoDetail>(json, "video");
    response.serverEpisodes = records::readList<ServerEpisode>(json, "server_episodes");
    json.expect("error", JsonValue::Type::String);
    return response;
}
