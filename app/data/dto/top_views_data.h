#pragma once

#include "data/dto/top_views_period.h"

#include <optional>

// The "data" object of the top-views endpoint; a period is absent when its key is.
struct TopViewsData
{
    std::optional<TopViewsPeriod> day;
    std::optional<TopViewsPeriod> week;
    std::optional<TopViewsPeriod> month;

    static TopViewsData fromJson(const JsonValue &json);
};
