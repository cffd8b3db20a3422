#include "data/dto/top_views_data.h"

#include "data/dto/record_reading.h"

TopViewsData TopViewsData::fromJson(const JsonValue &json)
{
    TopViewsData data;
    data.day = records::readOptional<TopViewsPeriod>(json, "day");
    data.week = records::readOptional<TopViewsPeriod>(json, "week");
    data.month = records::readOptional<TopViewsPeriod>(json, "month");
    return data;
}
