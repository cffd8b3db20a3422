/*
 * Reads the answer to a rating, with missing counts as 0.
 */
#include "data/dto/rate_video_response.h"

RateVideoResponse RateVideoResponse::fromJson(const JsonValue &json)
{
    RateVideoResponse response;
    response.success = json.flag("success");
    const std::optional<qint64> likes = json.optInteger("likes");
    const std::optional<qint64> dislikes = json.optInteger("dislikes");
    response.likes = likes.value_or(0);
    response.dislikes = dislikes.value_or(0);
    // Tells a real 0 from a missing count: "likes": 0 alone makes this true.
    response.hasCounts = likes.has_value() || dislikes.has_value();
    response.error = json.optText("error");
    return response;
}
