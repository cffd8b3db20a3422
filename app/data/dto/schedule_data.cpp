#include "data/dto/schedule_data.h"

#include "data/dto/record_reading.h"

ScheduleData ScheduleData::fromJson(const JsonValue &json)
{
    ScheduleData data;
    data.items = records::readList<ScheduleVideoEntry>(json, "items");
    json.expect("weekday", JsonValue::Type::Number);
    json.expect("today_weekday", JsonValue::Type::Number);
    json.expect("total_records", JsonValue::Type::Number);
    json.expect("date", JsonValue::Type::String);
    records::expectNumberList(json, "weekdays");
    return data;
}
