#include "data/dto/view_count_response.h"

ViewCountResponse ViewCountResponse::fromJson(const JsonValue &json)
{
    json.expect("views", JsonValue::Type::Number);
    return {};
}
