#pragma once

#include "core/json.h"

#include <QString>

#include <optional>

// An actor or director as listed on a title.
struct PersonRef
{
    QString name;
    QString slug;
    std::optional<QString> avatar; // media path or address
    std::optional<QString> role;

    static PersonRef fromJson(const JsonValue &json);
};
