#include "data/dto/taxonomy.h"

#include "data/dto/record_reading.h"

namespace {

enum Key { Name, Slug, DisplayName, Id, Type };
constexpr std::array<std::string_view, 5> kKeys = {"name", "slug", "display_name", "id", "type"};

// One pass over the members; kept fields only when `taxonomy` is given.
void read(const JsonValue &json, Taxonomy *taxonomy)
{
    if (!json.isObject())
        return;
    json.forEachMember([taxonomy](std::string_view key, const JsonValue &value) {
        switch (records::keyIndex(key, kKeys)) {
        case Name:
            if (taxonomy)
                taxonomy->name = records::sharedText(value, key);
            else
                records::expectType(value, key, JsonValue::Type::String);
            break;
        case Slug:
            if (taxonomy)
                taxonomy->slug = records::sharedText(value, key);
            else
                records::expectType(value, key, JsonValue::Type::String);
            break;
        case DisplayName:
            if (taxonomy)
                taxonomy->displayName = records::optSharedText(value, key);
            else
                records::expectType(value, key, JsonValue::Type::String);
            break;
        case Id: records::expectType(value, key, JsonValue::Type::Number); break;
        case Type: records::expectType(value, key, JsonValue::Type::String); break;
        default: break;
        }
    });
}

} // namespace

Taxonomy Taxonomy::fromJson(const JsonValue &json)
{
    Taxonomy taxonomy;
    read(json, &taxonomy);
    return taxonomy;
}

void Taxonomy::checkJson(const JsonValue &json)
{
    read(json, nullptr);
}

QList<Taxonomy> Taxonomy::listFromJson(const JsonValue &value)
{
    QList<Taxonomy> result;
    if (!value.isArray())
        return result;
    result.reserve(qsizetype(value.size()));
    value.forEachElement([&result](const JsonValue &element) {
        if (element.isObject())
            result.append(fromJson(element));
    });
    return result;
}

void Taxonomy::checkList(const JsonValue &value)
{
    if (!value.isArray())
        return;
    value.forEachElement([](const JsonValue &element) {
        if (element.isObject())
            checkJson(element);
    });
}

QString Taxonomy::label() const
{
    if (displayName && !displayName->isEmpty())
        return *displayName;
    return name;
}
