#pragma once

#include "core/json.h"

#include <QString>

#include <optional>

// The answer to a like or dislike; error statuses with a JSON body also end here.
struct RateVideoResponse
{
    bool success = false;
    qint64 likes = 0;
    qint64 dislikes = 0;
    bool hasCounts = false; // "likes" or "dislikes" was present: a refusal often carries neither
    std::optional<QString> error;

    static RateVideoResponse fromJson(const JsonValue &json);
};
