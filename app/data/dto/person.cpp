#include "data/dto/person.h"

// Optional fields stay unset when absent, so an unknown birth year differs from 0. The id and slug
// are type-checked only.
Person Person::fromJson(const JsonValue &json)
{
    Person person;
    person.name = json.text("name");
    person.avatar = json.optText("avatar");
    person.bio = json.optText("bio");
    person.birthYear = json.optInteger("birth_year");
    person.nationality = json.optText("nationality");
    person.videoCount = json.optInteger("video_count");
    json.expect("id", JsonValue::Type::Number);
    json.expect("slug", JsonValue::Type::String);
    return person;
}
