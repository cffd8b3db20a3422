#pragma once

#include "core/json.h"

#include <QList>
#include <QString>

#include <optional>
#include <string_view>

// A category, kind, country, format or playback server.
struct Taxonomy
{
    QString name;
    QString slug;
    std::optional<QString> displayName;

    static Taxonomy fromJson(const JsonValue &json);

    // Taxonomy lists are lenient: an array gives its object elements as
    // records; any other value (absent, null, text, object) gives an empty list.
    static QList<Taxonomy> listFromJson(const JsonValue &value);
    static QList<Taxonomy> listFromJson(const JsonValue &object, std::string_view key)
    {
        return listFromJson(object[key]);
    }

    // The same type checks without keeping anything ("read, not kept").
    static void checkJson(const JsonValue &json);
    static void checkList(const JsonValue &value);

    // The display name when present and not empty, else the name.
    QString label() const;
};
