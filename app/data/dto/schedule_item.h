#pragma once

#include "core/json.h"

#include <QString>

// One release slot of a title.
struct ScheduleItem
{
    QString releaseTime;

    static ScheduleItem fromJson(const JsonValue &json);
};
