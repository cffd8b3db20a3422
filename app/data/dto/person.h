#pragma once

#include "core/json.h"

#include <QString>

#include <optional>

// The "person" object of the person endpoint.
struct Person
{
    QString name;
    std::optional<QString> avatar;
    std::optional<QString> bio;
    std::optional<qint64> birthYear;
    std::optional<QString> nationality;
    std::optional<qint64> videoCount;

    static Person fromJson(const JsonValue &json);
};
