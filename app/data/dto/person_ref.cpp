#include "data/dto/person_ref.h"

// Keeps the slug, unlike the id, which only has its type checked.
PersonRef PersonRef::fromJson(const JsonValue &json)
{
    PersonRef person;
    person.name = json.text("name");
    person.slug = json.text("slug");
    person.avatar = json.optText("avatar");
    person.role = json.optText("role");
    json.expect("id", JsonValue::Type::Number);
    return person;
}
