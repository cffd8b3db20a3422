#include "data/dto/rate_video_response.h"

RateVideoResponse RateVideoResponse::fromJson(const JsonValue &json)
{
    RateVideoResponse response;
    response.success = json.flag("success");
    response.likes = json.integer("likes");
    response.dislikes = json.integer("dislikes");
    response.error = json.optText("error");
    return response;
}
