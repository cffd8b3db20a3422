#pragma once

#include "core/json.h"

// The "data" object of the settings endpoint. Nothing of it is kept; its
// members are type-checked.
struct SiteSettings
{
    static SiteSettings fromJson(const JsonValue &json);
};
