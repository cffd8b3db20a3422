#include "data/dto/taxonomy.h"

#include "core/json_dom.h"
#include "data/dto/record_reading.h"

namespace {

using simdjson::dom::element;
using simdjson::dom::element_type;

enum Key { Name, Slug, DisplayName, Id, Type };
constexpr records::KeyTable kKeys(std::array<std::string_view, 5>{"name", "slug", "display_name", "id", "type"});

// A shared text member: absent or null → empty; another type → JsonTypeError.
QString sharedMember(element value, std::string_view key)
{
    const std::optional<std::string_view> raw = jsondom::optString(value, key);
    return raw ? records::sharedText(*raw) : QString();
}

// One pass over the members of the parsed object itself (taxonomies come
// several to a title, so this is on the path of every list); kept fields only
// when `taxonomy` is given.
void read(element json, Taxonomy *taxonomy)
{
    if (json.type() != element_type::OBJECT)
        return;
    const simdjson::dom::object object = json.get_object().value_unsafe();
    for (const simdjson::dom::key_value_pair field : object) {
        const std::string_view key = field.key;
        const element value = field.value;
        switch (records::keyIndex(key, kKeys)) {
        case Name:
            if (taxonomy)
                taxonomy->name = sharedMember(value, key);
            else
                jsondom::expectType(value, key, JsonValue::Type::String);
            break;
        case Slug:
            if (taxonomy)
                taxonomy->slug = sharedMember(value, key);
            else
                jsondom::expectType(value, key, JsonValue::Type::String);
            break;
        case DisplayName:
            if (taxonomy) {
                if (const std::optional<std::string_view> raw = jsondom::optString(value, key))
                    taxonomy->displayName = records::sharedText(*raw);
                else
                    taxonomy->displayName.reset();
            } else {
                jsondom::expectType(value, key, JsonValue::Type::String);
            }
            break;
        case Id: jsondom::expectType(value, key, JsonValue::Type::Number); break;
        case Type: jsondom::expectType(value, key, JsonValue::Type::String); break;
        default: break;
        }
    }
}

} // namespace

Taxonomy Taxonomy::fromJson(const JsonValue &json)
{
    Taxonomy taxonomy;
    if (json.isObject())
        read(JsonAccess::element(json), &taxonomy);
    return taxonomy;
}

void Taxonomy::checkJson(const JsonValue &json)
{
    if (json.isObject())
        read(JsonAccess::element(json), nullptr);
}

QList<Taxonomy> Taxonomy::listFromJson(const JsonValue &value)
{
    QList<Taxonomy> result;
    if (!value.isArray())
        return result;
    const simdjson::dom::array array = JsonAccess::element(value).get_array().value_unsafe();
    const std::size_t size = array.size();
    if (size == 0)
        return result;
    result.reserve(qsizetype(size));
    for (const element el : array) {
        if (el.type() == element_type::OBJECT)
            read(el, &result.emplaceBack());
    }
    return result;
}

void Taxonomy::checkList(const JsonValue &value)
{
    if (!value.isArray())
        return;
    const simdjson::dom::array array = JsonAccess::element(value).get_array().value_unsafe();
    for (const element el : array) {
        if (el.type() == element_type::OBJECT)
            read(el, nullptr);
    }
}

QString Taxonomy::label() const
{
    if (displayName && !displayName->isEmpty())
        return *displayName;
    return name;
}
