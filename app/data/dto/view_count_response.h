#pragma once

#include "core/json.h"

// The answer to a view count. Nothing of it is kept; "views" is type-checked
// ("success" is a flag, which never fails).
struct ViewCountResponse
{
    static ViewCountResponse fromJson(const JsonValue &json);
};
