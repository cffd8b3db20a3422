#pragma once

#include "data/dto/video_item.h"

#include <QList>

// One ranking period (day, week or month) of the top-views endpoint.
struct TopViewsPeriod
{
    QList<VideoItem> items;

    static TopViewsPeriod fromJson(const JsonValue &json);
};
