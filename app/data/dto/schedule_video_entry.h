#pragma once

#include "data/dto/schedule_item.h"
#include "data/dto/video_item.h"

#include <optional>

// One title on a schedule day with its release slot.
struct ScheduleVideoEntry
{
    std::optional<VideoItem> video;
    std::optional<ScheduleItem> schedule;

    static ScheduleVideoEntry fromJson(const JsonValue &json);
};
