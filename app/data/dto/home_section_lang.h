#pragma once

#include "core/json.h"

#include <QString>

// A home row's heading in one language.
struct HomeSectionLang
{
    QString sectionTitle;

    static HomeSectionLang fromJson(const JsonValue &json);
};
