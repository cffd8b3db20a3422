#include "data/dto/taxonomy.h"

Taxonomy Taxonomy::fromJson(const JsonValue &json)
{
    Taxonomy taxonomy;
    taxonomy.name = json.text("name");
    taxonomy.slug = json.text("slug");
    taxonomy.displayName = json.optText("display_name");
    json.expect("id", JsonValue::Type::Number);
    json.expect("type", JsonValue::Type::String);
    return taxonomy;
}

QList<Taxonomy> Taxonomy::listFromJson(const JsonValue &value)
{
    QList<Taxonomy> result;
    if (!value.isArray())
        return result;
    result.reserve(qsizetype(value.size()));
    for (const JsonValue &element : value.elements()) {
        if (element.isObject())
            result.append(fromJson(element));
    }
    return result;
}

QString Taxonomy::label() const
{
    if (displayName && !displayName->isEmpty())
        return *displayName;
    return name;
}
