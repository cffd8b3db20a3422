#pragma once

#include "data/dto/schedule_video_entry.h"

#include <QList>

// The "data" object of the schedules endpoint.
struct ScheduleData
{
    QList<ScheduleVideoEntry> items;

    static ScheduleData fromJson(const JsonValue &json);
};
