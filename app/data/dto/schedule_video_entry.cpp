#include "data/dto/schedule_video_entry.h"

#include "data/dto/record_reading.h"

ScheduleVideoEntry ScheduleVideoEntry::fromJson(const JsonValue &json)
{
    ScheduleVideoEntry entry;
    entry.video = records::readOptional<VideoItem>(json, "video");
    entry.schedule = records::readOptional<ScheduleItem>(json, "schedule");
    records::expectList<ScheduleItem>(json, "full_schedules");
    json.expect("notification", JsonValue::Type::String);
    json.expect("end_date_relative", JsonValue::Type::String);
    return entry;
}
