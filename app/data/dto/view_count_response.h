#pragma once

#include "core/json.h"

// The answer to a view count. Nothing of it is kept; its members are type-checked.
struct ViewCountResponse
{
    static ViewCountResponse fromJson(const JsonValue &json);
};
