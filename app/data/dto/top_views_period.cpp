#include "data/dto/top_views_period.h"

#include "data/dto/record_reading.h"

TopViewsPeriod TopViewsPeriod::fromJson(const JsonValue &json)
{
    TopViewsPeriod period;
    period.items = records::readList<VideoItem>(json, "items");
    json.expect("total_records", JsonValue::Type::Number);
    return period;
}
