#include "data/dto/schedule_item.h"

ScheduleItem ScheduleItem::fromJson(const JsonValue &json)
{
    ScheduleItem item;
    item.releaseTime = json.text("release_time");
    json.expect("weekday", JsonValue::Type::Number);
    return item;
}
